# Sourced by the bench scripts. One-core runs are pinned to HOUSE_BENCH_CORE, by default core 2
# where the machine has more than two (cores 0 and 1 take the two-core drawing runs), else core 0.
bench_core() {
  if [ -n "${HOUSE_BENCH_CORE:-}" ]; then echo "$HOUSE_BENCH_CORE"
  elif [ "$(nproc)" -gt 2 ]; then echo 2
  else echo 0
  fi
}
