#!/usr/bin/env bash
# What the web build needs beyond the native one (`make web` and `make test-web` run it first):
# Debian's emscripten, chromium, python3-websocket and python3-pil, and the Debian sources of SDL2, Bullet and zlib,
# unpacked in build/web-deps/ (emscripten's own downloadable ports do not work offline). Recast
# comes with the project (third_party/). Safe to run again: what is there stays.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/apt-packages.sh

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-web-deps: the web build is set up through apt (Debian 12): emscripten 3.1.6," \
       "chromium, python3-websocket and the sources of SDL2 and Bullet" >&2
  exit 1
fi
apt_install_missing emscripten chromium python3-websocket python3-pil dpkg-dev

deps=build/web-deps
mkdir -p "$deps"
have_sources() {
  compgen -G "$deps/libsdl2-2*/include/SDL.h" >/dev/null &&
    compgen -G "$deps/bullet-3*/src/btBulletDynamicsCommon.h" >/dev/null &&
    compgen -G "$deps/zlib-1*/zlib.h" >/dev/null
}
if have_sources; then
  echo "install-web-deps: SDL2, Bullet and zlib sources present in $deps"
  exit 0
fi

# apt-get source needs a deb-src entry: one beside each Debian source of binary packages.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  as_root deb-src
  list=/etc/apt/sources.list.d/gloam-deb-src.sources
  echo "install-web-deps: adding source entries ($list)"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] && sed 's/^Types: deb$/Types: deb-src/' "$file"
  done | "${AS_ROOT[@]}" tee "$list.new" >/dev/null
  if [ -s /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list | "${AS_ROOT[@]}" tee "${list%.sources}.list" >/dev/null
  fi
  "${AS_ROOT[@]}" mv "$list.new" "$list"
  "${AS_ROOT[@]}" apt-get update -q
fi
# Each source package once; when the newest version is not served (a security update may not
# be), the other versions the archive lists are tried in turn.
fetch_source() {
  local pkg=$1 version
  echo "install-web-deps: fetching the source of $pkg into $deps"
  (cd "$deps" && apt-get source -q "$pkg" >/dev/null 2>>apt-source.log) && return 0
  for version in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -urV); do
    (cd "$deps" && apt-get source -q "$pkg=$version" >/dev/null 2>>apt-source.log) && return 0
  done
  cat "$deps/apt-source.log" >&2
  return 1
}
compgen -G "$deps/libsdl2-2*/include/SDL.h" >/dev/null || fetch_source libsdl2
compgen -G "$deps/bullet-3*/src/btBulletDynamicsCommon.h" >/dev/null || fetch_source bullet
compgen -G "$deps/zlib-1*/zlib.h" >/dev/null || fetch_source zlib
have_sources || { echo "install-web-deps: the unpacked sources are not where expected in $deps" >&2; exit 1; }
