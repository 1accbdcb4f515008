// Touch in the browser, read back through the test build's driver: a tap at a cell's place on
// the screen marks it, a 1.3 s hold on START starts automatic play, and a tap on START stops it.
//   node --test tests/web/drive-touch.test.mjs     (after scripts/web.sh --build-only)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, drive, ask, gameStarted, sleep } from './drive-browser.mjs';

const text = async (page, name) => JSON.parse(await ask(page, `text ${name}`));

test('touch: a tap marks a cell, a held START plays automatically, a tap stops it', async () => {
  const env = await launch();
  try {
    const page = await env.browser.newPage();
    // 1280x720: the 1920x1080 table at two thirds, no letterbox.
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    const problems = [];
    page.on('pageerror', e => problems.push('page: ' + e.message));
    page.on('console', m => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
    await page.goto(env.url, { waitUntil: 'load' });
    await gameStarted(page);
    assert.deepEqual(await drive(page, ['seed 1', 'load keno', 'wait 1', 'tap EraseButton', 'frames 2']), []);
    assert.equal(await text(page, 'markedCount'), '0');

    await page.touchscreen.tap(272, 131);  // cell 2
    await sleep(300);
    assert.equal(await text(page, 'markedCount'), '1', 'a tap on cell 2 did not mark it');
    await page.touchscreen.tap(336, 131);  // cell 3
    await sleep(300);
    assert.equal(await text(page, 'markedCount'), '2');

    const start = [1100, 676];
    await page.touchscreen.touchStart(...start);
    await sleep(1300);
    await page.touchscreen.touchEnd();
    await sleep(200);
    assert.equal(await text(page, 'spinActivetext'), 'AUTO ACTIVE', 'a 1.3 s hold on START did not start automatic play');

    await sleep(500);  // a tap cancels once half a second has passed since the release
    await page.touchscreen.tap(...start);
    await sleep(300);
    assert.equal(await text(page, 'spinActivetext'), 'HOLD FOR AUTO', 'a tap on START did not stop automatic play');
    assert.deepEqual(problems, []);
  } finally {
    await env.close();
  }
});
