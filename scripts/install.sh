#!/usr/bin/env bash
# Installs or uninstalls the built painter and converter under a prefix.
#   install.sh install BUILD_DIR PREFIX
#   install.sh uninstall BUILD_DIR PREFIX    removes what the last install listed
# Unless DESTDIR stages the files for a package (whose installer does this), the desktop's
# caches of file types, launchers and icons are refreshed, so that .tsy and .atr files are
# known at once and the launcher shows its icon.
set -euo pipefail
action=$1 build=$2 prefix=$3

refresh_caches() {
  [ -n "${DESTDIR:-}" ] && return 0
  if command -v update-mime-database >/dev/null && [ -d "$prefix/share/mime" ]; then
    # After the last package has gone, the database is made anew from none.
    mkdir -p "$prefix/share/mime/packages"
    update-mime-database "$prefix/share/mime"
  fi
  if command -v update-desktop-database >/dev/null && [ -d "$prefix/share/applications" ]; then
    update-desktop-database -q "$prefix/share/applications"
  fi
  if command -v gtk-update-icon-cache >/dev/null && [ -d "$prefix/share/icons/hicolor" ]; then
    gtk-update-icon-cache -q -t -f "$prefix/share/icons/hicolor"
  fi
}

case "$action" in
  install)
    cmake --install "$build" --prefix "$prefix"
    ;;
  uninstall)
    manifest=$build/install_manifest.txt
    [ -f "$manifest" ] || { echo "nothing to uninstall: no $manifest" >&2; exit 1; }
    while IFS= read -r file || [ -n "$file" ]; do  # the last line has no newline
      rm -f "${DESTDIR:-}$file"
      # Folders of the program's own that are left empty go too.
      rmdir -p --ignore-fail-on-non-empty "$(dirname "${DESTDIR:-}$file")" 2>/dev/null || true
    done < "$manifest"
    ;;
  *)
    echo "usage: $0 install|uninstall BUILD_DIR PREFIX" >&2
    exit 2
    ;;
esac
refresh_caches
