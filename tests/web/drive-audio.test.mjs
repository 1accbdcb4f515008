// Sound in the browser: the Web Audio context waits for the first tap, as browsers make it, then
// starts without a console error, and the effects played after it are heard.
//   node --test tests/web/drive-audio.test.mjs     (after scripts/web.sh --build-only)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, gameStarted, drive, sleep } from './drive-browser.mjs';

let env;
before(async () => { env = await launch({ gesture: true }); });
after(async () => { await env?.close(); });

// Before the page runs: audio contexts start suspended, as without a gesture in a browser people
// use (headless Chromium lets them run), and the loudest sample of each buffer SDL fills is kept.
function listenIn() {
  window.audioPeaks = [];
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...a) {
      super(...a);
      this.suspend();
    }
    createScriptProcessor(...a) {
      const node = super.createScriptProcessor(...a);
      let fill = null;
      Object.defineProperty(node, 'onaudioprocess', {
        get: () => fill,
        set: f => {
          fill = f;
          node.addEventListener('audioprocess', e => {
            f.call(node, e);
            let peak = 0;
            for (const v of e.outputBuffer.getChannelData(0)) peak = Math.max(peak, Math.abs(v));
            window.audioPeaks.push(peak);
          });
        },
      });
      return node;
    }
  };
}

test('sound starts on the first tap and the effects after it are heard', async () => {
  const page = await env.browser.newPage();
  try {
    await page.setViewport({ width: 1280, height: 720 });
    const problems = [];
    page.on('console', m => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
    page.on('pageerror', e => problems.push('page: ' + e.message));
    await page.evaluateOnNewDocument(listenIn);
    await page.goto(env.url, { waitUntil: 'load' });
    await gameStarted(page);
    const state = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio');
    assert.equal(await state(), 'suspended');
    // Music off, so what is heard afterwards is the effects.
    await drive(page, ['load Lobby', 'frames 2', 'tap SettingsButton', 'tap MusicButton', 'tap SettingsPanel/CloseButton']);
    assert.equal(await drive(page, 'pref MusicOn').then(l => l[0]), 'pref MusicOn = 0');
    await sleep(300);
    assert.equal(await state(), 'suspended');

    await page.mouse.click(640, 700);  // the first tap, on nothing in particular
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 2000 });
    // What was played while it waited ends first (the taps above): a moment later, quiet.
    await sleep(300);
    await page.evaluate(() => window.audioPeaks.splice(0));
    await sleep(300);
    const quiet = await page.evaluate(() => window.audioPeaks.splice(0).reduce((a, b) => Math.max(a, b), 0));
    // The table's quick pick marks ten cells, a sound each.
    await drive(page, ['seed 1', 'load keno', 'wait 0.6']);
    await sleep(800);
    const heard = await page.evaluate(() => window.audioPeaks.splice(0).reduce((a, b) => Math.max(a, b), 0));
    assert.ok(quiet < 0.01, `sound without music or effects: peak ${quiet}`);
    assert.ok(heard > 0.05, `the quick pick's marks were not heard: peak ${heard}`);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});
