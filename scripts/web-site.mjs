// Finishes the browser build's site folder after the game is built (scripts/web.sh runs it):
// draws the icons with the game's art code (the keno-web-icons tool, wasm under node) as PNG
// files, and writes the service worker with a build stamp made from every file it keeps, so a
// new build brings a new cache and replaces the old one.
//   node scripts/web-site.mjs SITE_DIR ICON_TOOL_JS
import { createRequire } from 'node:module';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [site, tool] = process.argv.slice(2);
if (!site || !tool) {
  console.error('usage: node scripts/web-site.mjs SITE_DIR ICON_TOOL_JS');
  process.exit(2);
}

// The icons the manifest and the page name: file, size, and whether it is the full-bleed one.
const icons = [
  ['icon-192.png', 192, false],
  ['icon-512.png', 512, false],
  ['icon-maskable-512.png', 512, true],
  ['icon-180.png', 180, true],  // home screens that round the corners themselves
];

const crcTable = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(buf) {
  let c = -1;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// RGBA rows from the top to a PNG; each row takes the filter that leaves the smallest sum.
function encodePng(width, height, rgba) {
  const stride = width * 4;
  const raw = Buffer.alloc((stride + 1) * height);
  const trial = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const line = rgba.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? rgba.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    let best = -1, bestSum = Infinity;
    for (let f = 0; f < 5; f++) {
      let sum = 0;
      for (let i = 0; i < stride; i++) {
        const a = i >= 4 ? line[i - 4] : 0, b = prev[i], c = i >= 4 ? prev[i - 4] : 0;
        let p = 0;
        if (f === 1) p = a;
        else if (f === 2) p = b;
        else if (f === 3) p = (a + b) >> 1;
        else if (f === 4) {
          const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
          p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        const v = (line[i] - p) & 255;
        trial[i] = v;
        sum += v < 128 ? v : 256 - v;
      }
      if (sum < bestSum) {
        bestSum = sum;
        best = f;
        raw[y * (stride + 1)] = f;
        trial.copy(raw, y * (stride + 1) + 1);
      }
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

async function drawIcons() {
  const stale = icons.some(([file]) => {
    const out = path.join(site, file);
    return !fs.existsSync(out) || fs.statSync(out).mtimeMs < fs.statSync(tool).mtimeMs;
  });
  if (!stale) return;
  const make = createRequire(import.meta.url)(path.resolve(tool));
  const m = await make({ print: () => {}, printErr: t => console.error(t) });
  if (!m._keno_web_icon_fonts()) console.error('web-site: no fonts: icons without their number');
  for (const [file, size, maskable] of icons) {
    const ptr = m._keno_web_icon(size, maskable ? 1 : 0);
    if (!ptr) throw new Error(`web-site: the icon ${file} was not drawn`);
    const rgba = Buffer.from(m.HEAPU8.buffer, ptr, size * size * 4);
    fs.writeFileSync(path.join(site, file), encodePng(size, size, rgba));
  }
}

// The worker's stamp: a digest of every file it keeps (its own list, read from it).
function writeWorker() {
  const source = fs.readFileSync(path.join(root, 'web/sw.js'), 'utf8');
  const list = /const FILES = (\[[^\]]*\]);/.exec(source);
  if (!list || !source.includes("const BUILD = 'dev';")) throw new Error('web-site: web/sw.js has no stamp or file list');
  const hash = crypto.createHash('sha256');
  for (const f of JSON.parse(list[1])) {
    if (f.endsWith('/')) continue;  // the folder is index.html
    const file = path.join(site, f);
    if (!fs.existsSync(file)) throw new Error(`web-site: the worker keeps ${f}, which the site lacks`);
    hash.update(f).update(fs.readFileSync(file));
  }
  const stamp = hash.digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(site, 'sw.js'), source.replace("const BUILD = 'dev';", `const BUILD = '${stamp}';`));
  return stamp;
}

await drawIcons();
console.log(`web-site: icons drawn, service worker build ${writeWorker()}`);
