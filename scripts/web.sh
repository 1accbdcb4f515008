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
# node and npm run the browser tests; a node from elsewhere (with its own npm) will do.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Emscripten's tools look for Debian's node modules (acorn).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- Emscripten's system libraries -----------------------------------------------------------------
# Debian ships them prebuilt in a frozen cache that is only read, so any user can build. A cache
# without them (EM_CACHE pointing at an empty folder, another emscripten) is filled at first use:
# unfrozen, and under build/ when the default folder is not writable.
if [ "$(em-config FROZEN_CACHE)" = True ] && [ ! -f "$(em-config CACHE)/sysroot_install.stamp" ]; then
  export EM_FROZEN_CACHE=""
fi
if [ -z "${EM_CACHE:-}" ] && [ "$(em-config FROZEN_CACHE)" != True ] && [ ! -w "$(em-config CACHE)" ]; then
  export EM_CACHE="$ROOT/build/em-cache"
fi
# A small program linked as the game is: emscripten works, and its libraries are there.
emscripten_ready() {
  local d; d="$(mktemp -d)"
  cat >"$d/probe.cpp" <<'CPP'
#include <GLES2/gl2.h>
#include <emscripten/html5.h>
#include <string>
int main() { std::string s = "x"; glClear(GL_COLOR_BUFFER_BIT); return emscripten_get_now() > 0 ? 0 : int(s.size()); }
CPP
  quiet emscripten em++ -std=c++20 -Os "$d/probe.cpp" -o "$d/probe.js" -sALLOW_MEMORY_GROWTH=1 \
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMIN_WEBGL_VERSION=2
  rm -rf "$d"
}

# --- Source packages, through a deb-src entry of our own ------------------------------------------
# The entry is derived from the machine's own Debian entry; it lives in its own list folder so
# the machine's binary package lists stay as they are.
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
LOGS="$DEPS/logs"
mkdir -p "$LOGS" "$DEPS/keys"

# Runs a step with its output in a log; on failure shows the log's end and stops.
quiet() {
  local log="$LOGS/$1.log"; shift
  "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "web: failed: $* (log: $log)" >&2; exit 1; }
}
# Times a phase: "web: SDL2 41.2 s".
timed() {
  local name=$1; shift
  local t0=$EPOCHREALTIME
  "$@"
  awk -v n="$name" -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "web: %s %.1f s\n", n, b - a }'
}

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
  quiet fetch $SUDO apt-get "${opts[@]}" update -qq
  (cd "$SRC" && quiet fetch apt-get "${opts[@]}" source --download-only -qq libsdl2 freetype libsdl2-ttf sqlite3)
  local d
  for d in "$SRC"/*.dsc; do
    # libsdl2_2.26.5+dfsg-1.dsc unpacks into libsdl2-2.26.5+dfsg; one already there stays.
    [ -d "$SRC/$(basename "$d" .dsc | sed -E 's/_/-/; s/-[^-]*$//')" ] && continue
    (cd "$SRC" && quiet fetch dpkg-source -x --no-check "$d")
  done
}

src_dir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1" 2>/dev/null | sort | tail -1; }

# Each library is built again only when its key (sources, compiler, options) changes.
EMCC_VERSION="$(emcc --version | head -1)"
is_built() { [ -f "$DEPS/keys/$1" ] && [ "$(cat "$DEPS/keys/$1")" = "$2" ]; }
mark_built() { printf '%s' "$2" >"$DEPS/keys/$1"; }
forget() { rm -f "$DEPS/keys/$1"; }  # a build that stops half way is not taken for the old one

COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")
# A CMake project: configure, build and install into the prefix, stopping at the first failure.
cmake_lib() {
  local name=$1 src=$2; shift 2
  rm -rf "$DEPS/b/$name" "$LOGS/$name.log"
  quiet "$name" emcmake cmake -S "$src" -B "$DEPS/b/$name" "${COMMON[@]}" "$@"
  quiet "$name" cmake --build "$DEPS/b/$name" -j "$JOBS"
  quiet "$name" cmake --install "$DEPS/b/$name"
}

# SDL2 with only what the game uses: video, render, events, audio (the browser's and the dummy
# driver), timers. Joysticks, haptics, sensors, power, locale, URLs, paths and the extra video
# and audio drivers are left out: less to configure and compile.
SDL_OPTS=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
          -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
          -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF
          -DSDL_OPENGL=OFF -DSDL_SYSTEM_ICONV=OFF)
# FreeType with the modules a TrueType font needs (the TrueType driver, sfnt, the auto-hinter for
# light hinting, the two rasterisers, glyph names, the internal zlib for WOFF), compiled
# directly: its build system would compile every font format.
FT_MODULES=("FT_Module_Class, autofit_module_class" "FT_Driver_ClassRec, tt_driver_class"
            "FT_Module_Class, psnames_module_class" "FT_Module_Class, sfnt_module_class"
            "FT_Renderer_Class, ft_smooth_renderer_class" "FT_Renderer_Class, ft_raster1_renderer_class")
FT_SRCS=(base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbbox base/ftbitmap base/ftglyph
         base/ftstroke base/ftmm autofit/autofit truetype/truetype sfnt/sfnt psnames/psnames
         smooth/smooth raster/raster gzip/ftgzip)
FT_CFLAGS=(-O2 -DFT2_BUILD_LIBRARY "-DFT_CONFIG_MODULES_H=<ftmodule-web.h>")
TTF_OPTS=(-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)
SQLITE_OPTS=(-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1)

# SDL2's configure makes some two hundred checks, each a compile and a link of a second or more
# under emscripten. Their answers for one emscripten, SDL2 and set of options are kept in
# scripts/web-sdl2-checks.cmake under that key; the configure is given them and skips the checks.
# Under another key it makes every check and writes the answers to build/web-deps.
SDL_CHECKS="$ROOT/scripts/web-sdl2-checks.cmake"
record_checks() {  # KEY CMAKECACHE
  awk -v key="# $1" 'BEGIN { print key; print "# SDL2 configure check answers, written by scripts/web.sh" }
    /^\/\/(Have |Test |Result of )/ { check = 1; next }
    check && /^[A-Za-z0-9_]+:INTERNAL=/ {
      i = index($0, ":INTERNAL="); printf "set(%s \"%s\" CACHE INTERNAL \"\")\n", substr($0, 1, i - 1), substr($0, i + 10)
    }
    { check = 0 }' "$2"
}
build_sdl() {  # KEY
  local seed=()
  if [ -f "$SDL_CHECKS" ] && [ "$(head -1 "$SDL_CHECKS")" = "# $1" ]; then seed=(-C "$SDL_CHECKS"); fi
  cmake_lib sdl "$(src_dir 'libsdl2-2*')" "${seed[@]}" "${SDL_OPTS[@]}"
  if [ ${#seed[@]} -eq 0 ]; then
    record_checks "$1" "$DEPS/b/sdl/CMakeCache.txt" >"$DEPS/sdl2-checks.cmake"
    echo "web: SDL2's check answers for this key are in $DEPS/sdl2-checks.cmake (scripts/web-sdl2-checks.cmake skips them)"
  fi
}
build_ft() {
  local src b="$DEPS/b/ft" m
  src="$(src_dir 'freetype-*')"
  rm -rf "$b" "$LOGS/ft.log" "$PREFIX/include/freetype2" "$PREFIX/lib/libfreetype.a"
  mkdir -p "$b/include" "$b/o" "$PREFIX/include/freetype2" "$PREFIX/lib"
  for m in "${FT_MODULES[@]}"; do echo "FT_USE_MODULE( $m )"; done >"$b/include/ftmodule-web.h"
  printf '%s\n' "${FT_SRCS[@]}" |
    quiet ft xargs -P "$JOBS" -I{} sh -c 'o="$1/o/$(echo "$2" | tr / _).o"; shift 2; emcc "$@" -o "$o"' \
      sh "$b" {} "${FT_CFLAGS[@]}" -I"$b/include" -I"$src/include" -c "$src/src/{}.c"
  quiet ft emar rcs "$PREFIX/lib/libfreetype.a" "$b"/o/*.o
  cp -r "$src/include/." "$PREFIX/include/freetype2/"
}
build_ttf() {
  cmake_lib ttf "$(src_dir 'libsdl2-ttf-*')" "${TTF_OPTS[@]}"
}
# SQLite: the amalgamation is made natively (it needs tclsh) once for its sources, then compiled
# for wasm with the options.
sqlite_dir() { echo "$DEPS/b/$(basename "$(src_dir 'sqlite3-*')")"; }
sqlite_amalgamation() {
  local sq b; sq="$(src_dir 'sqlite3-*')"; b="$(sqlite_dir)"
  mkdir -p "$b"
  rm -f "$LOGS/sqlite.log"
  if [ ! -f "$b/sqlite3.c" ]; then
    (cd "$b" && quiet sqlite "$sq/configure" && quiet sqlite make sqlite3.c)
  fi
}
build_sqlite() {
  local b; b="$(sqlite_dir)"
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
  quiet sqlite emcc "${SQLITE_OPTS[@]}" -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  rm -f "$PREFIX/lib/libsqlite3.a"
  quiet sqlite emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$PREFIX/include/"
}
# nlohmann-json is headers only: Debian's copy, moved into the prefix the wasm build searches.
copy_json() {
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

build_deps() {
  if [ -z "$(src_dir 'libsdl2-2*')" ] || [ -z "$(src_dir 'freetype-*')" ] ||
     [ -z "$(src_dir 'libsdl2-ttf-*')" ] || [ -z "$(src_dir 'sqlite3-*')" ]; then
    timed "sources fetched in" fetch_sources
  fi
  local sdl ft ttf sq
  sdl="$EMCC_VERSION $(basename "$(src_dir 'libsdl2-2*')") ${SDL_OPTS[*]}"
  ft="$EMCC_VERSION $(basename "$(src_dir 'freetype-*')") ${FT_MODULES[*]} ${FT_SRCS[*]} ${FT_CFLAGS[*]}"
  ttf="$sdl | $ft | $(basename "$(src_dir 'libsdl2-ttf-*')") ${TTF_OPTS[*]}"
  sq="$EMCC_VERSION $(basename "$(src_dir 'sqlite3-*')") ${SQLITE_OPTS[*]}"
  is_built sdl "$sdl" && is_built ft "$ft" && is_built ttf "$ttf" && is_built sqlite "$sq" && return 0
  echo "web: building SDL2, FreeType, SDL2_ttf and SQLite for WebAssembly (once, into $DEPS)"
  timed "emscripten ready in" emscripten_ready
  # SQLite beside the others: SDL2's configure runs one check at a time and leaves a core idle.
  local sq_job=""
  if ! is_built sqlite "$sq"; then
    forget sqlite
    (timed "SQLite amalgamation made in" sqlite_amalgamation
     timed "SQLite built in" build_sqlite
     mark_built sqlite "$sq") &
    sq_job=$!
    trap wait EXIT  # a failure beside it leaves no compiler running on
  fi
  is_built sdl "$sdl" || { forget sdl; timed "SDL2 built in" build_sdl "$sdl"; mark_built sdl "$sdl"; }
  is_built ft "$ft" || { forget ft; timed "FreeType built in" build_ft; mark_built ft "$ft"; }
  is_built ttf "$ttf" || { forget ttf; timed "SDL2_ttf built in" build_ttf; mark_built ttf "$ttf"; }
  if [ -n "$sq_job" ]; then wait "$sq_job" || exit 1; trap - EXIT; fi
  copy_json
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
