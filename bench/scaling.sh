#!/usr/bin/env bash
# house-bench at 1, 10 and 100 houses side by side: each figure and its exponent of growth,
# log(ratio) / log(10) between neighbours (1 is linear). The sizes run in turn, ROUNDS times
# (3 by default), and each figure is the median of its rounds, so that a spell of a busier machine
# falls on every size alike.
set -euo pipefail
bench="$1"
rounds="${ROUNDS:-3}"
sizes=(1 10 100)
declare -A frames loads rss
for ((round = 0; round < rounds; ++round)); do
  for houses in "${sizes[@]}"; do
    out="$("$bench" --frames 600 --houses "$houses" || true)"
    frames[$houses]+="$(sed -n 's/.*cpu us\/frame \([0-9.]*\).*/\1/p' <<<"$out") "
    loads[$houses]+="$(sed -n 's/.*set-up \([0-9.]*\) ms.*/\1/p' <<<"$out") "
    rss[$houses]=$(sed -n 's/.*peak RSS \([0-9.]*\) MiB.*/\1/p' <<<"$out")
  done
done
median() { printf '%s\n' $1 | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
growth() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", log(b/a)/log(10)}'; }
prev_frame=""; prev_load=""
for houses in "${sizes[@]}"; do
  frame=$(median "${frames[$houses]}"); load=$(median "${loads[$houses]}")
  line="  x$houses: cpu $frame us/frame (${frames[$houses]% }), set-up $load ms, peak RSS ${rss[$houses]} MiB"
  if [ -n "$prev_frame" ]; then
    line="$line; growth exponents: frame $(growth "$prev_frame" "$frame"), set-up $(growth "$prev_load" "$load")"
  fi
  echo "$line"
  prev_frame=$frame; prev_load=$load
done
