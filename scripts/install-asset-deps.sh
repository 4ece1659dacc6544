#!/usr/bin/env bash
# What `make assets` needs beyond the build: Debian's Blender (3.4 on Debian 12), which runs the
# model scripts under assets/ headless, and the numpy its glTF exporter imports. Playing, testing and the browser build use the committed
# models in content/models/ and never need it. Safe to run again: what is there stays.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/apt-packages.sh

if ! command -v apt-get >/dev/null 2>&1; then
  command -v blender >/dev/null 2>&1 && exit 0
  echo "install-asset-deps: the model scripts need Blender 3.4 (Debian 12's blender) on the PATH, with numpy" >&2
  exit 1
fi
apt_install_missing blender python3-numpy
