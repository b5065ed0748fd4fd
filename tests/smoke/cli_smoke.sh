#!/usr/bin/env bash
# The command line testers use: the same arguments and seed print the same report; queued taps
# walk the menus and --state says where they ended; bad arguments and a tap whose button never
# shows exit non-zero with a message.
set -euo pipefail
zarvek=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() { "$zarvek" --headless --prefs "$out/$1.sqlite" --seed 9 --now 2026-12-23T20:00:00 --race ranking \
          --autoplay good --retry --report 2>/dev/null; }
first=$(run a)
second=$(run b)
echo "$first"
[ "$first" = "$second" ] || { echo "reports differ:"; echo "$second"; exit 1; }
echo "$first" | grep -q '"raceType":"RankingRace"'
set +e
"$zarvek" --headless --race drift > /dev/null 2> "$out/err"; code=$?
set -e
[ "$code" -eq 2 ] && grep -q -- "--race" "$out/err" || { echo "bad --race gave exit $code"; exit 1; }

game() { "$zarvek" --headless --seed 9 --now 2026-12-23T20:00:00 "$@"; }
one_json_line() {
  [ "$(printf '%s\n' "$1" | wc -l)" -eq 1 ] || { echo "not one line: $1"; exit 1; }
  if command -v python3 > /dev/null; then
    printf '%s' "$1" | python3 -c 'import json, sys; json.loads(sys.stdin.read())' || { echo "not JSON: $1"; exit 1; }
  fi
}

# A fresh store shows the first-run panel: its button takes the queued tap into the tutorial race.
state=$(game --prefs "$out/fresh.sqlite" --tap PlayTutorialRace --seconds 8 --state 2>/dev/null)
echo "$state"
one_json_line "$state"
echo "$state" | grep -q '"scene":"Miami_Drag"' || { echo "the tutorial race did not start"; exit 1; }

# The panel covers the main menu, so its buttons are not shown: exit 4 naming the tap and what is.
set +e
game --prefs "$out/covered.sqlite" --tap ShowGarage 2> "$out/err" > /dev/null; code=$?
set -e
grep -v '^\[' "$out/err" || true
[ "$code" -eq 4 ] || { echo "a covered button gave exit $code"; exit 1; }
grep -q -- "--tap ShowGarage: no such button shown within 30 s; shown: PlayTutorialRace" "$out/err" ||
  { echo "exit 4 without the message"; exit 1; }

# With the first run done (and the assistant, if the race left it up), the main menu's garage.
# No --seconds: the run ends by itself after the last tap.
career="$out/career.sqlite"
game --prefs "$career" --race firstrun --win yes --autoplay perfect > /dev/null 2>&1
if game --prefs "$career" --seconds 5 --state 2>/dev/null | grep -q '"ToGarage"'; then
  game --prefs "$career" --tap ToGarage --tap BackButton > /dev/null 2>&1
fi
state=$(game --prefs "$career" --tap ShowGarage --state 2>/dev/null)
echo "$state"
one_json_line "$state"
echo "$state" | grep -q '"menuPosition":"atGarageMenu"' || { echo "ShowGarage did not open the garage"; exit 1; }
echo "$state" | grep -q '"screens":\["GarageMenu"' || { echo "the garage is not the screen shown"; exit 1; }

echo "cli_smoke: ok"
