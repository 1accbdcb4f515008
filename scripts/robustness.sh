#!/usr/bin/env bash
# The long-running robustness runs, after scripts/test.sh has built build/ci and build/asan:
#   1. crash test: keno-drive killed (SIGKILL) right after seeded store writes, 200 kills (--long: 2000)
#   2. fuzzing: each libFuzzer target for 60 s (--long: 600 s), in a clang build (build/fuzz);
#      an input that breaks a target is copied to fuzz/regressions/<target>/ and the run fails
#   3. monkey: 10^6 random events under AddressSanitizer + UBSan (--long: 10^7, three seeds)
#   scripts/robustness.sh [--long] [--skip-fuzz]
# KENO_LONG=1 in the environment means --long. Prints each part's figures.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

long=${KENO_LONG:-0}
fuzz=1
for a in "$@"; do
  case "$a" in
    --long) long=1 ;;
    --skip-fuzz) fuzz=0 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "robustness.sh: unknown option $a" >&2; exit 2 ;;
  esac
done

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
status=0
passed=0 failed=0
part() { if [ "$1" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi; }

if [ "$long" = 1 ]; then kills=2000 fuzz_seconds=600 events=10000000 seeds="1 2 3"
else kills=200 fuzz_seconds=60 events=1000000 seeds="1"; fi

echo "== crash test ($kills kills)"
rc=0
bash tests/robustness/crash_safety.sh build/ci/src/app/drive/keno-drive "$kills" 1 "$jobs" || rc=1
part $rc

if [ $fuzz -eq 1 ]; then
  echo "== fuzzing (${fuzz_seconds} s a target)"
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DKENO_FUZZ=ON -DKENO_BUILD_TESTS=OFF -DKENO_BUILD_BENCH=OFF >/dev/null
  cmake --build build/fuzz --target fuzz_paytable fuzz_settings
  for target in paytable settings; do
    work=$(mktemp -d /tmp/keno-fuzz-$target-XXXXXX)
    mkdir -p "$work/corpus" "$work/findings"
    set +e
    # Seeds and past findings; a clean clone has no folder for a target that never had one.
    inputs=()
    for d in "fuzz/corpus/$target" "fuzz/regressions/$target"; do [ -d "$d" ] && inputs+=("$d"); done
    build/fuzz/fuzz/fuzz_$target -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      -artifact_prefix="$work/findings/" "$work/corpus" "${inputs[@]}" \
      > "$work/log.txt" 2>&1
    rc=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt" | tail -1)
    echo "fuzz $target: ${runs:-?} runs in ${fuzz_seconds} s, exit $rc"
    found=$(find "$work/findings" -type f | wc -l)
    if [ "$rc" -ne 0 ] || [ "$found" -gt 0 ]; then
      part 1
      mkdir -p "fuzz/regressions/$target"
      for f in "$work/findings"/*; do
        [ -f "$f" ] || continue
        cp "$f" "fuzz/regressions/$target/"
        echo "fuzz $target: FINDING kept as fuzz/regressions/$target/$(basename "$f"): fix it, then commit it"
      done
      grep -E "invariant broken|ERROR|SUMMARY" "$work/log.txt" | head -5 || true
    else
      part 0
      rm -rf "$work"
    fi
  done
fi

echo "== monkey ($events events a seed, AddressSanitizer + UBSan)"
cmake --build build/asan --target monkey_tests
for seed in $seeds; do
  rc=0
  start=$(date +%s)
  KENO_MONKEY_EVENTS=$events KENO_MONKEY_SEED=$seed build/asan/tests/robustness/monkey_tests > /tmp/keno-monkey-$seed.log 2>&1 || rc=1
  grep -E "monkey:|Failure|replay|ERROR|runtime error" /tmp/keno-monkey-$seed.log | head -20 || true
  echo "monkey seed $seed: $(( $(date +%s) - start )) s, exit $rc"
  part $rc
done

# Parts: the crash test, each fuzz target, each monkey seed.
echo "robustness: $passed passed, $failed failed"
exit $status
