#!/bin/sh
# Finds seeds for a demo script: runs it through keno-drive with seeds 1..MAX and prints every
# seed whose output has no errors or notes and matches every extended regular expression given.
# A change to how the game draws random numbers moves the outcomes of every seed; then pick a
# new seed with this, put it in the script's "# seed:" line, and rewrite the .expect file with
#   keno-drive --seed N SCRIPT > SCRIPT-without-.kdrive.expect   (then trim it to the key lines)
# usage: find-seed.sh KENO_DRIVE SCRIPT MAX PATTERN...
# e.g.   find-seed.sh build/src/app/drive/keno-drive scripts/demo/freegames.kdrive 200 \
#          '"2X Rewards"' 'spinActivetext = "Free Spins: 1"' 'active AlertBox = true'
set -eu
drive=$1 script=$2 max=$3
shift 3
seed=1
while [ "$seed" -le "$max" ]; do
  out=$("$drive" --seed "$seed" "$script" 2>&1 || true)
  ok=1
  if printf '%s\n' "$out" | grep -q -E '^(error|note):'; then ok=0; fi
  for pattern in "$@"; do
    if ! printf '%s\n' "$out" | grep -q -E -- "$pattern"; then ok=0; break; fi
  done
  if [ "$ok" = 1 ]; then echo "$seed"; fi
  seed=$((seed + 1))
done
