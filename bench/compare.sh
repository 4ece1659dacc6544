#!/usr/bin/env bash
# house-bench against the reference build in ../shared/bench/peers/ (make bench-compare): both
# pinned to one core (bench/pinning.sh), alternately, three runs each, in one
# sitting; prints the ratio of the medians. Needs the reference's server package (see its run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
peer="${HOUSE_BENCH_PEER:-}"
source bench/pinning.sh
core="$(bench_core)"
for candidate in ../shared/bench/peers/*/ ../../shared/bench/peers/*/; do
  [ -n "$peer" ] || { [ -f "$candidate/run.sh" ] && peer="$candidate"; }
done
[ -n "$peer" ] || { echo "no reference build found (set HOUSE_BENCH_PEER)" >&2; exit 2; }
ours=(); theirs=()
for run in 1 2 3; do
  theirs+=("$(bash "$peer/run.sh" --pin "$core" 2>/dev/null | sed -n 's/.*, \([0-9.]*\) us\/frame (cpu).*/\1/p')")
  ours+=("$(taskset -c "$core" build/release/bench/bench_house_bench | sed -n 's/.*cpu us\/frame \([0-9.]*\).*/\1/p')")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
a=$(median "${ours[@]}"); b=$(median "${theirs[@]}")
[ -n "$b" ] || { echo "the reference did not run (is its server package installed?)" >&2; exit 2; }
echo "house-bench pinned to one core, cpu us/frame: gloam ${ours[*]} (median $a); reference ${theirs[*]} (median $b)"
awk -v a="$a" -v b="$b" 'BEGIN{printf "ratio gloam / reference = %.3f (target <= 0.2)\n", a/b}'
