#!/usr/bin/env bash
# An installed copy in a temporary prefix: every file a desktop needs is there, the desktop entry
# and the metainfo pass the desktop's own validators, and the program plays a headless race from
# another working directory on the data it was installed with, and opens its window with the
# installed window module.
set -euo pipefail
build=$1
xvfb=$(cd "$(dirname "$0")/../support" && pwd)/with-xvfb
id=io.github.zarvek.DragRacing
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }

for f in bin/zarvek lib/zarvek/zarvek-window.so share/zarvek/data/cars.json share/zarvek/fonts/DejaVuSans.ttf share/zarvek/fonts/DejaVuSans-Bold.ttf \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -s "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
for size in 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
    { echo "icon $size: $(file -b "$png" 2>&1)"; exit 1; }
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
race() { env -u ZARVEK_DATA "$prefix/bin/zarvek" --headless --seed 5 --prefs "$work/$1.sqlite" --race street \
           --autoplay perfect --win yes --report 2> "$work/err"; }
report=$(race first) || { cat "$work/err"; exit 1; }
echo "$report"
echo "$report" | grep -q '"raceType":"StreetRace"' || { echo "no street race report"; exit 1; }

# The window comes from the installed module; without it the program says where it looked.
# (Under LeakSanitizer the window's run leaves out leak checks: SDL's D-Bus helpers leak at exit.)
if command -v Xvfb > /dev/null; then
  env -u ZARVEK_DATA XDG_CACHE_HOME="$work/cache" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$xvfb" 640x360x24 180 "$prefix/bin/zarvek" \
    --prefs "$work/window.sqlite" --window 320x180 --frames 2 2> "$work/err" || { cat "$work/err"; exit 1; }
fi
rm "$prefix/lib/zarvek/zarvek-window.so"
if env -u ZARVEK_DATA "$prefix/bin/zarvek" --prefs "$work/nowindow.sqlite" --window 320x180 --frames 1 2> "$work/err"; then
  echo "opened a window without its module"; exit 1
fi
grep -q "no window module (looked for .*$prefix/lib/zarvek/zarvek-window.so)" "$work/err" ||
  { echo "the failure does not name the module's place:"; cat "$work/err"; exit 1; }

# Its data is its own: with the installed catalogue gone it stops, naming that file.
rm "$prefix/share/zarvek/data/cars.json"
if race second > /dev/null; then echo "ran without its installed cars.json"; exit 1; fi
grep -q "$prefix/share/zarvek/data/cars.json" "$work/err" || { echo "the failure does not name the installed file:"; cat "$work/err"; exit 1; }
