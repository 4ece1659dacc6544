#!/usr/bin/env bash
# Installs the Debian packages gloam builds and runs with, and only those that are missing.
# Safe to run again and again: with everything present it changes nothing and touches no network.
# Without apt (another distribution, libraries built by hand) it installs nothing: it asks CMake
# whether every library is there, and names what is missing if not.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libbullet-dev librecast-dev libopenal-dev libstb-dev zlib1g-dev nlohmann-json3-dev
  libtinygltf-dev libembree-dev
  fonts-dejavu-core xvfb xauth
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev
)

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  if ! command -v cmake >/dev/null 2>&1; then
    echo "install-deps: no apt here, and no cmake: install CMake 3.25 or later, a C++20 compiler" \
         "and the libraries listed in README.md" >&2
    exit 1
  fi
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  if cmake -S cmake/deps-probe -B "$probe" >"$probe/log" 2>&1; then
    echo "install-deps: no apt here; CMake finds every library gloam needs, nothing to install"
    exit 0
  fi
  echo "install-deps: no apt here, and CMake does not find everything gloam needs:" >&2
  if [ -f "$probe/missing-libraries.txt" ]; then
    sed 's/^/  /' "$probe/missing-libraries.txt" >&2
    echo "install-deps: install them with your system's package manager" >&2
  else
    sed 's/^/  /' "$probe/log" >&2
  fi
  exit 1
fi

source scripts/apt-packages.sh
apt_install_missing "${packages[@]}"
