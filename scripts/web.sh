#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds SDL2, FreeType, SDL2_ttf and SQLite
# for WebAssembly once (build/web-deps), builds the game into build/web/site and serves it.
#   scripts/web.sh               build and serve on http://127.0.0.1:8080/
#   scripts/web.sh --build-only  build, do not serve (tests)
# PORT sets another port; JOBS the build's parallelism.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$ROOT/build/web-deps"
OUT="$ROOT/build/web"
PORT="${PORT:-8080}"
JOBS="${JOBS:-6}"
SERVE=1
for a in "$@"; do
  case "$a" in
    --build-only) SERVE=0 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "web: unknown option $a" >&2; exit 2 ;;
  esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- Debian packages --------------------------------------------------------------------------
PACKAGES=(emscripten chromium tcl cmake ninja-build python3 fonts-dejavu-core fonts-dejavu-extra
          nlohmann-json3-dev dpkg-dev fonttools)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Emscripten's tools look for Debian's node modules (acorn).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- Source packages, through a deb-src entry of our own ------------------------------------------
# The entry is derived from the machine's own Debian entry; it lives in its own list folder so
# the machine's binary package lists stay as they are.
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
fetch_sources() {
  local apt="$DEPS/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$SRC"
  local own=/etc/apt/sources.list.d/debian.sources
  if [ -f "$own" ]; then
    sed -e 's/^Types:.*/Types: deb-src/' "$own" >"$apt/sources.list.d/web-src.sources"
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources.list.d/web-src.list"
  else
    echo "web: no Debian entry in /etc/apt to derive a deb-src entry from" >&2; exit 1
  fi
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists")
  $SUDO apt-get "${opts[@]}" update -qq
  (cd "$SRC" && apt-get "${opts[@]}" source --download-only -qq libsdl2 freetype libsdl2-ttf sqlite3)
  (cd "$SRC" && for d in *.dsc; do dpkg-source -x --no-check "$d" >/dev/null 2>&1 || true; done)
}

src_dir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1" 2>/dev/null | sort | tail -1; }

build_deps() {
  [ -f "$PREFIX/.done" ] && return 0
  echo "web: building SDL2, FreeType, SDL2_ttf and SQLite for WebAssembly (once, into $DEPS)"
  [ -n "$(src_dir 'libsdl2-2*')" ] && [ -n "$(src_dir 'sqlite3-*')" ] || fetch_sources
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
                -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")
  emcmake cmake -S "$(src_dir 'libsdl2-2*')" -B "$DEPS/b/sdl" "${common[@]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$DEPS/b/sdl" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b/sdl" >/dev/null
  emcmake cmake -S "$(src_dir 'freetype-*')" -B "$DEPS/b/ft" "${common[@]}" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$DEPS/b/ft" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b/ft" >/dev/null
  emcmake cmake -S "$(src_dir 'libsdl2-ttf-*')" -B "$DEPS/b/ttf" "${common[@]}" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF >/dev/null
  cmake --build "$DEPS/b/ttf" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b/ttf" >/dev/null
  # SQLite: the amalgamation is made natively (it needs tclsh), then compiled for wasm.
  local sq; sq="$(src_dir 'sqlite3-*')"
  mkdir -p "$DEPS/b/sqlite" "$PREFIX/include" "$PREFIX/lib"
  if [ ! -f "$DEPS/b/sqlite/sqlite3.c" ]; then
    (cd "$DEPS/b/sqlite" && "$sq/configure" >/dev/null && make sqlite3.c >/dev/null)
  fi
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$DEPS/b/sqlite/sqlite3.c" -o "$DEPS/b/sqlite/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$DEPS/b/sqlite/sqlite3.o"
  cp "$DEPS/b/sqlite/sqlite3.h" "$PREFIX/include/"
  # nlohmann-json is headers only: Debian's copy, moved into the prefix the wasm build searches.
  mkdir -p "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  touch "$PREFIX/.done"
}

build_deps

# The fonts cut down to the scripts and symbols the game writes: a fifth of their size.
FONTS="$DEPS/fonts"
subset_fonts() {
  mkdir -p "$FONTS"
  local f
  for f in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansCondensed-Bold.ttf DejaVuSerif-Bold.ttf; do
    [ "$FONTS/$f" -nt "/usr/share/fonts/truetype/dejavu/$f" ] && continue
    pyftsubset "/usr/share/fonts/truetype/dejavu/$f" --output-file="$FONTS/$f" --layout-features='*' \
      --unicodes='U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2100-21FF,U+2200-22FF,U+2500-27BF'
  done
}
subset_fonts

# --- The game --------------------------------------------------------------------------------------
if [ ! -f "$OUT/build.ninja" ]; then
  emcmake cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DKENO_BUILD_TESTS=OFF -DKENO_BUILD_BENCH=OFF -DKENO_WEB_FONTS="$FONTS" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DSQLite3_INCLUDE_DIR="$PREFIX/include" -DSQLite3_LIBRARY="$PREFIX/lib/libsqlite3.a" >/dev/null
fi
cmake --build "$OUT" -j "$JOBS" --target keno-web keno-web-test keno-web-icons
# The icons drawn by the game's art code, and the service worker stamped with this build.
for site in site site-test; do
  node "$ROOT/scripts/web-site.mjs" "$OUT/$site" "$OUT/src/art/keno-web-icons.js"
done
echo "web: site in $OUT/site"

if [ "$SERVE" = 1 ]; then
  echo "web: serving http://127.0.0.1:$PORT/  (Ctrl-C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$OUT/site" "$PORT"
fi
