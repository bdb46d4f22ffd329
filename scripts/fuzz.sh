#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for SECONDS (default 600) from its
# committed seed corpus. New inputs go to build/fuzz/corpus, a crashing input
# to build/fuzz/crashes; any crash or broken promise fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
scripts/setup-debian.sh clang-14 libclang-rt-14-dev llvm-14
build=build/fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_WERROR=ON \
  -DVORN_GUI=OFF -DVORN_FUZZ=ON -DVORN_SANITIZE=address
cmake --build "$build" --parallel "$(nproc)"

export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build/crashes"
summary=()
for target in fuzz_hardware_id fuzz_registry_value fuzz_scenario fuzz_stroke; do
  mkdir -p "$build/corpus/$target"
  words=()
  [ -f "tests/fuzz/${target#fuzz_}.dict" ] && words=(-dict="tests/fuzz/${target#fuzz_}.dict")
  echo "== $target, ${seconds}s"
  status=0
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "${words[@]}" \
    "$build/corpus/$target" "tests/fuzz/corpus/$target" >"$build/$target.log" 2>&1 || status=$?
  grep -v '^#[0-9]' "$build/$target.log" || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
  summary+=("$target: ${runs:-?} executions, exit $status")
  [ "$status" -eq 0 ] || { printf '%s\n' "${summary[@]}"; exit "$status"; }
done
printf '%s\n' "${summary[@]}"
