#!/usr/bin/env bash
# The browser build and its tests in headless Chromium: builds the site (scripts/web.sh
# --build-only), installs the tests' one npm package from tests/web's lock into build/web-node
# (npm ci, again only when the lock changes) and runs node --test tests/web/.
#   scripts/web-test.sh [FILE...]   only these test files
# JOBS sets the build's parallelism; WEB_TEST_TIMEOUT the tests' limit in seconds (900).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

./scripts/web.sh --build-only

# puppeteer-core drives the system Chromium and downloads no browser; the variable makes sure.
export PUPPETEER_SKIP_DOWNLOAD=1
NODE_DIR="$ROOT/build/web-node"
if ! cmp -s tests/web/package-lock.json "$NODE_DIR/.installed-lock"; then
  echo "web-test: npm ci (tests/web/package-lock.json) into $NODE_DIR"
  t0=$EPOCHREALTIME
  rm -rf "$NODE_DIR"
  mkdir -p "$NODE_DIR"
  cp tests/web/package.json tests/web/package-lock.json "$NODE_DIR/"
  (cd "$NODE_DIR" && npm ci --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$NODE_DIR/.installed-lock"
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "web-test: npm ci %.1f s\n", b - a }'
fi

files=("$@")
[ ${#files[@]} -gt 0 ] || files=(tests/web/)
echo "web-test: node --test ${files[*]}"
export KENO_PUPPETEER="$NODE_DIR"
timeout --kill-after=30 "${WEB_TEST_TIMEOUT:-900}" node --test "${files[@]}"
