// Shared by the driver's browser tests: headless Chromium on the test build's site, and pages of
// it that wait for the game and talk to its driver.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startChromium } from './chromium.mjs';
import { serveSite } from './serve.mjs';
import { gameStarted } from './screen.mjs';

export { sleep, gameStarted, allStored } from './screen.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const shippedSite = process.env.KENO_WEB_SITE || path.join(root, 'build/web/site');
export const testSite = process.env.KENO_WEB_TEST_SITE || path.join(root, 'build/web/site-test');

// A browser with a profile of its own, on a server of the test site. `gesture`: sound waits for a
// tap, as in a browser people use (the tests' default lets it start at once). `profile`: a
// profile folder the caller keeps (a browser started again on it), else a fresh one removed on close.
export async function launch({ gesture = false, profile: kept = null, port = 0 } = {}) {
  assert.ok(fs.existsSync(path.join(testSite, 'keno.wasm')), `no test build in ${testSite}: run scripts/web.sh --build-only`);
  const server = await serveSite(testSite, port);
  const profile = kept || fs.mkdtempSync(path.join(os.tmpdir(), 'keno-web-drive-'));
  const browser = await startChromium(profile, { autoplay: !gesture });
  return {
    browser, server, url: server.url,
    async close() {
      await browser.close();
      server.close();
      if (!kept) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the game; `problems` collects console errors, page errors and failed requests.
export async function openPage(env, { width = 1280, height = 720, wait = true } = {}) {
  const page = await env.browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  const problems = [];
  const logs = [];
  page.on('console', m => {
    logs.push(m.text());
    if (m.type() === 'error') problems.push(`console: ${m.text()} ${m.location()?.url || ''}`);
  });
  page.on('pageerror', e => problems.push('page: ' + e.message));
  page.on('requestfailed', r => problems.push('request: ' + r.url() + ' ' + r.failure()?.errorText));
  await page.goto(env.url, { waitUntil: 'load' });
  if (wait) await gameStarted(page);
  return { page, problems, logs };
}

// Runs driver lines on the page's game and returns its answers as lines. Tests that play start
// with 'seed 1': its first games award no free games, which would hide the table's buttons.
export async function drive(page, lines) {
  const out = await page.evaluate(text => Module.kenoDrive(text), Array.isArray(lines) ? lines.join('\n') : lines);
  return out.split('\n').filter(l => l !== '');
}

// The one answer of a query such as "pref gameCoins" ("pref gameCoins = 2500" gives "2500").
export async function ask(page, query) {
  const out = await drive(page, query);
  assert.equal(out.length, 1, `${query}: ${out.join(' | ')}`);
  return out[0].slice(out[0].indexOf(' = ') + 3);
}
