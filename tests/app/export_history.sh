#!/usr/bin/env bash
# The game history from outside: games played by keno-drive on a data directory come back from
# its "history" command and the HISTORY panel after a relaunch, and "keno --export-history"
# writes the same games as CSV.
#   export_history.sh DRIVE KENO WORK
set -euo pipefail
drive=$1 keno=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"
fail() { echo "FAIL: $*"; exit 1; }

{ printf 'load keno\nwait 0.6\n'; for _ in $(seq 12); do printf 'tap StartButton\nwait 8\n'; done; } > "$work/play.kdrive"
"$drive" --data-dir "$work/data" --seed 2 "$work/play.kdrive" > "$work/play.txt" 2>&1
printf 'history 2\nhistory 0\n' > "$work/read.kdrive"
"$drive" --data-dir "$work/data" "$work/read.kdrive" > "$work/read.txt" 2>&1
grep -c '^history 12 games kept$' "$work/read.txt" | grep -qx 2 || fail "history after relaunch: $(cat "$work/read.txt")"
mapfile -t lines < <(grep '^game ' "$work/read.txt")
[ "${#lines[@]}" -eq 2 ] || fail "history 2 printed ${#lines[@]} games"
[[ ${lines[0]} == "game 11 "* && ${lines[1]} == "game 12 "* ]] || fail "not the last two, oldest first: ${lines[*]}"

# The panel lists them after the relaunch, and scrolls by the driver's drag and wheel.
printf 'load keno\nwait 0.6\ntap HistoryButton\ntext HistoryRange\ndrag HistoryList 0 130\ntext HistoryRange\nwheel HistoryList 1\ntext HistoryRange\n' > "$work/panel.kdrive"
"$drive" --data-dir "$work/data" "$work/panel.kdrive" > "$work/panel.txt" 2>&1
[ "$(grep -c '^text HistoryRange' "$work/panel.txt")" -eq 3 ] &&
  grep -qx 'text HistoryRange = "1-10 of 12"' "$work/panel.txt" &&
  [ "$(sed -n 2p <(grep '^text HistoryRange' "$work/panel.txt"))" = 'text HistoryRange = "3-12 of 12"' ] &&
  [ "$(sed -n 3p <(grep '^text HistoryRange' "$work/panel.txt"))" = 'text HistoryRange = "1-10 of 12"' ] ||
  fail "panel: $(cat "$work/panel.txt")"

"$keno" --data-dir "$work/data" --export-history "$work/h.csv" 2> "$work/export.txt" || fail "export: $(cat "$work/export.txt")"
[ "$(head -n 1 "$work/h.csv")" = $'game,time,time_ticks,marks,bet,coin_cents,draw,hits,win_cents,free_game,must_win\r' ] ||
  fail "header: $(head -n 1 "$work/h.csv")"
[ "$(wc -l < "$work/h.csv")" -eq 13 ] || fail "rows: $(cat "$work/h.csv")"
# The CSV's last row and the driver's last line are the same game.
IFS=, read -r id time _ marks bet coin draw hits win _ _ < <(tail -n 1 "$work/h.csv" | tr -d '\r')
want="game $id $time marks $marks bet $bet coin ${coin}c draw $draw hits $hits win ${win}c"
[[ ${lines[1]} == "$want"* ]] || fail "csv row '$want' is not the driver's '${lines[1]}'"

! "$keno" --data-dir "$work/data" --export-history "$work/no/such/dir/h.csv" 2> "$work/bad.txt" || fail "an unwritable file exported"
grep -q 'cannot write the history' "$work/bad.txt" || fail "no reason given: $(cat "$work/bad.txt")"
rm -rf "$work"
echo "export-history: ok"
