// Where the browser tests keep their screenshots: build/web/screenshots, so a test run leaves the
// tree as it was; KENO_WEB_SCREENSHOTS=docs/screenshots retakes the pictures the docs show.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export function saveShot(name, png) {
  const dir = path.resolve(root, process.env.KENO_WEB_SCREENSHOTS || 'build/web/screenshots');
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, name), png);
}
