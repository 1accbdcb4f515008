// The driver in the browser: the test build (build/web/site-test) answers the driver's commands
// from the page. The demo scripts run there as keno-drive runs them natively, with the same
// expected output; the shipped site has no driver in it.
//   node --test tests/web/drive.test.mjs     (after scripts/web.sh --build-only)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { launch, openPage, drive, sleep, root, shippedSite, testSite } from './drive-browser.mjs';

const demoDir = path.join(root, 'scripts/demo');
const nativeDrive = process.env.KENO_DRIVE || path.join(root, 'build/dev/src/app/drive/keno-drive');

let env;
before(async () => { env = await launch(); });
after(async () => { await env?.close(); });

// Every expected line in the output, in order, other lines between them allowed (as ctest's
// demo runner checks the native run).
function missingInOrder(out, expected) {
  let at = 0;
  for (const want of expected) {
    while (at < out.length && out[at] !== want) at++;
    if (at === out.length) return want;
    at++;
  }
  return null;
}

// Each script on a page of its own, as keno-drive runs each in a process of its own: the game's
// singletons live as long as the process.
async function runSession(script, seed) {
  const page = await env.browser.newPage();
  const problems = [];
  page.on('console', m => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', e => problems.push('page: ' + e.message));
  try {
    await page.goto(env.url + '?session', { waitUntil: 'load' });
    await page.waitForFunction('window.kenoRuntimeReady === true', { timeout: 60000 });
    const out = (await page.evaluate((s, n) => Module.kenoDriveSession(s, n), script, seed)).split('\n');
    while (out.length && out[out.length - 1] === '') out.pop();
    return { out, problems };
  } finally {
    await page.close();
  }
}

test('the demo scripts give the same answers in the browser as keno-drive', async () => {
  const scripts = fs.readdirSync(demoDir).filter(f => f.endsWith('.kdrive')).sort();
  assert.ok(scripts.length > 0);
  for (const name of scripts) {
    const file = path.join(demoDir, name);
    const script = fs.readFileSync(file, 'utf8');
    const seed = Number((/^# seed: (\d+)$/m.exec(script) || [, '1'])[1]);
    const { out, problems } = await runSession(script, seed);
    assert.equal(out.pop(), 'exit 0', `${name} failed in the browser:\n${out.join('\n')}`);
    const expected = fs.readFileSync(file.replace(/\.kdrive$/, '.expect'), 'utf8').split('\n').filter(l => l !== '');
    const missing = missingInOrder(out, expected);
    assert.equal(missing, null, `${name}: expected line not seen in order: ${missing}\n--- output ---\n${out.join('\n')}`);
    // Beyond the expected lines, every answer is the native one where a native build is at hand
    // (but for the store's transaction ids, a random series of its own).
    if (fs.existsSync(nativeDrive)) {
      const native = execFileSync(nativeDrive, ['--seed', String(seed), file]).toString().split('\n');
      while (native.length && native[native.length - 1] === '') native.pop();
      const same = lines => lines.map(l => l.replace(/sandbox-[0-9a-f]+-/g, 'sandbox-S-'));
      assert.deepEqual(same(out), same(native), `${name}: the browser's answers differ from the native run`);
    }
    assert.deepEqual(problems, [], name);
  }
});

test("the page's own game answers the driver", async () => {
  const { page, problems } = await openPage(env);
  try {
    const out = await drive(page, ['scenes', 'load keno', 'wait 0.6', 'text markedCount', 'nosuchcommand', 'active CoinPanel']);
    assert.equal(out[0], 'scene = splash');
    assert.match(out[1], /^text markedCount = "\d+"$/);
    // Line numbers go on from call to call, as in one script.
    assert.equal(out[2], "error: line 5: unknown command 'nosuchcommand'");
    assert.equal(out[3], 'active CoinPanel = false');
    assert.deepEqual(await drive(page, 'frobnicate'), ["error: line 7: unknown command 'frobnicate'"]);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('the shipped site has no driver in it', () => {
  const usage = 'press and release a button';  // the tap command's help line
  assert.ok(fs.readFileSync(path.join(testSite, 'keno.wasm')).includes(usage), 'the test build lost its driver');
  assert.ok(!fs.readFileSync(path.join(shippedSite, 'keno.wasm')).includes(usage), 'the shipped wasm holds the driver');
  assert.ok(!fs.readFileSync(path.join(shippedSite, 'keno.js'), 'utf8').includes('kenoDrive'), 'the shipped page code has the bridge');
});

test('play leaves no WebGL warning in the console', async () => {
  const { page, problems, logs } = await openPage(env);
  try {
    await sleep(2500);
    await page.mouse.click(640, 530);  // PLAY, drawn frames from here on
    await sleep(1500);
    await drive(page, ['seed 1', 'load keno', 'wait 0.6', 'tap StartButton']);
    await sleep(2000);  // balls falling, drawn
    // (Headless Chromium's own "GPU stall due to ReadPixels" driver messages are not the page's.)
    const webgl = logs.filter(l => l.startsWith('WebGL:'));
    assert.deepEqual(webgl.slice(0, 3), [], `${webgl.length} WebGL warnings`);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});
