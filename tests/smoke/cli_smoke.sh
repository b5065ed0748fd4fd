#!/usr/bin/env bash
# The command line testers use: the same arguments and seed print the same report; queued taps
# walk the menus and --state says where they ended; bad arguments, a --prefs that cannot be used,
# a store that cannot be saved to and a tap whose button never shows exit non-zero with a message.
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

# A --prefs that can hold no store exits 2 naming it, rather than playing on unsaved.
for bad in /dev/null "$out" /proc/zarvek/prefs.sqlite; do
  set +e
  game --prefs "$bad" --frames 1 > /dev/null 2> "$out/err"; code=$?
  set -e
  [ "$code" -eq 2 ] && grep -q -- "--prefs $bad: cannot be opened for writing" "$out/err" ||
    { echo "--prefs $bad gave exit $code"; cat "$out/err"; exit 1; }
done
[ ! -e /dev/null-journal ] && [ ! -e /dev/null-wal ] || { echo "a journal was made beside /dev/null"; exit 1; }

# Another program holding the store's write lock: the run plays on, and its last commit's
# failure shows in the exit code.
if command -v sqlite3 > /dev/null; then
  locked="$out/locked.sqlite"
  sqlite3 "$locked" "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);" > /dev/null
  mkfifo "$out/hold"
  sqlite3 "$locked" < "$out/hold" & holder=$!
  exec 3> "$out/hold"
  echo "BEGIN EXCLUSIVE;" >&3
  for _ in $(seq 50); do sqlite3 "$locked" "BEGIN IMMEDIATE; ROLLBACK;" 2> /dev/null || break; sleep 0.1; done
  set +e
  game --prefs "$locked" --frames 30 > /dev/null 2> "$out/err"; code=$?
  set -e
  echo "ROLLBACK;" >&3
  exec 3>&-
  wait "$holder" || true
  [ "$code" -eq 6 ] && grep -q "progress could not be saved to $locked" "$out/err" ||
    { echo "a locked store gave exit $code"; grep -v '^\[' "$out/err"; exit 1; }
else
  echo "cli_smoke: no sqlite3 program, the locked store is not tried"
fi

# Bad command lines: each ends by itself with its exit code and a message saying why. Columns:
# exit code | store (none, fresh or a copy of the career one) | data folder (shipped, or one whose
# cars.json is a folder) | text the message holds | arguments.
broken_data="$out/broken-data"
cp -r "$(dirname "$0")/../../data" "$broken_data"
rm "$broken_data/cars.json" && mkdir "$broken_data/cars.json"
bad_lines=(
  "2|none|shipped|--race needs street|--race drift"
  "1|none|broken|$broken_data/cars.json: cannot open: Is a directory|--frames 1"
  "5|fresh|shipped|the tutorial panel waits for its OK; the idle driver does not tap|--race street --autoplay idle"
  "5|career|shipped|has not ended 600 s of game time later: in scene 'Runway'|--tap Race --tap BossRace --tap PlayBossRace"
  "5|career|shipped|not back at the menus after 600 s of game time|--race boss"
)
row=0
for line in "${bad_lines[@]}"; do
  IFS='|' read -r want store data text args <<< "$line"
  row=$((row + 1))
  prefs=()
  case $store in
    fresh) prefs=(--prefs "$out/bad-$row.sqlite") ;;
    career) cp "$career" "$out/bad-$row.sqlite" && prefs=(--prefs "$out/bad-$row.sqlite") ;;
  esac
  folder=$(dirname "$0")/../../data
  [ "$data" = broken ] && folder=$broken_data
  set +e
  # shellcheck disable=SC2086  # the arguments column is split on purpose
  ZARVEK_DATA=$folder timeout 120 "$zarvek" --headless --seed 9 --now 2026-12-23T20:00:00 "${prefs[@]}" $args \
    > /dev/null 2> "$out/err"; code=$?
  set -e
  [ "$code" -eq "$want" ] && grep -qF -- "$text" "$out/err" ||
    { echo "'$args' gave exit $code, not $want with '$text':"; grep -v '^\[' "$out/err"; exit 1; }
done

echo "cli_smoke: ok"
