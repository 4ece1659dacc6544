#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, then the installed binary, started from elsewhere, finds
# its content and its font there and draws the test level. Usage: installed_game.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/gloam share/gloam/content/scenes/startScene.json share/gloam/content/fonts/DejaVuSans.ttf \
            share/applications/gloam.desktop share/icons/hicolor/scalable/apps/gloam.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -L "$prefix/bin/content" ] && { echo "the build tree's content link was installed"; exit 1; }
grep -qx 'Exec=gloam' "$prefix/share/applications/gloam.desktop"

# Nothing of the build or source tree may be reachable from here.
cd "$prefix"
output=$(env ASAN_OPTIONS=detect_leaks=0 XDG_DATA_DIRS=/nonexistent HOME="$prefix" \
         "$prefix/bin/gloam" --headless --scene testLevel --frames 3 --screenshot "$prefix/shot.png" 2>&1) || {
  echo "$output"; exit 1; }
if grep -q "could not be read" <<<"$output"; then echo "$output"; exit 1; fi
if [ ! -s "$prefix/shot.png" ] && [ -n "${GLOAM_REQUIRE_GL:-}" ]; then
  echo "no picture, and OpenGL is required here:"; echo "$output"; exit 1
fi
echo "installed game ran from $prefix"
