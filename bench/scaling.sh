#!/usr/bin/env bash
# house-bench at 1, 10 and 100 houses side by side: each figure and its exponent of growth,
# log(ratio) / log(10) between neighbours (1 is linear).
set -euo pipefail
bench="$1"
prev_frame=""; prev_load=""
for houses in 1 10 100; do
  out="$("$bench" --frames 600 --houses "$houses" || true)"
  frame=$(sed -n 's/.*cpu us\/frame \([0-9.]*\).*/\1/p' <<<"$out")
  load=$(sed -n 's/.*set-up \([0-9.]*\) ms.*/\1/p' <<<"$out")
  rss=$(sed -n 's/.*peak RSS \([0-9.]*\) MiB.*/\1/p' <<<"$out")
  line="  x$houses: cpu $frame us/frame, set-up $load ms, peak RSS $rss MiB"
  if [ -n "$prev_frame" ]; then
    line="$line; growth exponents: frame $(awk -v a="$prev_frame" -v b="$frame" 'BEGIN{printf "%.2f", log(b/a)/log(10)}')"
    line="$line, set-up $(awk -v a="$prev_load" -v b="$load" 'BEGIN{printf "%.2f", log(b/a)/log(10)}')"
  fi
  echo "$line"
  prev_frame=$frame; prev_load=$load
done
