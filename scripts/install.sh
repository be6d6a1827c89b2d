#!/usr/bin/env bash
# Installs or uninstalls the built painter and converter under a prefix.
#   install.sh install BUILD_DIR PREFIX
#   install.sh uninstall BUILD_DIR PREFIX    removes what the last install made
# Unless DESTDIR stages the files for a package (whose installer does this), the desktop's
# caches of file types, launchers and icons are refreshed, so that .tsy and .atr files are
# known at once and the launcher shows its icon.
set -euo pipefail
action=$1 build=$2 prefix=$(realpath -m "$3")
root=${DESTDIR:-}$prefix
root=${root%/}
# The folders the installs made, the prefix among them when they made it, each on a line: an
# uninstall removes those it leaves empty, and no folder that was there before.
made_note=$build/install_made_folders

# The desktop's caches of file types, launchers and icons. One that has nothing left to list
# goes with its folder instead, so that a prefix the install made is left as it was.
refresh_caches() {
  [ -n "${DESTDIR:-}" ] && return 0
  local mime=$prefix/share/mime apps=$prefix/share/applications icons=$prefix/share/icons/hicolor
  if [ -d "$mime" ] && [ -z "$(ls -A "$mime/packages" 2>/dev/null)" ]; then
    # The database is made from its packages alone.
    find "$mime" -mindepth 1 -maxdepth 1 ! -name packages -exec rm -rf {} +
  elif command -v update-mime-database >/dev/null && [ -d "$mime" ]; then
    update-mime-database "$mime"
    # It empties the folder of a media type no package has any more, but leaves it.
    find "$mime" -mindepth 1 -maxdepth 1 -type d ! -name packages -empty -delete
  fi
  if [ -d "$apps" ] && [ -z "$(find "$apps" -name '*.desktop' -print -quit)" ]; then
    rm -f "$apps/mimeinfo.cache"
  elif command -v update-desktop-database >/dev/null && [ -d "$apps" ]; then
    update-desktop-database -q "$apps"
  fi
  if [ -d "$icons" ] && [ -z "$(find "$icons" -type f ! -name icon-theme.cache -print -quit)" ]; then
    rm -f "$icons/icon-theme.cache"
  elif command -v gtk-update-icon-cache >/dev/null && [ -d "$icons" ]; then
    gtk-update-icon-cache -q -t -f "$icons"
  fi
}

# The folders an install into the prefix makes: those of its files, staged, that are not there.
folders_to_make() {
  local stage
  stage=$(mktemp -d)
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
  [ -e "$root" ] || echo "$root"
  (cd "$stage$prefix" && find . -mindepth 1 -type d -printf '%P\n') | while IFS= read -r folder; do
    [ -e "$root/$folder" ] || echo "$root/$folder"
  done
  rm -rf "$stage"
}

case "$action" in
  install)
    # Those an earlier install made stay the installs' own.
    made=$(folders_to_make; if [ -f "$made_note" ]; then cat "$made_note"; fi)
    cmake --install "$build" --prefix "$prefix"
    LC_ALL=C sort -u <<< "$made" | sed '/^$/d' > "$made_note"
    refresh_caches
    ;;
  uninstall)
    manifest=$build/install_manifest.txt
    [ -f "$manifest" ] || { echo "nothing to uninstall: no $manifest" >&2; exit 1; }
    while IFS= read -r file || [ -n "$file" ]; do  # the last line has no newline
      rm -f "${DESTDIR:-}$file"
    done < "$manifest"
    refresh_caches
    # The deepest first: a folder's own folders sort after it.
    if [ -f "$made_note" ]; then
      LC_ALL=C sort -r "$made_note" | while IFS= read -r folder; do
        rmdir "$folder" 2>/dev/null || true
      done
    fi
    rm -f "$made_note"
    ;;
  *)
    echo "usage: $0 install|uninstall BUILD_DIR PREFIX" >&2
    exit 2
    ;;
esac
