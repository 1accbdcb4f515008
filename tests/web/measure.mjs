// Browser build figures (not a test): what a first load transfers gzipped, the time from
// navigation to the first drawn splash frame in headless Chromium (median of five fresh loads),
// the frame time through a win's confetti shower at the table, and the wasm memory at its peak
// in a session with free games (these two on the test build, whose driver plays the games).
//   node tests/web/measure.mjs      (after scripts/web.sh --build-only)
// The desktop's frame through the same shower: keno-bench --benchmark_filter=KenoConfettiShowerFrames
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { startChromium } from './chromium.mjs';
import { serveSite } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.KENO_WEB_SITE || path.join(root, 'build/web/site');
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

const server = await serveSite(site);
const times = [], mains = [];
for (let i = 0; i < 5; i++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keno-web-measure-'));
  const browser = await startChromium(profile, { autoplay: null });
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

// --- The table in play, on the test build -----------------------------------------------------
const testSite = process.env.KENO_WEB_TEST_SITE || path.join(root, 'build/web/site-test');
const testServer = await serveSite(testSite);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keno-web-measure-'));
const browser = await startChromium(profile, { autoplay: null });
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
// Each animation frame's work on the main thread (the game's step, its listing and drawing
// calls), and when frames start, while window.kenoRecord is set.
await page.evaluateOnNewDocument(() => {
  window.kenoFrames = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = cb => raf(t => {
    const t0 = performance.now();
    cb(t);
    if (window.kenoRecord) window.kenoFrames.push([t0, performance.now() - t0]);
  });
});
await page.goto(testServer.url, { waitUntil: 'load' });
await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
const drive = async lines => (await page.evaluate(t => Module.kenoDrive(t), lines.join('\n'))).split('\n').filter(Boolean);
const sleep = ms => new Promise(r => setTimeout(r, ms));
const pieces = async () => {
  const tree = await drive(['tree']);
  const at = tree.findIndex(l => /^\s*Confetti\b/.test(l));
  if (at < 0) return 0;
  const depth = tree[at].search(/\S/);
  let n = 0;
  for (let i = at + 1; i < tree.length && tree[i].search(/\S/) > depth; i++) if (tree[i].search(/\S/) === depth + 2) n++;
  return n;
};
const memory = async () => {
  const m = await page.evaluate(() => ({ wasm: HEAP8.length, engine: Module.kenoMemory(),
    js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  const [, inuse, peak] = m.engine.match(/inuse (\d+) peak (\d+)/);
  return { wasm: m.wasm, inuse: Number(inuse), peak: Number(peak), js: m.js };
};
const MiB = b => (b / 1024 / 1024).toFixed(1);

// Games on the driver's clock until one pays; its shower then falls in real time, drawn.
await drive(['load keno', 'wait 0.6']);
await sleep(1000);
let shower = null;
for (let game = 0; game < 60 && !shower; game++) {
  const out = await drive(['tap StartButton', 'wait 6.6', 'text winCount', 'text creditsCount']);
  if (out.some(l => l.startsWith('error'))) break;
  if (out[0] !== 'text winCount = "0"') {
    await page.evaluate(() => { window.kenoFrames = []; window.kenoRecord = true; });
    await sleep(1500);
    const count = await pieces();
    await sleep(2500);
    const frames = await page.evaluate(() => { window.kenoRecord = false; return window.kenoFrames; });
    if (count >= 300) shower = { count, frames };
    await sleep(3000);
  }
}
if (!shower) {
  console.log('frame time during a confetti shower: no shower came in 60 games');
} else {
  const work = shower.frames.map(f => f[1]).sort((a, b) => a - b);
  const gaps = shower.frames.slice(1).map((f, i) => f[0] - shower.frames[i][0]);
  const mean = a => a.reduce((x, y) => x + y, 0) / a.length;
  console.log(`frame time during a confetti shower (${shower.count} pieces, first 4 s, ${work.length} frames): ` +
    `mean ${mean(work).toFixed(1)} ms, p95 ${work[Math.floor(work.length * 0.95)].toFixed(1)} ms, ` +
    `max ${work[work.length - 1].toFixed(1)} ms of main-thread work; ${(1000 / mean(gaps)).toFixed(1)} frames a second`);
}

// Then on until free games are given, some of them drawn in real time, the rest on the clock.
let free = false;
for (let game = 0; game < 150 && !free; game++) {
  const out = await drive(['tap StartButton', 'wait 6.6', 'text spinActivetext', 'text titleText']);
  if (out.some(l => l.startsWith('error'))) {
    await drive(['tap AlertBox/CloseButton', 'setpref int gameCoins 2500']);  // out of money: more, and on
    continue;
  }
  free = out.some(l => /Free Bonus Spins/.test(l));
}
if (free) {
  await sleep(15000);
  await drive(['wait 60', 'tap AlertBox/CloseButton', 'load Lobby', 'frames 2']);
  await sleep(3000);
}
const m = await memory();
console.log(`wasm memory${free ? ' after a session with free games' : ' (no free games came)'}: ` +
  `${MiB(m.wasm)} MiB (the heap's size, which only grows: its peak); the allocator's peak ${MiB(m.peak)} MiB, ` +
  `in use now ${MiB(m.inuse)} MiB; JS heap ${MiB(m.js)} MiB`);
await browser.close();
testServer.close();
fs.rmSync(profile, { recursive: true, force: true });
