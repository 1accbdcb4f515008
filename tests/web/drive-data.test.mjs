// The game's data in the browser, through the test build's driver: one page at a time has it
// (a second tab is told the game is already open and touches nothing), and a reload in the
// middle of a draw keeps every finished game in the wallet and the history.
//   node --test tests/web/drive-data.test.mjs     (after scripts/web.sh --build-only)
import { test, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, gameStarted, drive, ask, allStored, sleep } from './drive-browser.mjs';

let env;
before(async () => { env = await launch(); });
after(async () => { await env?.close(); });

// A failed test still lets go of the game's data: its pages close.
let open = [];
afterEach(async () => {
  for (const p of open) await p.page.close().catch(() => {});
  open = [];
});
async function openGame(options) {
  const p = await openPage(env, options);
  open.push(p);
  return p;
}

const historyCount = async page => Number((await drive(page, 'history 0'))[0].match(/^history (\d+) games? kept$/)[1]);
const wallet = async page => await ask(page, 'pref gameCoins');

// One game at the table, played on the driver's clock.
async function playOne(page) {
  const out = await drive(page, ['seed 1', 'load keno', 'wait 0.6', 'tap StartButton', 'wait 7']);
  assert.deepEqual(out, []);
}

test('a second page is told the game is already open and loses nothing', async () => {
  const first = await openGame();
  await playOne(first.page);
  const played = await wallet(first.page);
  assert.notEqual(played, '<absent>');

  const second = await openGame({ wait: false });
  await second.page.waitForFunction('window.kenoAlreadyOpen === true', { timeout: 20000 });
  assert.match(await second.page.$eval('#status', e => e.textContent), /already open in another tab/);
  await sleep(1500);
  const untouched = await second.page.evaluate(() => ({
    started: window.kenoFirstFrameMs !== undefined,
    store: typeof FS !== 'undefined' && FS.analyzePath('/data').exists,
  }));
  assert.deepEqual(untouched, { started: false, store: false }, 'the refused page started the game or opened the store');

  // The first page plays on; once it is closed the second takes over with everything it wrote.
  assert.equal(await wallet(first.page), played);
  await playOne(first.page);
  const kept = { wallet: await wallet(first.page), games: await historyCount(first.page) };
  assert.equal(kept.games, 2);
  await allStored(first.page);
  await first.page.close();
  await second.page.reload({ waitUntil: 'load' });
  await gameStarted(second.page);
  assert.deepEqual({ wallet: await wallet(second.page), games: await historyCount(second.page) }, kept);
  assert.deepEqual([...first.problems, ...second.problems], []);
});

test('a reload in the middle of a draw keeps every finished game', async () => {
  const { page, problems } = await openGame();
  // A fresh table, then automatic play in real time: hold START, let go.
  await drive(page, ['seed 1', 'load keno', 'wait 0.6', 'down StartButton', 'wait 1.3', 'up StartButton']);
  const startGames = await historyCount(page);
  // Two games finish; the moment the third charges its stake (its draw begins), the page reloads.
  // A free game charges nothing: then the reload comes as the game after it ends.
  let finished = 0, between, drawing;
  for (const deadline = Date.now() + 60000; ;) {
    assert.ok(Date.now() < deadline, 'automatic play did not reach its third game');
    const [history, coins] = await drive(page, ['history 0', 'pref gameCoins']);
    const value = coins.slice(coins.indexOf(' = ') + 3);
    const done = Number(history.match(/^history (\d+)/)[1]) - startGames;
    if (done >= 2 && between === undefined) between = value;
    else if (between !== undefined && (value !== between || done > finished)) {
      drawing = value;
      if (done > finished) between = value;  // that game finished: its wallet is the one to keep
      finished = done;
      break;
    }
    finished = done;
    await sleep(10);
  }
  await page.reload({ waitUntil: 'load' });
  await gameStarted(page);
  assert.equal(await historyCount(page), startGames + finished, 'a finished game is missing from the history');
  // The running game's stake was charged as it started: it is stored, or the reload came first.
  const after = await wallet(page);
  assert.ok(after === drawing || after === between, `wallet after the reload ${after}: neither ${between} nor ${drawing}`);
  assert.deepEqual(problems, []);
});

test('a game that ended a moment before the reload is kept, and the stake of the one drawing', async () => {
  const { page, problems } = await openGame();
  for (let round = 0; round < 3; round++) {
    // One game played to its end, the next one's balls falling; reload as soon as the page has
    // written them (a few milliseconds, longer on a busy machine).
    assert.deepEqual(await drive(page, ['seed 1', 'load keno', 'wait 0.6', 'tap StartButton', 'wait 7', 'tap StartButton', 'wait 2']), []);
    const before = { wallet: await wallet(page), games: await historyCount(page) };
    await allStored(page);
    await page.reload({ waitUntil: 'load' });
    await gameStarted(page);
    assert.deepEqual({ wallet: await wallet(page), games: await historyCount(page) }, before, `round ${round + 1}`);
  }
  assert.deepEqual(problems, []);
});

test('without the Web Locks API the pages agree over a broadcast channel', async () => {
  const noLocks = async () => {
    const page = await env.browser.newPage();
    open.push({ page });
    await page.evaluateOnNewDocument(() => { Object.defineProperty(navigator, 'locks', { value: undefined }); });
    await page.goto(env.url, { waitUntil: 'load' });
    return page;
  };
  const first = await noLocks();
  await gameStarted(first);
  assert.equal(await first.evaluate(() => navigator.locks), undefined);
  const second = await noLocks();
  await second.waitForFunction('window.kenoAlreadyOpen === true', { timeout: 20000 });
  assert.equal(await second.evaluate(() => window.kenoFirstFrameMs), undefined);
  assert.deepEqual(await drive(first, 'scenes'), ['scene = splash']);
});
