#!/usr/bin/env bash
# Crash safety: plays the game through keno-drive with the SQLite store and kills it (SIGKILL)
# right after one of its store writes, again and again, checking after every kill that the next
# launch opens the store as it is and finds the wallet the game last wrote and the game history
# that went with it, and that every pack the store was paid for is paid into the wallet exactly
# once across the launches.
# The kill point is deterministic: each script is first played on a copy of the data directory
# to count its store writes (KENO_KILL_AFTER_WRITES=0 traces them as "store write K: ..."), then
# played again with the kill after write N, N drawn from the writes made before the script ends.
# So every kill lands during play, and a seed replays exactly. The game logs "wallet: writing
# gameCoins V" before each wallet write, "Store (desktop): paid T" before the store records a
# payment, "IAPManager: paying T" just before the wallet write that pays it, and "history:
# recording a game" (", wallet paid" when the wallet write before it paid the game) as it
# records a finished game (--log-stderr).
#
#   crash_safety.sh DRIVE [RUNS] [SEED] [JOBS]
#     RUNS  kills in all (default 200), two per data directory
#     SEED  seed of the scripts and kill points (default 1); a failure prints the run's seed,
#           and "crash_safety.sh DRIVE 2 SEED 1" replays that data directory's two kills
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

  # The wallet a launch left in its store: the value logged before the last gameCoins write
  # that reached the store; $2 when the launch wrote none.
  stored_wallet() {
    awk -v before="$2" '
      /^wallet: writing gameCoins / { pending = $4 }
      /^store write [0-9]+: settings\.db gameCoins$/ { stored = pending; n++ }
      END { print (n ? stored : before) }' "$1"
  }

  # Traced writes before the script's last line ("scene = ..."), from output merged in order.
  writes_in_play() {
    awk '/^scene = / { end = n } /^store write [0-9]+: / { n++ } END { print end + 0 }' "$1"
  }

  same_store='s/sandbox-[0-9a-f]*-/sandbox-S-/'
  last="<absent>"  # the verified wallet before this launch
  history=0  # the verified number of games in the history before this launch
  summary=""
  launches=()  # logs of the launches on the data directory, in order
  for cycle in 1 2; do
    make_script > "$dir/play-$cycle.kdrive"
    # The same script from the same state, to count the writes it makes during play.
    rm -rf "$dir/dry"
    cp -a "$dir/data" "$dir/dry"
    KENO_KILL_AFTER_WRITES=0 "$drive" --data-dir "$dir/dry" --seed "$seed" --log-stderr "$dir/play-$cycle.kdrive" \
      > "$dir/dry-$cycle.txt" 2>&1
    total=$(writes_in_play "$dir/dry-$cycle.txt")
    if [ "$total" -lt 1 ]; then
      echo "FAIL seed $seed cycle $cycle: the script made no store writes during play"
      exit 1
    fi
    at=$((RANDOM % total + 1))
    # The store's transaction identifiers are its own (random series): compared without it.
    target=$(grep '^store write ' "$dir/dry-$cycle.txt" | sed -n "${at}p" | sed "$same_store")

    KENO_KILL_AFTER_WRITES=$at "$drive" --data-dir "$dir/data" --seed "$seed" --log-stderr "$dir/play-$cycle.kdrive" \
      > "$dir/out-$cycle.txt" 2> "$dir/log-$cycle.txt" &
    wait $! 2>/dev/null  # no "Killed" notice
    rc=$?
    launches+=("$dir/log-$cycle.txt")
    reached=$(grep '^store write ' "$dir/log-$cycle.txt" | tail -n 1 | sed "$same_store")
    if [ "$rc" -ne 137 ] || [ "$reached" != "$target" ]; then
      echo "FAIL seed $seed cycle $cycle: not killed at write $at of $total ($target): exit $rc after '$reached'"
      echo "  kept in $dir"
      exit 1
    fi
    mapfile -t values < <(sed -n 's/^wallet: writing gameCoins //p' "$dir/log-$cycle.txt")
    n=${#values[@]}
    want=$(stored_wallet "$dir/log-$cycle.txt" "$last")

    # Every game the launch recorded is in the history exactly when its batch reached the store,
    # and a game that paid the wallet is there exactly when that payout is.
    games=$(awk '
      /^wallet: writing gameCoins / { wallet = NR }
      /^history: recording a game/ { g++; at[g] = NR; paidAt[g] = /wallet paid/ ? wallet : 0 }
      /^store write [0-9]+: / { last = NR }
      /^store write [0-9]+: settings\.db gameCoins$/ { lastWallet = NR }
      END {
        for (i = 1; i <= g; i++) {
          kept = last > at[i]
          if (paidAt[i] && (lastWallet > paidAt[i]) != kept) { print "split " i; exit }
          n += kept
        }
        print n + 0
      }' "$dir/log-$cycle.txt")
    if [ "${games#split }" != "$games" ]; then
      echo "FAIL seed $seed cycle $cycle (killed after write $at: ${target#store write }): game ${games#split } of the launch and its payout were not stored together"
      echo "  kept in $dir"
      exit 1
    fi
    want_history=$((history + games > 10000 ? 10000 : history + games))

    printf 'pref gameCoins\nhistory 0\n' > "$dir/check.kdrive"
    KENO_KILL_AFTER_WRITES=0 "$drive" --data-dir "$dir/data" --log-stderr "$dir/check.kdrive" \
      > "$dir/check-$cycle.txt" 2> "$dir/checklog-$cycle.txt"
    launches+=("$dir/checklog-$cycle.txt")
    got=$(sed -n 's/^pref gameCoins = //p' "$dir/check-$cycle.txt")
    if grep -qE "not a usable settings file|cannot be opened|cannot be created|had no database|not be kept" "$dir/checklog-$cycle.txt"; then
      echo "FAIL seed $seed cycle $cycle (killed after write $at: ${target#store write }): the store did not open as it was:"
      sed 's/^/  /' "$dir/checklog-$cycle.txt"
      exit 1
    fi
    if [ "$got" != "$want" ]; then
      echo "FAIL seed $seed cycle $cycle (killed after write $at: ${target#store write }): wallet $got, last written $want"
      echo "  kept in $dir"
      exit 1
    fi
    got_history=$(sed -n 's/^history \([0-9]*\) games* kept$/\1/p' "$dir/check-$cycle.txt")
    if [ "$got_history" != "$want_history" ]; then
      echo "FAIL seed $seed cycle $cycle (killed after write $at: ${target#store write }): $got_history games in the history, $want_history stored with the wallet"
      echo "  kept in $dir"
      exit 1
    fi
    history=$got_history
    last=$got
    finished=0
    grep -q '^scene = ' "$dir/out-$cycle.txt" && finished=1
    summary+=" $n:$finished"
  done

  # A last launch lets the store deliver what it still holds; then every pack the store was paid
  # for must have been paid into the wallet exactly once, in whichever launch.
  printf 'load splash\nframes 3\npurchase unfinished\n' > "$dir/deliver.kdrive"
  KENO_KILL_AFTER_WRITES=0 "$drive" --data-dir "$dir/data" --log-stderr "$dir/deliver.kdrive" \
    > "$dir/deliver.txt" 2> "$dir/deliverlog.txt"
  launches+=("$dir/deliverlog.txt")
  if ! grep -q '^unfinished = 0$' "$dir/deliver.txt"; then
    echo "FAIL seed $seed: the store still holds paid purchases after delivering them:"
    sed 's/^/  /' "$dir/deliver.txt"
    echo "  kept in $dir"
    exit 1
  fi
  ledger=$(awk '
    FNR == 1 { paying = "" }  # a launch killed before the wallet write paid nothing
    /^Store \(desktop\): paid / { bought[$4]++; order[++k] = $4 }
    /^IAPManager: paying / { paying = $3 }
    /^store write [0-9]+: settings\.db gameCoins$/ { if (paying != "") { paid[paying]++; order[++k] = paying }; paying = "" }
    END {
      for (i = 1; i <= k; i++) {
        t = order[i]
        if (seen[t]++) continue
        if (bought[t] != 1 || paid[t] != 1) printf "bad %s: the store was paid %d time(s), the wallet %d\n", t, bought[t], paid[t]
      }
      n = 0
      for (t in bought) n++
      printf "packs %d\n", n
    }' "${launches[@]}")
  if printf '%s\n' "$ledger" | grep -q '^bad '; then
    echo "FAIL seed $seed: a pack was not paid exactly once:"
    printf '%s\n' "$ledger" | sed -n 's/^bad /  /p'
    echo "  kept in $dir"
    exit 1
  fi
  summary+=" packs:$(printf '%s\n' "$ledger" | sed -n 's/^packs //p')"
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
# "run W:F W:F packs:P": wallet writes before each kill, whether the script had already ended,
# and the packs bought on the data directory.
tokens=$(printf '%s\n' "$results" | sed -n 's/^run //p' | tr ' ' '\n' | grep -v '^$')
stats=$(printf '%s\n' "$tokens" | grep -E '^[0-9]+:[01]$')
during=$(printf '%s\n' "$stats" | grep -c ':0$' || true)
writes=0
for w in $(printf '%s\n' "$stats" | cut -d: -f1); do writes=$((writes + w)); done
packs=0
for p in $(printf '%s\n' "$tokens" | sed -n 's/^packs://p'); do packs=$((packs + p)); done
end=$(date +%s%N)
passed_dirs=$((dirs - failed))
echo "crash-safety: $((dirs * 2)) kills in $dirs data directories, seeds $seed-$((seed + dirs - 1)), $(((end - start) / 1000000)) ms"
echo "crash-safety: $during kills landed during play, after $writes wallet writes in all"
echo "crash-safety: $packs packs bought, each checked to be paid exactly once"
echo "crash-safety: $((passed_dirs * 2)) passed, $((failed * 2)) failed"
[ "$failed" -eq 0 ] && rm -rf "$work"
[ "$failed" -eq 0 ]
