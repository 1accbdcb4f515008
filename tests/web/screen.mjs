// What the browser tests read off screenshots of the page, and how they wait for the page: the game's
// clock runs behind the wall's on a busy machine, so a test waits for what it sees, not for a time.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng } from './png.mjs';

export const sleep = ms => new Promise(r => setTimeout(r, ms));

// The page has drawn the game's first frame.
export async function gameStarted(page) {
  await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
}

// Every write of the game's data has reached IndexedDB.
export async function allStored(page) {
  await page.waitForFunction(() => !Module.storing(), { timeout: 30000, polling: 20 });
}

// A screenshot is decoded once, however many of its regions are read.
const decoded = new WeakMap();
export function decode(png) {
  if (!decoded.has(png)) decoded.set(png, decodePng(png));
  return decoded.get(png);
}

// The pixels of a rectangle of the screenshot, in its own pixels.
export function region(png, x0, y0, x1, y1) {
  const { width, pixels } = decode(png);
  const rows = [];
  for (let y = y0; y < y1; y++) rows.push(pixels.subarray((y * width + x0) * 4, (y * width + x1) * 4));
  return Buffer.concat(rows);
}

// A rectangle of the 16:9 table, in fractions of it; the table is letterboxed in the middle of
// the page.
export function tableRegion(png, fx0, fy0, fx1, fy1) {
  const { width, height } = decode(png);
  const w = Math.min(width, height * 16 / 9), h = w * 9 / 16;
  const x = (width - w) / 2, y = (height - h) / 2;
  return region(png, Math.round(x + fx0 * w), Math.round(y + fy0 * h), Math.round(x + fx1 * w), Math.round(y + fy1 * h));
}

// Screenshots until `done` holds for one, which is returned; after `ms` the last one is kept in
// the temporary folder and the test fails.
export async function until(page, done, what, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const png = await page.screenshot({ type: 'png' });
    if (done(png)) return png;
    if (Date.now() > end) {
      const kept = path.join(os.tmpdir(), `keno-web-${what.replace(/\W+/g, '-')}-${process.pid}.png`);
      fs.writeFileSync(kept, png);
      assert.fail(`${what} (not within ${ms} ms; the screen is in ${kept})`);
    }
    await sleep(400);
  }
}

// The screen holds still in `area` for `ms`: nothing moving over it any more.
export function steady(area, ms = 1000) {
  let last = null, since = 0;
  return png => {
    const now = area(png);
    if (!last || !now.equals(last)) { last = now; since = Date.now(); return false; }
    return Date.now() - since >= ms;
  };
}

// A tap that leads to another screen: `area` turns from what it showed before the tap and then
// holds still.
export async function tapThrough(page, tap, area, what) {
  const before = area(await page.screenshot({ type: 'png' }));
  await tap();
  const still = steady(area);
  return until(page, png => !area(png).equals(before) && still(png), what);
}

// PLAY appears on the splash once the game is ready: cream letters below the title, the middle
// of the table three quarters of the way down. Waits for it to have come in and stand still.
export async function playShown(page) {
  const letters = png => tableRegion(png, 0.453, 0.715, 0.547, 0.767);
  const cream = png => {
    const px = letters(png);
    let n = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] > 240 && px[i + 1] > 230 && px[i + 2] > 200) n++;
    return n / (px.length / 4);  // about 0.3 once PLAY is there
  };
  const still = steady(letters, 500);
  return until(page, png => cream(png) > 0.1 && still(png), 'PLAY on the splash');
}
