// The page as an installed app in headless Chromium: the manifest and its icons, the service
// worker that lets the game start again offline and hands over to a new build.
//   node --test tests/web/            (after scripts/web.sh --build-only)
// KENO_WEB_SITE, KENO_CHROMIUM and KENO_PUPPETEER as for smoke.test.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from './serve.mjs';
import { decodePng } from './png.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const builtSite = process.env.KENO_WEB_SITE || path.join(root, 'build/web/site');
const require = createRequire(path.join(process.env.KENO_PUPPETEER || path.join(root, 'build/web-node'), 'x.js'));
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.KENO_CHROMIUM) return process.env.KENO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set KENO_CHROMIUM)');
}

const temps = [];
function tempDir(name) {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), name));
  temps.push(d);
  return d;
}

// Each test has its own browser profile: service workers and caches of one do not reach another.
async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: tempDir('keno-pwa-profile-'), args });
}

const browsers = [];
before(() => {
  assert.ok(fs.existsSync(path.join(builtSite, 'sw.js')), `no build in ${builtSite}: run scripts/web.sh --build-only`);
});
after(async () => {
  for (const b of browsers) await b.close().catch(() => {});
  for (const d of temps) fs.rmSync(d, { recursive: true, force: true });
});

function watch(page) {
  const problems = [];
  page.on('console', m => { if (m.type() === 'error') problems.push(`console: ${m.text()} ${m.location()?.url || ''}`); });
  page.on('pageerror', e => problems.push('page: ' + e.message));
  page.on('response', r => { if (r.status() >= 400) problems.push(`response: ${r.status()} ${r.url()}`); });
  return problems;
}

async function open(url, viewport = { width: 1280, height: 720, deviceScaleFactor: 1 }) {
  const browser = await launch();
  browsers.push(browser);
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const problems = watch(page);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
  return { browser, page, problems };
}

// Waits until the service worker controls the page and has kept its files; the cache names.
async function controlled(page) {
  await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 30000 });
  return page.evaluate(() => caches.keys());
}

// Distinct colours in a coarse grid of the picture: a blank or single-colour page has one or two.
function colourCount(png) {
  const { width, height, pixels } = decodePng(png);
  const seen = new Set();
  for (let y = 0; y < height; y += 8)
    for (let x = 0; x < width; x += 8) {
      const i = (y * width + x) * 4;
      seen.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
    }
  return seen.size;
}

test('the manifest parses, its icons are the game\'s at their sizes, and nothing stands against installing', async () => {
  const server = await serveSite(builtSite);
  try {
    const { page, problems } = await open(server.url);
    await controlled(page);
    const cdp = await page.target().createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Keno');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12);
    assert.equal(manifest.orientation, 'landscape');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    assert.equal(new URL(manifest.start_url, server.url).href, server.url);
    for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/i);

    const purposes = new Set();
    for (const icon of manifest.icons) {
      const res = await fetch(new URL(icon.src, server.url));
      assert.equal(res.status, 200, icon.src);
      const { width, height, pixels } = decodePng(Buffer.from(await res.arrayBuffer()));
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      assert.equal(icon.type, 'image/png');
      purposes.add(icon.purpose || 'any');
      // A maskable icon is cut to the launcher's shape: its corners must be drawn, not clear.
      const cornerAlpha = pixels[3];
      if (icon.purpose === 'maskable') assert.equal(cornerAlpha, 255, `${icon.src} has a clear corner`);
    }
    assert.ok(['192x192', '512x512'].every(s => manifest.icons.some(i => i.sizes === s && (i.purpose || 'any') === 'any')));
    assert.ok(purposes.has('maskable'));

    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    assert.deepEqual(problems, []);
  } finally {
    server.close();
  }
});

test('once loaded, the game starts again with the network gone', async () => {
  const server = await serveSite(builtSite);
  const { page, problems } = await open(server.url);
  const names = await controlled(page);
  assert.equal(names.length, 1);
  assert.match(names[0], /^keno-[0-9a-f]{16}$/, 'the worker has no build stamp');
  server.close();
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
  await new Promise(r => setTimeout(r, 300));
  const splash = await page.screenshot({ type: 'png' });
  assert.ok(colourCount(splash) > 20, 'the splash offline is blank');
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  assert.deepEqual(problems, []);
});

test('a new build\'s worker takes over with its own cache and drops the old one', async () => {
  const site = tempDir('keno-pwa-site-');
  fs.cpSync(builtSite, site, { recursive: true });
  const server = await serveSite(site);
  try {
    const { page, problems } = await open(server.url);
    const [oldCache] = await controlled(page);
    // A new build: another page and the stamp the site script would give it.
    const index = path.join(site, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head><meta name="build" content="next">'));
    const sw = path.join(site, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const BUILD = '[^']*';/, "const BUILD = 'nextbuild0000000';"));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => caches.keys().then(k => k.length === 1 && k[0] === 'keno-nextbuild0000000'),
      { timeout: 30000 });
    assert.notEqual(oldCache, 'keno-nextbuild0000000');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')?.content), 'next');
    assert.deepEqual(problems, []);
  } finally {
    server.close();
  }
});
