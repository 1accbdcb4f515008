// The table's HISTORY, STATS and ODDS panels and the lobby's settings panel open in the browser,
// through the test build's driver; screenshots of each go to build/web/screenshots (tests/web/shots.mjs).
//   node --test tests/web/drive-panels.test.mjs     (after scripts/web.sh --build-only)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launch, openPage, drive, root, sleep } from './drive-browser.mjs';
import { decodePng } from './png.mjs';
import { saveShot } from './shots.mjs';

let env;
before(async () => { env = await launch(); });
after(async () => { await env?.close(); });

// Share of the picture that changed between two screenshots (coarse grid).
function changed(a, b) {
  const pa = decodePng(a), pb = decodePng(b);
  let differ = 0, all = 0;
  for (let y = 0; y < pa.height; y += 6)
    for (let x = 0; x < pa.width; x += 6) {
      const i = (y * pa.width + x) * 4;
      all++;
      if (Math.abs(pa.pixels[i] - pb.pixels[i]) + Math.abs(pa.pixels[i + 1] - pb.pixels[i + 1]) +
          Math.abs(pa.pixels[i + 2] - pb.pixels[i + 2]) > 30) differ++;
    }
  return differ / all;
}

async function shot(page, name) {
  await sleep(400);  // drawn by the page's own frames
  const png = await page.screenshot({ type: 'png' });
  if (name) saveShot(name, png);
  return png;
}

test('the table panels and the lobby settings open in the browser', async () => {
  const { page, problems } = await openPage(env);
  try {
    // Two games, so the history and the statistics have something to show; then the win's
    // confetti falls away.
    assert.deepEqual(await drive(page, ['seed 1', 'load keno', 'wait 0.6', 'tap StartButton', 'wait 7', 'tap BetMaxButton',
      'tap StartButton', 'wait 7', 'wait 12']), []);
    const table = await shot(page, null);
    const panels = [
      ['HistoryButton', 'HistoryPanel', 'web-history.png'],
      ['StatsButton', 'StatsPanel', 'web-stats.png'],
      ['OddsButton', 'OddsPanel', 'web-odds.png'],
    ];
    for (const [button, panel, file] of panels) {
      assert.deepEqual(await drive(page, [`tap ${button}`, 'frames 1', `active ${panel}`]), [`active ${panel} = true`]);
      const png = await shot(page, file);
      assert.ok(changed(table, png) > 0.04, `${panel} does not show in the browser`);
      assert.deepEqual(await drive(page, [`tap ${panel}/CloseButton`, 'frames 1', `active ${panel}`]), [`active ${panel} = false`]);
    }
    await drive(page, ['load Lobby', 'wait 1']);
    const lobby = await shot(page, null);
    assert.deepEqual(await drive(page, ['tap SettingsButton', 'frames 1', 'active SettingsPanel']), ['active SettingsPanel = true']);
    const settings = await shot(page, 'web-settings.png');
    assert.ok(changed(lobby, settings) > 0.04, 'the settings panel does not show in the browser');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('the keys the settings panel names work in the browser', async () => {
  const { page, problems } = await openPage(env);
  try {
    const values = async () => drive(page, ['pref MusicOn', 'pref EffectsOn', 'pref DrawSpeed']);
    const before = await values();
    for (const key of ['u', 'f', 'd']) {
      await page.keyboard.press(key);
      await sleep(150);  // read by the next frame
    }
    const after = await values();
    for (let i = 0; i < 3; i++) assert.notEqual(after[i], before[i], `${['u', 'f', 'd'][i]} did not change ${after[i]}`);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});
