#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build with warnings as errors,
# the browser build with its tests in headless Chromium, then a build with AddressSanitizer +
# UndefinedBehaviorSanitizer.
#   scripts/test.sh           all of it
#   scripts/test.sh --quick   no sanitizer build or robustness runs
#   scripts/test.sh --long    also the long robustness runs (monkey, fuzzing)
#   scripts/test.sh --no-web  without the browser build and its tests
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

quick=0
long=0
web=1
for a in "$@"; do
  case "$a" in
    --quick) quick=1 ;;
    --long) long=1 ;;
    --no-web) web=0 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "test.sh: unknown option $a" >&2; exit 2 ;;
  esac
done

# Needs no build: the source folders keep to their layers.
./scripts/include_graph.sh

./scripts/setup.sh

jobs=$(nproc)
export KENO_LONG=$long
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"

run_build() {
  local dir=$1; shift
  echo "== build $dir"
  cmake -S . -B "$dir" -G Ninja -DKENO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== test $dir"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

# Cheap guards for builds CI does not make in full: a configure without SDL, and the draw's
# processor-specific code under clang.
echo "== configure without SDL"
cmake -S . -B build/nosdl -G Ninja -DKENO_WITH_SDL=OFF >/dev/null
if command -v clang++-14 >/dev/null; then
  for f in src/rules/KenoDraw.cpp src/rules/KenoDrawAvx2.cpp; do
    echo "== clang: $f"
    clang++-14 -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Isrc -c "$f" -o /dev/null
  done
fi

run_build build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $web -eq 1 ]; then
  echo "== browser build and tests"
  JOBS=$jobs ./scripts/web-test.sh
else
  echo "== browser build and tests SKIPPED (--no-web)"
fi
if [ $quick -eq 0 ]; then
  run_build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKENO_SANITIZE=ON -DKENO_BUILD_BENCH=OFF
  # Crash test, fuzzing and the monkey under the sanitizers (longer with --long).
  ./scripts/robustness.sh
fi
