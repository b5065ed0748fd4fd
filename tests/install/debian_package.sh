#!/usr/bin/env bash
# The Debian package: it builds, lists the program, its data and fonts, the desktop entry, the
# icons and the metainfo under /usr, and depends on the shared libraries the program links.
set -euo pipefail
build=$1
id=io.github.zarvek.DragRacing
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/files"
for f in ./usr/bin/zarvek ./usr/lib/zarvek/zarvek-window.so ./usr/share/zarvek/data/cars.json ./usr/share/zarvek/data/texts.json \
         ./usr/share/zarvek/fonts/DejaVuSans.ttf ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/{48x48,64x64,128x128,256x256,512x512}/apps/$id.png; do
  grep -qxF "$f" "$work/files" || { echo "not in the package: $f"; cat "$work/files"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libsdl2 libsqlite3; do
  echo "$depends" | grep -q "$lib" || { echo "Depends lacks $lib"; exit 1; }
done
