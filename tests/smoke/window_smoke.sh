#!/usr/bin/env bash
# The real window under Xvfb: a race with the perfect autoplay driver, screenshots at the
# countdown, mid-race and at the summary, each checked to be neither blank nor like another.
set -euo pipefail
zarvek=$1
check=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The game keeps its sounds in the user's cache; a test keeps them in its own folder.
export XDG_CACHE_HOME="$out/cache"
"$(dirname "$0")/../support/with-xvfb" 1280x720x24 240 \
  "$zarvek" --prefs "$out/prefs.sqlite" --seed 4 --window 960x540 --race street --win yes --autoplay perfect \
  --screenshot "$out/countdown.png" --at 11.5 --screenshot "$out/race.png" --at 19 \
  --screenshot "$out/summary.png" --at 33 --report > "$out/report.json"
grep -q '"won":true' "$out/report.json"
"$check" "$out/countdown.png" "$out/race.png" "$out/summary.png"
