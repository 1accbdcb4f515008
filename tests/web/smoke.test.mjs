// The shipped site in headless Chromium, played as a person would, by mouse and by touch: the
// page loads without a console error, draws its splash, goes to the lobby and the keno table,
// and a finished game stays across a reload. Screenshots go to build/web/screenshots
// (tests/web/shots.mjs).
//   node --test tests/web/            (after scripts/web.sh --build-only)
// KENO_WEB_SITE names another site folder, KENO_CHROMIUM another browser, KENO_PUPPETEER the
// folder puppeteer-core is installed in (build/web-node by default).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startChromium } from './chromium.mjs';
import { serveSite } from './serve.mjs';
import { colourCount } from './png.mjs';
import { saveShot } from './shots.mjs';
import { sleep, gameStarted, allStored, region, until, steady, tapThrough, playShown } from './screen.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.KENO_WEB_SITE || path.join(root, 'build/web/site');
let server, browser, profile;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'keno.wasm')), `no build in ${site}: run scripts/web.sh --build-only`);
  server = await serveSite(site);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keno-web-profile-'));
  browser = await startChromium(profile);
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function openGame(width, height) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  const problems = [];
  page.on('console', m => { if (m.type() === 'error') problems.push(`console: ${m.text()} ${m.location()?.url || ''}`); });
  page.on('pageerror', e => problems.push('page: ' + e.message));
  page.on('response', r => { if (r.status() >= 400) problems.push(`response: ${r.status()} ${r.url()}`); });
  page.on('requestfailed', r => problems.push('request: ' + r.url() + ' ' + r.failure()?.errorText));
  const start = Date.now();
  await page.goto(server.url, { waitUntil: 'load' });
  await gameStarted(page);
  const firstFrame = await page.evaluate(() => ({ nav: window.kenoFirstFrameMs, main: window.kenoMainToFirstFrameMs }));
  return { page, problems, firstFrame, wallMs: Date.now() - start };
}

async function shot(page, name) {
  const png = await page.screenshot({ type: 'png' });
  saveShot(name, png);
  return png;
}

const topBar = png => region(png, 0, 0, 1280, 70);
const footer = png => region(png, 0, 650, 1230, 720);  // left of the full-screen button

// From the splash to the lobby: PLAY, once it has come in and stands still.
async function toLobby(page, tap = (x, y) => page.mouse.click(x, y)) {
  await playShown(page);
  return tapThrough(page, () => tap(640, 530), topBar, 'the lobby after PLAY');
}

// The keno banner sits in the middle of the lobby; the table has its buttons along the foot.
const toTable = (page, tap = (x, y) => page.mouse.click(x, y)) =>
  tapThrough(page, () => tap(640, 410), footer, 'the table after the banner');

test('the page draws the splash, the lobby and the table without a console error', async t => {
  const { page, problems, firstFrame } = await openGame(1280, 720);
  t.after(() => page.close().catch(() => {}));  // a failure still frees the game for the next page
  console.log(`first frame: ${firstFrame.nav.toFixed(0)} ms after navigation, ${firstFrame.main.toFixed(0)} ms after main`);
  await sleep(300);
  const splash = await shot(page, 'web-splash.png');
  assert.ok(colourCount(splash) > 20, 'the splash screenshot is blank');

  const lobby = await toLobby(page);
  saveShot('web-lobby.png', lobby);
  assert.ok(colourCount(lobby) > 20, 'the lobby screenshot is blank');

  const table = await toTable(page);
  saveShot('web-table.png', table);
  assert.ok(colourCount(table) > 20, 'the table screenshot is blank');
  assert.deepEqual(problems, []);
});

// The wallet's figures in the lobby's top bar.
const walletPixels = png => region(png, 30, 12, 320, 62);

// The bar's WALLET label: seen as in the lobby before the game, no advertisement is over it.
const walletLabel = png => region(png, 130, 14, 220, 29);

// Drawn balls line up in the table's left column.
const drawnBalls = png => region(png, 20, 80, 155, 640);

test('a finished game stays in the wallet across a reload', async t => {
  const { page, problems } = await openGame(1280, 720);
  t.after(() => page.close().catch(() => {}));
  const label = walletLabel(await toLobby(page));
  const empty = drawnBalls(await toTable(page));
  await page.mouse.click(1100, 676);  // START: one game on the marked cells
  // The draw is over once its balls stand still for longer than one takes to fall; its win
  // may equal the stake, so the wallet need not change.
  await until(page, png => !drawnBalls(png).equals(empty), 'the draw started');
  await until(page, steady(drawnBalls, 2000), 'the draw ended');
  await sleep(1500);  // the win's figures count up
  await page.mouse.click(66, 684);  // home
  // The lobby may open with the stand-in advertisement, which closes itself.
  const still = steady(walletPixels);
  const played = walletPixels(await until(page, png => walletLabel(png).equals(label) && still(png), 'the lobby settled'));
  await allStored(page);
  await page.reload({ waitUntil: 'load' });
  await gameStarted(page);
  await toLobby(page);
  await until(page, png => walletPixels(png).equals(played), 'the wallet after the reload is the one the game left');
  assert.deepEqual(problems, []);
});

test('touch: a tap marks a cell, holding START plays automatically', async t => {
  const page = await browser.newPage();
  t.after(() => page.close().catch(() => {}));
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true });
  const problems = [];
  page.on('pageerror', e => problems.push('page: ' + e.message));
  await page.goto(server.url, { waitUntil: 'load' });
  await gameStarted(page);
  const tap = (x, y) => page.touchscreen.tap(x, y);
  await toLobby(page, tap);
  await toTable(page, tap);
  const cell = png => region(png, 250, 108, 296, 154);  // cell 2
  await tap(372, 684);  // ERASE: no cell marked
  const before = await until(page, steady(cell, 400), 'cell 2 unmarked');
  await tap(272, 131);
  await until(page, png => !cell(png).equals(cell(before)), 'the tap marked cell 2');
  await tap(336, 131);  // cell 3: two marked, enough to play
  await sleep(400);

  const start = png => region(png, 980, 656, 1220, 708);
  const idle = start(await page.screenshot({ type: 'png' }));
  await page.touchscreen.touchStart(1100, 676);
  await sleep(1300);
  await page.touchscreen.touchEnd();
  await until(page, png => !start(png).equals(idle), 'holding START changed it', 5000);
  assert.deepEqual(problems, []);
});
