// A hidden page (another tab, the phone locked) pauses the game as going to the background does:
// the game schedules its reminders and the page keeps their timers; shown again, the game
// resumes and they are cancelled. A reminder due while the page lives becomes a browser
// notification when the player allows them, a line in the console otherwise.
//   node --test tests/web/drive-background.test.mjs     (after scripts/web.sh --build-only)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, drive, sleep } from './drive-browser.mjs';

let env;
before(async () => { env = await launch(); });
after(async () => { await env?.close(); });

// The window minimised through the DevTools protocol: the page really is hidden, frames stop.
async function setWindow(page, windowState) {
  const cdp = await page.createCDPSession();
  const { windowId } = await cdp.send('Browser.getWindowForTarget');
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState } });
  await cdp.detach();
}

const pending = async page => Number((await drive(page, 'reminders'))[0].match(/^reminders = (\d+) pending/)[1]);

test('hidden, the game pauses and the page holds its reminders; shown again, they are cancelled', async () => {
  const { page, problems } = await openPage(env);
  try {
    await drive(page, ['load Lobby', 'frames 2']);
    assert.equal(await pending(page), 0);
    await setWindow(page, 'minimized');
    await page.waitForFunction('document.visibilityState === "hidden"');
    await page.waitForFunction('window.kenoRemindersHeld > 0', { timeout: 5000 });
    const held = await page.evaluate(() => window.kenoRemindersHeld);
    assert.equal(await pending(page), held, 'the page holds other reminders than the game scheduled');
    await setWindow(page, 'normal');
    await page.waitForFunction('document.visibilityState === "visible"');
    await page.waitForFunction('window.kenoRemindersHeld === 0', { timeout: 5000 });
    await sleep(200);  // a frame or two: the game hears it is back
    assert.equal(await pending(page), 0, 'the game kept its reminders after coming back');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('a reminder due while the page lives is a notification when allowed, logged when not', async () => {
  for (const allowed of [true, false]) {
    const context = await env.browser.createBrowserContext();
    try {
      if (allowed) await context.overridePermissions(env.url, ['notifications']);
      const page = await context.newPage();
      // Notifications as the page makes them.
      await page.evaluateOnNewDocument(() => {
        window.madeNotifications = [];
        const Real = window.Notification;
        window.Notification = class extends Real {
          constructor(title, options) { super(title, options); window.madeNotifications.push(title + ': ' + options.body); }
        };
      });
      const logs = [];
      page.on('console', m => logs.push(m.text()));
      await page.goto(env.url, { waitUntil: 'load' });
      await page.waitForFunction('window.kenoFirstFrameMs !== undefined', { timeout: 60000 });
      await page.evaluate(() => Module.kenoReminders('7\t0.2\tKeno\tYour bonus is ready\n', true));
      await sleep(600);
      const made = await page.evaluate(() => window.madeNotifications);
      assert.deepEqual(made, allowed ? ['Keno: Your bonus is ready'] : []);
      const line = allowed ? 'keno: reminder shown: Keno: Your bonus is ready'
                           : 'keno: reminder (notifications not allowed): Keno: Your bonus is ready';
      assert.ok(logs.includes(line), `no "${line}" in the console`);
    } finally {
      await context.close();
    }
  }
});
