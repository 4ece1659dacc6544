#!/usr/bin/env bash
# Runs every benchmark of the release build and prints its figures (make bench):
#   drawing the shipped levels on all cores and on two (taskset -c 0,1, LP_NUM_THREADS=2),
#   start-up and headless frames, the frame loop, house-bench (all cores and pinned to one),
#   and house-bench's scaling runs with their growth exponents.
set -euo pipefail
cd "$(dirname "$0")/.."
B=build/release/bench
source bench/pinning.sh
two_cores() { LP_NUM_THREADS=2 taskset -c 0,1 "$@"; }

echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "== drawing, all cores";  "$B/bench_level_render"
echo "== drawing, two cores";  two_cores "$B/bench_level_render" --benchmark_filter='DrawLevel|DrawHouseViews'
echo "== the room benchmark";  "$B/bench_render_bench"
echo "== start-up and headless frames"; "$B/bench_level_frame"
echo "== the frame loop";      "$B/bench_frame_loop"
echo "== skinning and sampling eight creatures (budget 300 us a frame)"; "$B/bench_skinning"
echo "== level growth: 10, 100, 1,000 rooms"; "$B/bench_level_growth"
echo "== house-bench";         "$B/bench_house_bench"
echo "== house-bench, one core"; taskset -c "$(bench_core)" "$B/bench_house_bench"
echo "== house-bench scaling, one core (600 frames each)"
taskset -c "$(bench_core)" bash bench/scaling.sh "$B/bench_house_bench"
