#!/usr/bin/env bash
# Rebuilds content/models/ from the model scripts in assets/ (every *.py but the shared
# modelkit.py), each run by Blender headless; `make assets` runs it after
# scripts/install-asset-deps.sh. Blender's own log of each script goes to build/assets/NAME.log
# and is shown when the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/assets
status=0
for script in assets/*.py; do
  [ "$script" = assets/modelkit.py ] && continue
  log=build/assets/$(basename "$script" .py).log
  if blender -b --factory-startup -noaudio --python-exit-code 1 -P "$script" >"$log" 2>&1; then
    grep '^modelkit: ' "$log" || true
  else
    echo "build-assets: $script failed; the end of its log ($log):" >&2
    tail -n 25 "$log" >&2
    status=1
  fi
done
exit $status
