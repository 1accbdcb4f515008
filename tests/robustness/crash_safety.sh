#!/usr/bin/env bash
# Crash safety: plays the game through keno-drive with the SQLite store and kills it (SIGKILL) at
# a random moment, again and again, checking after every kill that the next launch opens the
# store as it is and finds the wallet the game last reported writing (or the one it was writing).
# The game logs "wallet: writing gameCoins V" before each wallet write (--log-stderr), and
# "IAPManager: granted T" once a purchase is paid: no transaction may be paid twice.
#
#   crash_safety.sh DRIVE [RUNS] [SEED] [JOBS]
#     RUNS  kills in all (default 200), two per data directory
#     SEED  seed of the scripts and kill moments (default 1); a failure prints the run's seed
#     JOBS  runs at once (default: the number of cores)
# Prints "crash-safety: N passed, M failed" (kills) and exits non-zero on any failure.
set -uo pipefail

if [ "${1:-}" = "--one" ]; then
  shift
  drive=$1 seed=$2 work=$3
  RANDOM=$seed
  dir=$work/run-$seed
  rm -rf "$dir"
  mkdir -p "$dir/data"

  # One scripted visit: lobby, purchases, bonus, many keno games with every table button.
  make_script() {
    echo "load splash"; echo "frames 3"; echo "load Lobby"; echo "frames 3"
    echo "load keno"; echo "wait 0.6"
    for _ in $(seq 1 70); do
      case $((RANDOM % 12)) in
        0|1|2|3) echo "tap StartButton"; echo "wait 5.5" ;;
        4) echo "tap BetOneButton" ;;
        5) echo "tap BetMaxButton"; echo "wait 5.5" ;;
        6) echo "tap QuickPickButton"; echo "wait 0.1" ;;
        7) echo "down StartButton"; echo "wait 2"; echo "up StartButton"; echo "wait $((RANDOM % 30))" ;;
        8) echo "tap \"Cell $((RANDOM % 80 + 1))\"" ;;
        9) echo "tap EraseButton"; echo "tap \"Cell $((RANDOM % 80 + 1))\""; echo "tap \"Cell $((RANDOM % 80 + 1))\"" ;;
        10) echo "load Lobby"; echo "frames 3"; echo "clock 301"; echo "frames 2"; echo "tap BonusButton"
            echo "frames 2"; echo "load keno"; echo "wait 0.6" ;;
        11) echo "load Lobby"; echo "frames 3"; echo "tap StoreButton"; echo "frames 2"
            echo "tap \"Pack $((RANDOM % 6))\""; echo "frames 2"; echo "purchase approve"; echo "frames 2"
            echo "load keno"; echo "wait 0.6" ;;
      esac
    done
    echo "scenes"  # prints only when the script ran to its end before the kill
  }

  # The wallet values this launch reported writing, complete lines only (a kill may cut the last).
  reported() {
    local log=$1
    if [ -s "$log" ] && [ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" != '\n' ]; then
      head -n -1 "$log"
    else
      cat "$log"
    fi | sed -n 's/^wallet: writing gameCoins //p'
  }

  last="<absent>"  # the verified wallet before this launch
  summary=""
  for cycle in 1 2; do
    make_script > "$dir/play-$cycle.kdrive"
    delay_ms=$((RANDOM % 1200 + 20))
    "$drive" --data-dir "$dir/data" --seed "$seed" --log-stderr "$dir/play-$cycle.kdrive" \
      > "$dir/out-$cycle.txt" 2> "$dir/log-$cycle.txt" &
    pid=$!
    sleep "$(printf '0.%03d' "$delay_ms")"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    mapfile -t values < <(reported "$dir/log-$cycle.txt")
    n=${#values[@]}
    allowed=("$last")
    [ "$n" -ge 1 ] && allowed=("${values[n-1]}")
    if [ "$n" -ge 2 ]; then allowed+=("${values[n-2]}"); elif [ "$n" -eq 1 ]; then allowed+=("$last"); fi

    printf 'pref gameCoins\n' > "$dir/check.kdrive"
    "$drive" --data-dir "$dir/data" --log-stderr "$dir/check.kdrive" > "$dir/check-$cycle.txt" 2> "$dir/checklog-$cycle.txt"
    got=$(sed -n 's/^pref gameCoins = //p' "$dir/check-$cycle.txt")
    if grep -qE "not a usable settings file|cannot be opened|cannot be created|had no database" "$dir/checklog-$cycle.txt"; then
      echo "FAIL seed $seed cycle $cycle (killed after ${delay_ms} ms): the store did not open as it was:"
      sed 's/^/  /' "$dir/checklog-$cycle.txt"
      exit 1
    fi
    ok=0
    for a in "${allowed[@]}"; do [ "$got" = "$a" ] && ok=1; done
    if [ $ok -ne 1 ]; then
      echo "FAIL seed $seed cycle $cycle (killed after ${delay_ms} ms): wallet $got, reported ${allowed[*]}"
      echo "  kept in $dir"
      exit 1
    fi
    last=$got
    # A purchase is paid once, however often the store delivers it again after a kill.
    twice=$(cat "$dir"/log-*.txt | sed -n 's/^IAPManager: granted \([^ ]*\).*/\1/p' | sort | uniq -d)
    if [ -n "$twice" ]; then
      echo "FAIL seed $seed cycle $cycle: purchase(s) paid twice: $twice"
      exit 1
    fi
    finished=0
    grep -q '^scene = ' "$dir/out-$cycle.txt" && finished=1
    summary+=" $n:$finished"
  done
  rm -rf "$dir"
  echo "run$summary"
  exit 0
fi

drive=${1:?usage: crash_safety.sh DRIVE [RUNS] [SEED] [JOBS]}
runs=${2:-200}
seed=${3:-1}
jobs=${4:-$(nproc)}
work=$(mktemp -d /tmp/keno-crash-XXXXXX)
dirs=$(((runs + 1) / 2))
self=$(readlink -f "$0")

start=$(date +%s%N)
results=$(seq "$seed" $((seed + dirs - 1)) |
  xargs -P "$jobs" -I{} bash "$self" --one "$drive" {} "$work" 2>&1; true)
failed=$(printf '%s\n' "$results" | grep -c '^FAIL' || true)
printf '%s\n' "$results" | grep -v '^$' | grep -v '^run ' || true
# "run W:F W:F": wallet writes before each kill, and whether the script had already ended.
stats=$(printf '%s\n' "$results" | sed -n 's/^run //p' | tr ' ' '\n' | grep -v '^$')
during=$(printf '%s\n' "$stats" | grep -c ':0$' || true)
writes=0
for w in $(printf '%s\n' "$stats" | cut -d: -f1); do writes=$((writes + w)); done
end=$(date +%s%N)
passed_dirs=$((dirs - failed))
echo "crash-safety: $((dirs * 2)) kills in $dirs data directories, seeds $seed-$((seed + dirs - 1)), $(((end - start) / 1000000)) ms"
echo "crash-safety: $during kills landed during play, after $writes wallet writes in all"
echo "crash-safety: $((passed_dirs * 2)) passed, $((failed * 2)) failed"
[ "$failed" -eq 0 ] && rm -rf "$work"
[ "$failed" -eq 0 ]
