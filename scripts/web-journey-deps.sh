#!/usr/bin/env bash
# Installs puppeteer-core for the browser journeys into BUILD_DIR/journeys, exactly as
# web/tests/package-lock.json pins it, from the npm registry; again only when the lock changes.
# The journeys drive the machine's own Chromium: puppeteer-core downloads no browser.
#   web-journey-deps.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../web/tests" && pwd)
target=$(realpath -m "$1")/journeys
if [ -d "$target/node_modules" ] && cmp -s "$source_dir/package-lock.json" "$target/package-lock.json"; then
  exit 0
fi
mkdir -p "$target"
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target/"
npm ci --prefix "$target" --no-audit --no-fund --loglevel=error
