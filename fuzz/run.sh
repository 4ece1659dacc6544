#!/usr/bin/env bash
# Runs every fuzz target for a set time, each from a corpus seeded with the shipped files and the
# malformed corpus of the suite. A crash, leak or timeout leaves its input in build/fuzz/findings/
# and fails the run; put it into tests/corpus/fuzz/ as a regression case.
set -uo pipefail
build=${1:-build/fuzz}
seconds=${2:-40}
root=$(cd "$(dirname "$0")/.." && pwd)
findings="$build/findings"
mkdir -p "$findings"

seeds() {
  case "$1" in
    level) echo "$root/content/scenes $root/content/templates $root/tests/corpus/scenes" ;;
    animator) echo "$root/content/animators $root/tests/corpus/animators" ;;
    action_asset) echo "$root/content/input" ;;
    recipe) echo "$root/fuzz/seeds/recipes $root/tests/corpus/sounds" ;;
    playtest) echo "$root/tests/playtests $root/tests/corpus/playtests" ;;
    model) echo "$root/content/models $root/tests/corpus/models $root/fuzz/seeds/models" ;;
    light_bake) echo "$root/content/scenes/gameScene.light" ;;
    settings) echo "$root/fuzz/seeds/settings $root/tests/app/data" ;;
    route) echo "$root/content/scenes" ;;
    recording) echo "$root/fuzz/seeds/recordings" ;;
  esac
}

failed=0
for target in level animator action_asset recipe playtest model light_bake settings route recording; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  existing=()
  for dir in $(seeds "$target"); do [ -d "$dir" ] && existing+=("$dir"); done
  log="$build/fuzz_$target.log"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=262144 -artifact_prefix="$findings/$target-" "$corpus" "${existing[@]}" >"$log" 2>&1
  status=$?
  runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    failed=1
    echo "fuzz $target: FOUND a fault (exit $status); see $log and $findings/"
  else
    echo "fuzz $target: ${runs:-no summary} in ${seconds}s, no findings"
  fi
done
exit $failed
