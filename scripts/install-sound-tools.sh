#!/usr/bin/env bash
# Installs the tools that measure and picture the game's sound (only for tools/measure-sound.sh
# and by hand, not for the build or the suite): ffmpeg's ebur128 filter cross-checks loudness,
# sox draws spectrograms.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/apt-packages.sh
apt_install_missing ffmpeg sox
