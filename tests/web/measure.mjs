// Browser build figures (not a test): what a first load transfers gzipped, and the time from
// navigation to the first drawn splash frame in headless Chromium, median of five fresh loads.
//   node tests/web/measure.mjs      (after scripts/web.sh --build-only)
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serveSite } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.KENO_WEB_SITE || path.join(root, 'build/web/site');
const require = createRequire(path.join(process.env.KENO_PUPPETEER || path.join(root, 'build/web-node'), 'x.js'));
const puppeteer = require('puppeteer-core');

let total = 0;
const files = ['index.html', 'keno.js', 'keno.wasm', 'keno.data'];
// The installed app's files too: manifest, service worker, icons.
for (const f of fs.readdirSync(site).sort()) if (/^(manifest\.webmanifest|sw\.js|icon-.*\.png)$/.test(f)) files.push(f);
for (const f of files) {
  const raw = fs.readFileSync(path.join(site, f));
  const gz = zlib.gzipSync(raw, { level: 9 }).length;
  total += gz;
  console.log(`${f.padEnd(11)} ${(raw.length / 1024).toFixed(0).padStart(6)} KiB, gzip ${(gz / 1024).toFixed(0).padStart(6)} KiB`);
}
console.log(`first load, gzip: ${(total / 1024 / 1024).toFixed(2)} MiB`);

const chromium = process.env.KENO_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const server = await serveSite(site);
const times = [], mains = [];
for (let i = 0; i < 5; i++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keno-web-measure-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
  const r = await page.evaluate(() => ({ nav: window.kenoFirstFrameMs, main: window.kenoMainToFirstFrameMs,
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  times.push(r.nav);
  mains.push(r.main);
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
server.close();
const median = a => [...a].sort((x, y) => x - y)[a.length >> 1];
console.log(`navigation to first splash frame: median ${median(times).toFixed(0)} ms (${times.map(t => t.toFixed(0)).join(', ')}); main to first frame ${median(mains).toFixed(0)} ms`);
