#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench), runs them and prints one
# table: each figure beside its baseline, with the ratio and its target.
# Ratios are what count; absolute times drift on shared machines.
#   --smoke   a run of seconds that only shows everything still works
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh libbenchmark-dev
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORN_BENCH=ON -DVORN_TESTS=OFF -DVORN_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

min_time=0.5 repetitions=3 startup_runs=15
if [ "${1:-}" = "--smoke" ]; then min_time=0.01 repetitions=1 startup_runs=1; fi
results="$build/results"
mkdir -p "$results"
QT_QPA_PLATFORM=offscreen "$build/bench/runtime/vorn_bench" --benchmark_min_time="$min_time" \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_out="$results/runtime.json" --benchmark_out_format=json >"$results/runtime.txt" 2>&1
bench/startup.py --program "$build/app/vorn-device-finder" --baseline "$build/bench/empty_window/vorn_empty_window" \
  --probe-dir "$build/bench/frame_probe" --runs "$startup_runs" --out "$results/startup.json"
bench/report.py "$results/runtime.json" "$results/startup.json"
