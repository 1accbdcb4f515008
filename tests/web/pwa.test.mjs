// The page as an installed app in headless Chromium: the manifest and its icons, the service
// worker that lets the game start again offline and hands over to a new build.
//   node --test tests/web/            (after scripts/web.sh --build-only)
// KENO_WEB_SITE, KENO_CHROMIUM and KENO_PUPPETEER as for smoke.test.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startChromium } from './chromium.mjs';
import { serveSite } from './serve.mjs';
import { decodePng, colourCount } from './png.mjs';
import { saveShot } from './shots.mjs';
import { sleep, tableRegion, tapThrough, playShown } from './screen.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const builtSite = process.env.KENO_WEB_SITE || path.join(root, 'build/web/site');
const temps = [];
function tempDir(name) {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), name));
  temps.push(d);
  return d;
}

// Each test has its own browser profile: service workers and caches of one do not reach another.
async function launch() {
  return startChromium(tempDir('keno-pwa-profile-'));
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

const desktop = { width: 1280, height: 720, deviceScaleFactor: 1 };
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const upright = { ...phone, width: 390, height: 844, isLandscape: false };

let shared;  // one browser for the tests that keep no worker state between pages
async function sharedBrowser() {
  if (!shared) {
    shared = await launch();
    browsers.push(shared);
  }
  return shared;
}

// Opens the game and waits for its first frame; `browser` defaults to a fresh one of its own.
async function open(url, { viewport = desktop, browser, beforeLoad } = {}) {
  if (!browser) {
    browser = await launch();
    browsers.push(browser);
  }
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const problems = watch(page);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
  return { browser, page, problems };
}

// Waits until the service worker controls the page and has kept its files; the cache names.
async function controlled(page) {
  await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 30000 });
  return page.evaluate(() => caches.keys());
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

async function shot(page, name) {
  const png = await page.screenshot({ type: 'png' });
  saveShot(name, png);
  return png;
}

// The canvas, its pixels, and what the page does with the gestures a browser would act on.
async function pageState(page) {
  await sleep(200);  // the game hears of a resize on its next frame
  return page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    const prevented = (target, event) => { target.dispatchEvent(event); return event.defaultPrevented; };
    const turn = document.getElementById('turn');
    const t = turn.getBoundingClientRect();
    return {
      window: [innerWidth, innerHeight], rect: [r.left, r.top, r.width, r.height],
      pixels: [c.width, c.height], dpr: devicePixelRatio,
      touchAction: [getComputedStyle(c).touchAction, getComputedStyle(document.body).touchAction],
      selectable: getComputedStyle(document.body).userSelect,
      contextMenu: prevented(c, new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
      pinch: prevented(c, new WheelEvent('wheel', { bubbles: true, cancelable: true, ctrlKey: true, deltaY: -10 })),
      scroll: window.scrollY + document.scrollingElement.scrollTop,
      hint: getComputedStyle(turn).display !== 'none' ? [t.top, t.bottom] : null,
    };
  });
}

test('the canvas fills the window in the screen\'s own pixels; no browser gesture gets in the way', async () => {
  const server = await serveSite(builtSite);
  try {
    const browser = await sharedBrowser();
    const cases = [
      { name: 'desktop', viewport: desktop },
      { name: 'high-density desktop, square', viewport: { width: 1000, height: 1000, deviceScaleFactor: 2 } },
      { name: 'phone held sideways, then turned upright', viewport: phone, turned: upright },
    ];
    for (const c of cases) {
      const { page, problems } = await open(server.url, { viewport: c.viewport, browser });
      for (const viewport of [c.viewport, c.turned].filter(Boolean)) {
        if (viewport !== c.viewport) await page.setViewport(viewport);
        const st = await pageState(page);
        const label = `${c.name} ${viewport.width}x${viewport.height}`;
        assert.deepEqual(st.window, [viewport.width, viewport.height], label);
        assert.deepEqual(st.rect, [0, 0, viewport.width, viewport.height], label);
        // Sharp: one canvas pixel to each device pixel.
        assert.ok(Math.abs(st.pixels[0] - viewport.width * st.dpr) <= 1 && Math.abs(st.pixels[1] - viewport.height * st.dpr) <= 1,
          `${label}: canvas of ${st.pixels} pixels at ratio ${st.dpr}`);
        assert.deepEqual(st.touchAction, ['none', 'none'], label);
        assert.equal(st.selectable, 'none', label);
        assert.ok(st.contextMenu && st.pinch, `${label}: a long press menu or a pinch reaches the browser`);
        assert.equal(st.scroll, 0, label);
        // The hint only on a phone held upright, and in the bar above the table, not over it.
        const upright = viewport.hasTouch && viewport.height > viewport.width;
        assert.equal(st.hint !== null, !!upright, `${label}: hint ${st.hint ? 'shown' : 'hidden'}`);
        if (upright) assert.ok(st.hint[1] <= (viewport.height - viewport.width * 9 / 16) / 2 + 0.5, `${label}: hint over the table`);
      }
      assert.deepEqual(problems, [], c.name);
      await page.close();
    }
  } finally {
    server.close();
  }
});

test('upright on a phone the letterboxed table stays playable under the hint', async () => {
  const server = await serveSite(builtSite);
  try {
    const { page, problems } = await open(server.url, { viewport: upright, browser: await sharedBrowser() });
    const top = (upright.height - upright.width * 9 / 16) / 2;
    const game = png => {
      const { width, pixels } = decodePng(png);
      const y0 = Math.round(top * upright.deviceScaleFactor), y1 = Math.round((upright.height - top) * upright.deviceScaleFactor);
      return pixels.subarray(y0 * width * 4, y1 * width * 4);
    };
    const splash = await playShown(page);
    // PLAY, where it is on the 16:9 table: the middle, three quarters of the way down.
    const tapPlay = () => page.touchscreen.tap(upright.width / 2, top + 0.736 * upright.width * 9 / 16);
    await tapThrough(page, tapPlay, png => tableRegion(png, 0, 0, 1, 0.1), 'the lobby after PLAY');
    const lobby = await shot(page, 'web-portrait.png');
    assert.ok(!Buffer.from(game(lobby)).equals(Buffer.from(game(splash))), 'the tap on PLAY did not leave the splash');
    assert.ok(colourCount(lobby) > 20);
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    server.close();
  }
});

test('the full-screen button: there where the browser can, gone while full screen, absent where it cannot', async () => {
  const server = await serveSite(builtSite);
  try {
    const browser = await sharedBrowser();
    const { page, problems } = await open(server.url, { browser });
    // The button follows the full-screen events, which come a frame after the state changes.
    const button = (full, shown) => page.waitForFunction((f, s) => (document.fullscreenElement !== null) === f &&
      !document.getElementById('fullscreen').hidden === s, { timeout: 5000 }, full, shown);
    await button(false, true);
    await page.click('#fullscreen');
    await button(true, false);
    await page.evaluate(() => document.exitFullscreen());
    await button(false, true);
    assert.deepEqual(problems, []);
    await page.close();

    // A browser that keeps full screen to videos (a phone's, say): no request on elements.
    const without = await open(server.url, { browser, beforeLoad: () => {
      for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])
        Object.defineProperty(Document.prototype, name, { get: () => false });
      delete Element.prototype.requestFullscreen;
      delete Element.prototype.webkitRequestFullscreen;
    } });
    assert.equal(await without.page.evaluate(() => document.getElementById('fullscreen').hidden), true);
    await without.page.close();
  } finally {
    server.close();
  }
});

// Gives the page's safe-area probe insets in CSS pixels, as a notched phone's browser would
// report them (headless Chromium reports none), and tells the page as a turn would.
async function setInsets(page, insets) {
  await page.evaluate(i => {
    const probe = document.getElementById('safe-probe');
    for (const side of ['top', 'right', 'bottom', 'left']) probe.style.setProperty(`--safe-${side}`, `${i[side]}px`);
    window.dispatchEvent(new Event('resize'));
  }, insets);
  await sleep(400);
}

// Pixels of the game's own drawing (frames, buttons, text) in a box of CSS pixels: anything
// brighter than the dark green backgrounds.
function drawnIn(png, dpr, [x0, y0, x1, y1]) {
  const { width, height, pixels } = decodePng(png);
  let n = 0;
  for (let y = Math.max(0, Math.round(y0 * dpr)); y < Math.min(height, Math.round(y1 * dpr)); y++)
    for (let x = Math.max(0, Math.round(x0 * dpr)); x < Math.min(width, Math.round(x1 * dpr)); x++) {
      const i = (y * width + x) * 4, r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      if (r > 120 || b > 120 || r + g + b > 420) n++;
    }
  return n;
}

// The strips the insets cover where they reach the letterboxed canvas must hold nothing the game
// draws; the band just inside the home strip holds the bottom bar or footer (no more taken off
// than the insets cover), and so does the canvas's left edge where the cut-out lies in the bar.
function checkSafe(png, insets, what) {
  const W = phone.width, H = phone.height, dpr = phone.deviceScaleFactor;
  const cw = H * 16 / 9, cx0 = (W - cw) / 2, cx1 = cx0 + cw;
  const strips = {
    top: [cx0, 0, cx1, insets.top], bottom: [cx0, H - insets.bottom, cx1, H],
    left: [cx0, 0, Math.max(cx0, insets.left), H], right: [Math.min(cx1, W - insets.right), 0, cx1, H],
  };
  for (const [side, box] of Object.entries(strips))
    assert.equal(drawnIn(png, dpr, box), 0, `${what}: drawn under the ${side} inset`);
  assert.ok(drawnIn(png, dpr, [cx0, H - insets.bottom - 14, cx1, H - insets.bottom]) > 50, `${what}: nothing near the home strip`);
  if (insets.left < cx0)
    assert.ok(drawnIn(png, dpr, [cx0, 0, cx0 + 15, H]) > 50, `${what}: the canvas's left edge is left empty`);
}

test('on a notched phone the top bar and the footer keep clear of the insets, through a change of them', async () => {
  const server = await serveSite(builtSite);
  try {
    const sideways = { top: 0, right: 47, bottom: 21, left: 47 };  // the notch in the bar, a home strip
    const deep = { top: 30, right: 47, bottom: 21, left: 110 };     // a status strip, a cut-out past the bar
    // The table's balls wait just above its tube, out of sight only while the tube reaches the
    // canvas's top; a status strip would show them peeking, so the table meets the cut-out alone.
    const cutOut = { ...deep, top: 0 };
    const { page, problems } = await open(server.url, {
      viewport: phone, browser: await sharedBrowser(),
    });
    const W = phone.width, H = phone.height, cw = H * 16 / 9, cx0 = (W - cw) / 2;
    const tapCanvas = (fx, fy) => page.touchscreen.tap(cx0 + fx * cw, fy * H);
    await setInsets(page, sideways);
    await playShown(page);
    await tapThrough(page, () => tapCanvas(0.5, 0.736), png => tableRegion(png, 0, 0, 1, 0.1), 'the lobby after PLAY');
    checkSafe(await page.screenshot({ type: 'png' }), sideways, 'lobby');

    await setInsets(page, deep);
    checkSafe(await page.screenshot({ type: 'png' }), deep, 'lobby, cut-out past the bar');
    await setInsets(page, cutOut);
    // The keno banner; the table has its buttons along the foot.
    await tapThrough(page, () => tapCanvas(0.5, 0.57), png => tableRegion(png, 0, 0.9, 0.96, 1), 'the table after the banner');
    checkSafe(await page.screenshot({ type: 'png' }), cutOut, 'table, cut-out past the bar');

    await setInsets(page, sideways);
    checkSafe(await page.screenshot({ type: 'png' }), sideways, 'table');
    // For the picture only: the notch and the home strip drawn where the insets say.
    await page.evaluate(i => {
      const add = css => { const d = document.createElement('div'); d.style.cssText = 'position:fixed;z-index:3;' + css; document.body.append(d); };
      add(`left:0;top:${innerHeight / 2 - 105}px;width:${i.left - 12}px;height:210px;background:#000;border-radius:0 28px 28px 0;box-shadow:0 0 0 2px #333`);
      add(`left:${innerWidth / 2 - 70}px;bottom:${i.bottom / 2 - 2.5}px;width:140px;height:5px;border-radius:3px;background:#ddd`);
    }, sideways);
    await shot(page, 'web-phone-notch.png');
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    server.close();
  }
});
