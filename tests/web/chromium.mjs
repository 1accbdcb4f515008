// Headless Chromium for the browser tests, driven by puppeteer-core (installed in build/web-node
// by scripts/web-test.sh, or in KENO_PUPPETEER). The browser is the system's (chromium on PATH,
// or KENO_CHROMIUM); the flags keep it off this machine's closed network.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(process.env.KENO_PUPPETEER || path.join(root, 'build/web-node'), 'x.js'));
const puppeteer = require('puppeteer-core');

export function findChromium() {
  if (process.env.KENO_CHROMIUM) return process.env.KENO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set KENO_CHROMIUM)');
}

// `profile`: the browser's profile folder. `autoplay`: sound may start before a tap (the tests'
// default), else it waits for one as in a browser people use; null leaves Chromium's own policy.
export function startChromium(profile, { autoplay = true } = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
  if (autoplay !== null) {
    args.push(autoplay ? '--autoplay-policy=no-user-gesture-required' : '--autoplay-policy=user-gesture-required');
  }
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
}
