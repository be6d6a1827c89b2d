#!/usr/bin/env bash
# Builds zlib and libpng for WebAssembly from Debian's source packages, once, into a prefix.
#   web-deps.sh BUILD_DIR        the prefix is BUILD_DIR/deps
# The sources come through a source list of their own, made from this machine's Debian
# entries, with lists and downloads of their own: the machine's apt configuration is left as it
# is. The upstream versions are pinned; the newest Debian revision of each that can be fetched
# is taken (revisions come and go from the archive).
set -euo pipefail
build=$(realpath -m "$1")
deps=$build/deps
[ -f "$deps/.built" ] && exit 0

declare -A upstream=([zlib]=1.2.13 [libpng1.6]=1.6.39)
work=$build/deps-work
rm -rf "$work"
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache" "$work/archives/partial" "$work/src"

# deb-src twins of the machine's deb entries, both list formats.
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sed 's/^Types: deb$/Types: deb-src/' "$file" > "$work/parts/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -n 's/^deb /deb-src /p' "$file" >> "$work/parts/machine.list"
done
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/parts"
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
             -o "Dir::Cache::Archives=$work/archives"
             -o APT::Get::Only-Source=true)
apt-get "${apt_options[@]}" -qq update

cd "$work/src"
for package in zlib libpng1.6; do
  fetched=
  for version in $(apt-cache "${apt_options[@]}" showsrc "$package" |
                   sed -n 's/^Version: //p' | sort -rV | uniq); do
    case "$version" in
      *:"${upstream[$package]}"*|"${upstream[$package]}"*) ;;
      *) continue ;;
    esac
    if apt-get "${apt_options[@]}" -qq source "$package=$version" >/dev/null 2>&1; then
      fetched=$version
      break
    fi
  done
  [ -n "$fetched" ] || { echo "no source of $package ${upstream[$package]} could be fetched" >&2; exit 1; }
  echo "web deps: $package $fetched"
done

# Their C files compiled directly: no configure step to go wrong for the web.
zlib_src=$(find "$work/src" -maxdepth 1 -type d -name 'zlib-*' | head -1)
png_src=$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -1)
mkdir -p "$deps/lib" "$deps/include" "$work/objects/zlib" "$work/objects/png"
for name in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -c "$zlib_src/$name.c" -o "$work/objects/zlib/$name.o"
done
emar rcs "$deps/lib/libz.a" "$work/objects/zlib"/*.o
cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$deps/include/"
cp "$png_src/scripts/pnglibconf.h.prebuilt" "$deps/include/pnglibconf.h"
cp "$png_src/png.h" "$png_src/pngconf.h" "$deps/include/"
for name in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset \
            pngtrans pngwio pngwrite pngwtran pngwutil; do
  emcc -O2 -I"$deps/include" -c "$png_src/$name.c" -o "$work/objects/png/$name.o"
done
emar rcs "$deps/lib/libpng16.a" "$work/objects/png"/*.o
rm -rf "$work"
touch "$deps/.built"
