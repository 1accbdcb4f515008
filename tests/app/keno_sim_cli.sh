#!/usr/bin/env bash
# keno-sim from outside. Usage: keno_sim_cli.sh KENO_SIM CASE WORK_DIR
set -u
sim=$1 case=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# expect_refusal WHAT RC MESSAGE ARGS...: exits with RC, says MESSAGE on stderr, prints nothing.
expect_refusal() {
  local what=$1 rc=$2 message=$3
  shift 3
  "$sim" "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$rc" ] || fail "$what: exit $got, wanted $rc"
  grep -qF -- "$message" err.txt || fail "$what: stderr lacks '$message': $(cat err.txt)"
  [ -s out.txt ] && fail "$what: printed results: $(head -c 300 out.txt)"
  return 0
}

quick=(--marks 8 --games 20000 --threads 2)

case $case in
seed)
  for bad in 1.5 2.0 -1 +1 1e3 10M 0x10 18446744073709551616 ""; do
    expect_refusal "--seed '$bad'" 2 "--seed needs a whole number from 0 to 18446744073709551615" \
      "${quick[@]}" --seed "$bad"
  done
  # Seeds past 2^53 are read exactly: neighbours play different games and echo as given.
  "$sim" "${quick[@]}" --json --seed 9007199254740993 >a.json || fail "seed ...993 refused"
  "$sim" "${quick[@]}" --json --seed 9007199254740992 >b.json || fail "seed ...992 refused"
  grep -q '"seed": 9007199254740993,' a.json || fail "seed not echoed exactly: $(head -2 a.json)"
  grep '"totalReturn"' a.json >a.ret
  grep '"totalReturn"' b.json >b.ret
  cmp -s a.ret b.ret && fail "seeds 9007199254740993 and ...992 played the same games"
  "$sim" "${quick[@]}" --json --seed 18446744073709551615 >c.json || fail "largest seed refused"
  grep -q '"seed": 18446744073709551615,' c.json || fail "largest seed not echoed"
  ;;
chart)
  expect_refusal "--chart x.png" 2 "--chart writes SVG; give it a file name ending in .svg" \
    "${quick[@]}" --chart x.png
  [ -e x.png ] && fail "x.png was written"
  "$sim" "${quick[@]}" --chart x.svg >/dev/null || fail "--chart x.svg failed"
  head -c 4 x.svg | grep -q '<svg' || fail "x.svg is not SVG"
  ;;
one_visit)
  # 100 paid games are one visit: one sample, no spread, so no standard error.
  "$sim" --marks 8 --games 100 >text.txt || fail "one visit failed"
  grep -Eq '^ +8 .* \(unknown\) ' text.txt || fail "text shows a standard error: $(sed -n 2p text.txt)"
  "$sim" --marks 8 --games 100 --json >one.json
  grep -q '"standardError": null,' one.json || fail "JSON standard error: $(grep -o '"standardError": [^,]*' one.json)"
  "$sim" --marks 8 --games 100 --csv >one.csv
  [ "$(sed -n 2p one.csv | awk -F'",' '{print $2}' | cut -d, -f3)" = "" ] || fail "CSV standard error: $(sed -n 2p one.csv)"
  # Two visits or more do have one.
  "$sim" --marks 8 --games 1000 --json >ten.json
  grep -Eq '"standardError": 0\.[0-9]{6},' ten.json || fail "ten visits: $(grep -o '"standardError": [^,]*' ten.json)"
  ;;
paytable)
  base='{"hits":"2,3","win":"1,5"}'
  nine() {  # nine entries with entry $1 replaced by $2
    local s='{"data":[' i
    for i in 0 1 2 3 4 5 6 7 8; do
      [ "$i" -gt 0 ] && s+=','
      if [ "$i" -eq "$1" ]; then s+=$2; else s+=$base; fi
    done
    echo "$s]}"
  }
  nine 1 '{"hits":"2,3","win":"1,-5"}' >negative.json
  nine 6 '{"hits":"4,-5","win":"1,7"}' >signed.json
  nine 8 '{"hits":"4,10","win":"1,2147483647"}' >huge.json
  nine 8 '{"hits":"4,10","win":"1,214748364"}' >largest.json
  expect_refusal "negative pay" 1 \
    'negative.json: entry 1 (3 marks) "win" item 1 "-5" is a negative pay' --paytable negative.json
  expect_refusal "signed hit" 1 \
    'signed.json: entry 6 (8 marks) "hits" item 1 "-5" has a sign' --paytable signed.json
  expect_refusal "huge pay" 1 \
    'huge.json: entry 8 (10 marks) "win" item 1 "2147483647" is more than the largest pay, 214748364' \
    --paytable huge.json
  "$sim" --paytable largest.json --marks 10 --games 20000 --bet 10 --json >largest.out 2>err.txt ||
    fail "the largest pay was refused: $(cat err.txt)"
  grep -Eq '"largestWin": [0-9]+,' largest.out || fail "largest win: $(grep -o '"largestWin": [^,]*' largest.out)"
  ;;
exact)
  # The table, the visit table with a row per counter, the chart, and the plain game when both
  # rules are off; the long run only when computed.
  "$sim" --exact --visit inf >table.txt || fail "--exact failed"
  [ "$(grep -Ec '^ +([2-9]|10)  5-8 ' table.txt)" -eq 9 ] || fail "--exact rows: $(cat table.txt)"
  grep -q 'in the long run' table.txt || fail "--exact --visit inf does not say so: $(head -1 table.txt)"
  "$sim" --exact --marks 3,8 --visits 1,20,inf --by-counter >visits.txt || fail "--visits failed"
  [ "$(grep -Ec '^ +(3|8)  (5-8|5|6|7|8) +[0-9]+\.[0-9]{3} +[0-9]+\.[0-9]{3} +[0-9]+\.[0-9]{3}$' visits.txt)" -eq 10 ] ||
    fail "--visits rows: $(cat visits.txt)"
  "$sim" --exact --visits 1,5,10,20,50,100,inf --chart v.svg >/dev/null || fail "--visits --chart failed"
  grep -c '<polyline' v.svg | grep -qx 9 || fail "v.svg does not draw nine mark counts"
  "$sim" --exact --visit inf --no-must-win --no-free-games --csv >plain.csv || fail "rules off failed"
  awk -F, 'NR > 1 && $5 != $6 { print; bad = 1 } END { exit bad }' plain.csv >diff.txt ||
    fail "rules off, the total is not the plain return: $(cat diff.txt)"
  expect_refusal "--visit inf, played" 2 "--visit inf needs --exact" --visit inf
  expect_refusal "--visits, played" 2 "--visits needs --exact" --visits 1,5
  expect_refusal "--visits 0" 2 "--visits needs visit lengths of 1 or more, or inf" --exact --visits 0,5
  ;;
progress)
  # The bar goes to a terminal only; under a pseudo-terminal of 40 and of 200 columns no
  # line may reach the last column (it would wrap and scroll).
  command -v script >/dev/null || { echo "no script(1): skipped"; exit 0; }
  for cols in 40 200 12; do
    script -qec "stty cols $cols rows 24; unset COLUMNS; '$sim' --marks 2-10 --games 300000 --threads 2 >/dev/null" \
      /dev/null </dev/null >tty.$cols 2>&1 || fail "$cols columns: keno-sim failed"
    tr '\r' '\n' <tty.$cols | awk -v room=$((cols - 1)) -v c=$cols '
      length($0) > room { print "FAIL: " c " columns: " length($0) " wide: " $0; bad = 1 }
      /%/ { seen = 1 }
      END { if (!seen) print "FAIL: " c " columns: no progress shown"; exit bad || !seen }' ||
      fails=$((fails + 1))
  done
  grep -q '\[########################################\] 100.0%' tty.200 || fail "200 columns: no full 40-wide bar"
  ;;
*)
  fail "unknown case $case"
  ;;
esac
[ "$fails" -eq 0 ] && echo "keno-sim $case: ok"
exit $((fails > 0))
