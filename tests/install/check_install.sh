#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree with tools of its own kind:
# exactly the expected files, a valid desktop entry, metainfo and MIME package, icons that are
# the pixel-art originals scaled by whole factors, and a manual page that renders cleanly.
# A plain install then refreshes the desktop's caches, and an uninstall takes every file away.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
install=$source_dir/scripts/install.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Staged as for a package: exactly the program's files, no caches.
prefix=$work/stage
DESTDIR=$prefix "$install" install "$build" / >/dev/null
cd "$prefix"

fail() { echo "install: $*" >&2; exit 1; }

id=net.tessary.painter
expected=$(cat <<LIST
bin/tessary-convert
bin/tessary-painter
share/applications/$id.desktop
share/doc/tessary-painter/changelog.gz
share/doc/tessary-painter/copyright
share/doc/tessary-painter/guide.md
$(cd "$source_dir/docs" && find pictures -type f -printf 'share/doc/tessary-painter/%p\n')
$(for s in 16 32 48 64 128 256; do echo "share/icons/hicolor/${s}x${s}/apps/$id.png"; done)
share/man/man1/tessary-convert.1.gz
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
grep -qx "Exec=/bin/tessary-painter" "share/applications/$id.desktop" || fail "the launcher's command"
# The file types the metainfo tells software centres the program opens are the launcher's too.
for type in $(grep -o '<mediatype>[^<]*' "share/metainfo/$id.metainfo.xml" | cut -d'>' -f2); do
  grep -q "^MimeType=.*$type;" "share/applications/$id.desktop" ||
    fail "the metainfo offers $type, the launcher opens no such file"
done
grep -qx "StartupWMClass=tessary-painter" "share/applications/$id.desktop" || fail "window class"
appstreamcli validate --no-net --pedantic "share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net --pedantic "share/metainfo/$id.metainfo.xml")"

# The MIME package as the desktop reads it: its globs and comments land in the database.
xmllint --noout "share/mime/packages/$id.xml" || fail "MIME package"
complaints=$(XDG_DATA_DIRS="$prefix/share" update-mime-database share/mime 2>&1)
[ -z "$complaints" ] || fail "update-mime-database: $complaints"
grep -qx "50:application/x-tessary-tsy:\*.tsy" share/mime/globs2 || fail "no *.tsy glob"
grep -qx "50:application/x-zx-attributes:\*.atr" share/mime/globs2 || fail "no *.atr glob"
grep -qx "30:image/x-zx-spectrum-screen:\*.scr" share/mime/globs2 || fail "no weak *.scr glob"
grep -q "Tessary indexed picture" share/mime/application/x-tessary-tsy.xml || fail "tsy comment"
grep -q "ZX Spectrum screen" share/mime/image/x-zx-spectrum-screen.xml || fail "scr comment"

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

for program in tessary-painter tessary-convert; do
  page=share/man/man1/$program.1.gz
  warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "manual page of $program: $warnings"
  zcat "$page" | grep -q "^\.SH SEE ALSO" || fail "manual page of $program: no SEE ALSO"
done

# The installed converter runs on its own and converts an installed sample.
converted=$work/rainbow.png
bin/tessary-convert share/tessary-painter/samples/rainbow.tsy "$converted" ||
  fail "the installed converter failed"
pngcheck -q "$converted" >/dev/null || fail "the installed converter's picture"
rm -f "$converted"

# The guide is read where the program is installed, without its source: it names no build
# folder and no make target but install, the other way to have the program.
guide=share/doc/tessary-painter/guide.md
! grep -q 'build-[a-z]*/' "$guide" || fail "the guide names a build folder"
steps=$(grep -o '`make [a-z]*' "$guide" | grep -vx '`make install' || true)
[ -z "$steps" ] || fail "the guide names build steps: $steps"

# Installed for use: the file types, launchers and icons are known at once. Uninstalled from a
# prefix the install made, nothing of it stays, caches and folders included, and nothing above
# it goes.
live=$work/parent/live
mkdir "$work/parent"
"$install" install "$build" "$live" >/dev/null 2>&1  # its folder is on no search path
grep -qx "50:application/x-tessary-tsy:\*.tsy" "$live/share/mime/globs2" || fail "MIME cache not refreshed"
[ -f "$live/share/applications/mimeinfo.cache" ] || fail "desktop cache not refreshed"
if command -v gtk-update-icon-cache >/dev/null; then
  [ -f "$live/share/icons/hicolor/icon-theme.cache" ] || fail "icon cache not refreshed"
fi
"$install" uninstall "$build" "$live" >/dev/null 2>&1
[ ! -e "$live" ] || fail "left after uninstall: $(cd "$live" && find . -mindepth 1 -printf '%P ')"
[ -d "$work/parent" ] || fail "uninstall removed the folder the prefix was made in"

# A prefix where another program already is: its files stay as they were, and the caches,
# refreshed, know its file type and launcher but no longer ours.
shared=$work/shared
mkdir -p "$shared/share/mime/packages" "$shared/share/applications"
cat > "$shared/share/mime/packages/other.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other"><comment>Other</comment><glob pattern="*.oth"/></mime-type>
</mime-info>
XML
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other %%f\nMimeType=application/x-other;\n' \
  > "$shared/share/applications/other.desktop"
update-mime-database "$shared/share/mime"
update-desktop-database -q "$shared/share/applications"
# Every file, folder and link under a folder.
listing() { (cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort); }
before=$(listing "$shared")
"$install" install "$build" "$shared" >/dev/null 2>&1
"$install" uninstall "$build" "$shared" >/dev/null 2>&1
[ "$(listing "$shared")" = "$before" ] ||
  fail "a shared prefix changed: $(diff <(echo "$before") <(listing "$shared") || true)"
grep -q "application/x-other" "$shared/share/mime/globs2" || fail "the other file type is gone"
! grep -q "tessary" "$shared/share/mime/globs2" || fail "MIME cache still knows the file types"
grep -q "other.desktop" "$shared/share/applications/mimeinfo.cache" || fail "the other launcher is gone"
! grep -q "tessary" "$shared/share/applications/mimeinfo.cache" || fail "desktop cache still knows us"

# A prefix laid out as a fresh system's /usr/local, its folders empty: they were there before
# the install and stay after the uninstall.
fresh=$work/fresh
mkdir -p "$fresh"/{bin,etc,games,include,lib,sbin,share/man,src}
ln -s share/man "$fresh/man"
before=$(listing "$fresh")
"$install" install "$build" "$fresh" >/dev/null 2>&1
"$install" uninstall "$build" "$fresh" >/dev/null 2>&1
[ "$(listing "$fresh")" = "$before" ] ||
  fail "folders the install found went: $(diff <(echo "$before") <(listing "$fresh") || true)"

# Installed twice, as after a rebuild: the prefix and the folders the first install made go.
again="$work/parent/again, with a space"
"$install" install "$build" "$again" >/dev/null 2>&1
"$install" install "$build" "$again" >/dev/null 2>&1
"$install" uninstall "$build" "$again" >/dev/null 2>&1
[ ! -e "$again" ] || fail "a reinstalled prefix stays after uninstall"

# The launcher starts the program where it was installed, though that folder is not yet on
# the session's search path (~/.local/bin made by this very install): the desktop lists it, in
# a home folder whose name has a space too.
home="$work/home dir"
home_prefix=$home/.local
"$install" install "$build" "$home_prefix" >/dev/null 2>&1
launcher=$home_prefix/share/applications/$id.desktop
grep -qxF "Exec=\"$home_prefix/bin/tessary-painter\"" "$launcher" ||
  fail "the launcher's command: $(grep '^Exec=' "$launcher")"
desktop-file-validate "$launcher" || fail "the launcher in $home_prefix"
listed=$(env -i HOME="$home" XDG_DATA_HOME="$home_prefix/share" XDG_DATA_DIRS=/usr/share \
  PATH=/usr/bin:/bin /usr/bin/python3 -c "
import gi; gi.require_version('Gio', '2.0'); from gi.repository import Gio
print(' '.join(a.get_id() for a in Gio.AppInfo.get_all()))")
"$install" uninstall "$build" "$home_prefix" >/dev/null 2>&1
[[ " $listed " == *" $id.desktop "* ]] || fail "the desktop does not list the launcher of $home_prefix"
# A path with a per cent sign, which desktops cannot find a program by: the program's name.
percent="$work/100%/.local"
"$install" install "$build" "$percent" >/dev/null 2>&1
grep -qx "Exec=tessary-painter" "$percent/share/applications/$id.desktop" ||
  fail "the launcher's command in $percent: $(grep '^Exec=' "$percent/share/applications/$id.desktop")"
desktop-file-validate "$percent/share/applications/$id.desktop" || fail "the launcher in $percent"
"$install" uninstall "$build" "$percent" >/dev/null 2>&1

echo "install: ok"
