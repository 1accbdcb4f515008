// The stored game in the browser, beyond a reload: it survives a restart of the browser, and a
// store that cannot be read is kept aside (never overwritten) and the player is told on the page.
//   node --test tests/web/drive-store.test.mjs     (after scripts/web.sh --build-only)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openPage, drive, ask, allStored } from './drive-browser.mjs';

const historyLine = async page => (await drive(page, 'history 0'))[0];

// The files IndexedDB keeps for the game's /data folder, by path, as the page's runtime stores them.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const out = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(out); return; }
        out[c.key] = c.value.contents ? Array.from(c.value.contents.subarray(0, 64)) : null;
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}

test('the wallet and the history survive closing the browser and starting it again', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keno-web-restart-'));
  try {
    let env = await launch({ profile });
    const port = env.server.address().port;
    let { page, problems } = await openPage(env);
    assert.deepEqual(await drive(page, ['seed 1', 'load keno', 'wait 0.6', 'tap BetMaxButton', 'tap StartButton', 'wait 7']), []);
    const kept = { wallet: await ask(page, 'pref gameCoins'), history: await historyLine(page) };
    assert.match(kept.history, /^history 1 game kept$/);
    await allStored(page);
    assert.deepEqual(problems, []);
    await env.close();

    env = await launch({ profile, port });
    try {
      ({ page, problems } = await openPage(env));
      assert.deepEqual({ wallet: await ask(page, 'pref gameCoins'), history: await historyLine(page) }, kept);
      assert.deepEqual(problems, []);
    } finally {
      await env.close();
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a store that cannot be read is kept aside, and the page tells the player', async () => {
  const env = await launch();
  try {
    let { page } = await openPage(env);
    assert.deepEqual(await drive(page, ['seed 1', 'load keno', 'wait 0.6', 'tap StartButton', 'wait 7']), []);
    await allStored(page);
    assert.ok('/data/settings.db' in await storedFiles(page), 'the game keeps no settings.db in IndexedDB');
    await page.close();

    // Another page of the same origin, without the game, spoils the stored file.
    const other = await env.browser.newPage();
    await other.goto(env.url + 'manifest.webmanifest');
    const junk = Array.from(new TextEncoder().encode('these bytes are not a store'));
    await other.evaluate(bytes => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => {
        const db = open.result;
        const tx = db.transaction('FILE_DATA', 'readwrite');
        const files = tx.objectStore('FILE_DATA');
        const get = files.get('/data/settings.db');
        get.onsuccess = () => {
          files.put({ ...get.result, timestamp: new Date(), contents: new Uint8Array(bytes) }, '/data/settings.db');
        };
        tx.oncomplete = () => { db.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
      open.onerror = () => reject(open.error);
    }), junk);
    await other.close();

    let problems;
    ({ page, problems } = await openPage(env));
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 10000 });
    const told = await page.$eval('#notice', e => e.textContent);
    assert.match(told, /could not be read.*kept aside as settings\.db\.corrupt-/);
    await allStored(page);
    const files = await storedFiles(page);
    // Its journal goes aside with it; the store itself is the name without a suffix.
    const aside = Object.keys(files).filter(k => /^\/data\/settings\.db\.corrupt-[0-9TZ]+$/.test(k));
    assert.equal(aside.length, 1, `kept aside: ${Object.keys(files).join(', ')}`);
    assert.deepEqual(files[aside[0]], junk, 'the unreadable store was not kept as it was');
    // A tap puts the notice away.
    await page.click('#notice');
    assert.equal(await page.$eval('#notice', e => e.hidden), true);
    assert.deepEqual(problems, []);
  } finally {
    await env.close();
  }
});
