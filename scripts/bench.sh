#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench), runs them and prints one
# table: each figure beside its baseline, with the ratio and its target.
# Ratios are what count; absolute times drift on shared machines.
#   --smoke   a run of seconds that only shows everything still works
set -euo pipefail
source "$(dirname "$0")/lib.sh"

install_packages "${bench_packages[@]}"
build=$vorn_root/build/bench
results="$build/results"
mkdir -p "$results"
# Quiet unless something fails: what is printed is the table.
quietly() { "$@" >"$results/log" 2>&1 || { cat "$results/log"; exit 1; }; }
quietly configure_linux build/bench Release -DVORN_BENCH=ON -DVORN_TESTS=OFF
quietly build build/bench

min_time=0.5 repetitions=3 startup_runs=15
if [ "${1:-}" = "--smoke" ]; then
  min_time=0.01 repetitions=1 startup_runs=1
  export VORN_BENCH_SMOKE=1  # the watch of devices idles for one second, not ten
fi
quietly env QT_QPA_PLATFORM=offscreen "$build/bench/runtime/vorn_bench" --benchmark_min_time="$min_time" \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_out="$results/runtime.json" --benchmark_out_format=json
"$vorn_root/bench/startup.py" --program "$build/app/vorn-device-finder" \
  --baseline "$build/bench/empty_window/vorn_empty_window" --window-only "$build/bench/window_only/vorn_window_only" \
  --probe-dir "$build/bench/frame_probe" --runs "$startup_runs" --out "$results/startup.json"
"$vorn_root/bench/report.py" "$results/runtime.json" "$results/startup.json"
