#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the
# game (see: build/play/src/app/game/keno --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKENO_BUILD_TESTS=OFF -DKENO_BUILD_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target keno keno-drive keno-sim
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display here, so the game plays a scripted visit of the keno table headless" >&2
  echo "play.sh: (a window needs a display: DISPLAY=... ./scripts/play.sh, or xvfb-run)" >&2
  exec build/play/src/app/drive/keno-drive --seed 54 scripts/demo/play.kdrive
fi
exec build/play/src/app/game/keno "$@"
