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
# The browser tests also check the demo scripts against this build's keno-drive.
export KENO_DRIVE="$ROOT/build/ci/src/app/drive/keno-drive"
if [ $web -eq 0 ]; then
  echo "== browser build and tests SKIPPED (--no-web)"
elif [ $quick -eq 1 ]; then
  echo "== browser build and tests"
  JOBS=$jobs ./scripts/web-test.sh
fi
if [ $quick -eq 0 ]; then
  run_build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKENO_SANITIZE=ON -DKENO_BUILD_BENCH=OFF
  # The monkey and the fuzzers run on one core each, and the browser tests mostly wait on the
  # page: the browser part runs beside the robustness runs, its log shown when both are done.
  web_pid=""
  if [ $web -eq 1 ]; then
    echo "== browser build and tests (beside the robustness runs: build/web-test.log)"
    mkdir -p build
    JOBS=$(( jobs > 2 ? jobs / 2 : 1 )) ./scripts/web-test.sh > build/web-test.log 2>&1 &
    web_pid=$!
  fi
  # Crash test, fuzzing and the monkey under the sanitizers (longer with --long).
  status=0
  ./scripts/robustness.sh || status=1
  if [ -n "$web_pid" ]; then
    web_status=0
    wait "$web_pid" || web_status=$?
    echo "== browser build and tests (exit $web_status)"
    cat build/web-test.log
    [ "$web_status" -eq 0 ] || status=1
  fi
  exit $status
fi
