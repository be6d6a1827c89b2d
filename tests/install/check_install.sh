#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree with tools of its own kind:
# exactly the expected files, a valid desktop entry, metainfo and MIME package, icons that are
# the pixel-art originals scaled by whole factors, and a manual page that renders cleanly.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"

fail() { echo "install: $*" >&2; exit 1; }

id=net.tessary.painter
expected=$(cat <<LIST
bin/tessary-painter
share/applications/$id.desktop
share/doc/tessary-painter/changelog.gz
share/doc/tessary-painter/copyright
$(for s in 16 32 48 64 128 256; do echo "share/icons/hicolor/${s}x${s}/apps/$id.png"; done)
share/man/man1/tessary-painter.1.gz
share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml
share/tessary-painter/samples/landscape.atr
share/tessary-painter/samples/rainbow.tsy
LIST
)
actual=$(find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$actual" = "$(echo "$expected" | LC_ALL=C sort)" ] ||
  fail "installed tree differs: $(diff <(echo "$expected" | LC_ALL=C sort) <(echo "$actual") || true)"

desktop-file-validate "share/applications/$id.desktop" || fail "desktop entry"
grep -qx "StartupWMClass=tessary-painter" "share/applications/$id.desktop" || fail "window class"
appstreamcli validate --no-net --pedantic "share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net --pedantic "share/metainfo/$id.metainfo.xml")"

# The MIME package as the desktop reads it: its globs and comments land in the database.
xmllint --noout "share/mime/packages/$id.xml" || fail "MIME package"
complaints=$(XDG_DATA_DIRS="$prefix/share" update-mime-database share/mime 2>&1)
[ -z "$complaints" ] || fail "update-mime-database: $complaints"
grep -qx "50:application/x-tessary-tsy:\*.tsy" share/mime/globs2 || fail "no *.tsy glob"
grep -qx "50:application/x-zx-attributes:\*.atr" share/mime/globs2 || fail "no *.atr glob"
grep -q "Tessary indexed picture" share/mime/application/x-tessary-tsy.xml || fail "tsy comment"

# Each size is a whole multiple of an original, nearest neighbour: scaling the original by
# the same factor with ImageMagick's pixel replication gives the same pixels.
icons=share/icons/hicolor
for s in 16 32 48 64 128 256; do
  pngcheck -q "$icons/${s}x${s}/apps/$id.png" >/dev/null || fail "pngcheck ${s}x${s}"
  [ "$(identify -format '%wx%h' "$icons/${s}x${s}/apps/$id.png")" = "${s}x${s}" ] || fail "size $s"
done
for pair in 48:16 64:32 128:32 256:32; do
  size=${pair%%:*} from=${pair##*:}
  convert "$icons/${from}x${from}/apps/$id.png" -filter point -resize "${size}x${size}" /tmp/expected-$$.png
  differing=$(compare -metric AE "$icons/${size}x${size}/apps/$id.png" /tmp/expected-$$.png null: 2>&1 || true)
  rm -f /tmp/expected-$$.png
  [ "$differing" = "0" ] || fail "icon $size is not the $from original scaled by whole pixels ($differing)"
done

warnings=$(zcat share/man/man1/tessary-painter.1.gz | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"
echo "install: ok"
