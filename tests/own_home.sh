#!/bin/sh
# Runs a test in a fresh, empty home and XDG folders of its own, removed afterwards, so that no
# test reads the user's settings or leaves anything in them (Qt's file dialog writes its history
# to ~/.config/QtProject.conf).
# Its temporary folder is its own too, open to every user as /tmp is: a test that passes but
# leaves anything there fails, since run outside this launcher it would leave it in /tmp.
home=$(mktemp -d "${TMPDIR:-/tmp}/tessary-home-XXXXXX") || exit 1
temp=$(mktemp -d "${TMPDIR:-/tmp}/tessary-temp-XXXXXX") || exit 1
trap 'rm -rf "$home" "$temp"' EXIT
chmod 1777 "$temp"
mkdir -m 700 "$home/.config" "$home/.cache" "$home/.local" "$home/.local/share" \
  "$home/.local/state" "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
  XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$temp"
"$@"
status=$?
left=$(ls -A "$temp")
if [ "$status" -eq 0 ] && [ -n "$left" ]; then
  echo "left in the temporary folder:" $left >&2
  status=1
fi
exit "$status"
