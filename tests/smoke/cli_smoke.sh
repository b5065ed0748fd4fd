#!/usr/bin/env bash
# The command line testers use: the same arguments and seed print the same report; bad
# arguments exit non-zero with a message.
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
echo "cli_smoke: ok"
