#!/usr/bin/env bash
# The data directory from outside: a second copy on a directory in use is turned away (the driver
# with an "error:" line, the game with a message and a non-zero status, before any window), an
# empty --data-dir writes nothing, and what the game makes there is the player's only.
#   data_dir.sh DRIVE [GAME]
set -uo pipefail
drive=$1 game=${2:-}
work=$(mktemp -d /tmp/keno-datadir-XXXXXX)
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# A first copy holds the directory while its script waits on a pipe.
mkfifo "$work/hold"
"$drive" --data-dir "$work/data" < "$work/hold" > "$work/first.txt" 2>&1 &
holder=$!
exec 3> "$work/hold"
echo "setpref float gameCoins 31.5" >&3
for _ in $(seq 1 100); do [ -s "$work/data/lock" ] && break; sleep 0.05; done

printf 'setpref float gameCoins 1\npref gameCoins\n' > "$work/second.kdrive"
out=$("$drive" --data-dir "$work/data" "$work/second.kdrive" 2>&1); rc=$?
[ "$rc" -ne 0 ] || fail "a second driver on a directory in use exits 0"
grep -q '^error: .*in use by another copy' <<<"$out" || fail "a second driver says: $out"
grep -q '^pref' <<<"$out" && fail "a second driver ran its script: $out"

if [ -n "$game" ]; then
  err=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" --data-dir "$work/data" --mute 2>&1 >/dev/null)
  rc=$?
  [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "a second game on a directory in use: status $rc"
  grep -q 'in use by another copy' <<<"$err" || fail "a second game says: $err"
fi

echo "pref gameCoins" >&3
exec 3>&-
wait "$holder"
holder=
grep -q '^pref gameCoins = 31.5$' "$work/first.txt" || fail "the first copy was disturbed: $(cat "$work/first.txt")"
out=$(printf 'pref gameCoins\n' | "$drive" --data-dir "$work/data" 2>&1)
[ "$out" = "pref gameCoins = 31.5" ] || fail "once the first copy is gone the next one runs: $out"

# Made for the player only, as the XDG rules ask.
mode() { stat -c '%a' "$1"; }
(umask 022; printf 'setpref int defaultCoins 4\n' | "$drive" --data-dir "$work/new/keno" >/dev/null 2>&1)
for d in "$work/new" "$work/new/keno"; do [ "$(mode "$d")" = 700 ] || fail "$d is made $(mode "$d")"; done
for f in "$work/new/keno/settings.db" "$work/new/keno/purchases.db" "$work/new/keno/lock"; do
  [ "$(mode "$f")" = 600 ] || fail "$f is made $(mode "$f")"
done

# An empty --data-dir names no directory: nothing is written, the player's own save included.
mkdir -p "$work/home"
out=$(printf 'setpref float gameCoins 2\npref gameCoins\n' |
  HOME="$work/home" XDG_DATA_HOME= "$drive" --data-dir "" 2>&1)
[ "$out" = "pref gameCoins = 2" ] || fail "an empty --data-dir: $out"
[ -z "$(ls -A "$work/home")" ] || fail "an empty --data-dir wrote $(cd "$work/home" && find . -type f)"

[ "$fails" -eq 0 ] && echo "data-dir: all checks passed"
exit "$fails"
