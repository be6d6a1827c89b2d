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
# Written by an install that made the prefix, which its uninstall then removes when empty.
made_note=$build/install_made_prefix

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

# Folders left empty go, from the given ones up to the prefix; the prefix too if the install
# made it, but nothing above it.
remove_empty_folders() {
  local folder
  for folder in "$@"; do
    while [ "$folder" != "$root" ] && [ "${folder#"$root"/}" != "$folder" ] &&
          rmdir "$folder" 2>/dev/null; do
      folder=$(dirname "$folder")
    done
  done
  if [ -f "$made_note" ] && [ "$(cat "$made_note")" = "$root" ]; then
    rmdir "$root" 2>/dev/null || true
  fi
}

case "$action" in
  install)
    made=
    [ -e "$root" ] || made=$root
    cmake --install "$build" --prefix "$prefix"
    if [ -n "$made" ]; then echo "$made" > "$made_note"; else rm -f "$made_note"; fi
    refresh_caches
    ;;
  uninstall)
    manifest=$build/install_manifest.txt
    [ -f "$manifest" ] || { echo "nothing to uninstall: no $manifest" >&2; exit 1; }
    folders=()
    while IFS= read -r file || [ -n "$file" ]; do  # the last line has no newline
      rm -f "${DESTDIR:-}$file"
      folders+=("$(dirname "${DESTDIR:-}$file")")
    done < "$manifest"
    refresh_caches
    remove_empty_folders "${folders[@]}" "$prefix/share/mime/packages" \
      "$prefix/share/applications" "$prefix/share/icons/hicolor"
    rm -f "$made_note"
    ;;
  *)
    echo "usage: $0 install|uninstall BUILD_DIR PREFIX" >&2
    exit 2
    ;;
esac
