#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for SECONDS (default 600) from its
# committed seed corpus. New inputs go to build/fuzz/corpus, a crashing input
# to build/fuzz/crashes; any crash or broken promise fails the run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

seconds=${1:-600}
install_packages "${fuzz_packages[@]}"
build=build/fuzz
CC=clang-14 CXX=clang++-14 configure_linux "$build" RelWithDebInfo -DVORN_GUI=OFF -DVORN_FUZZ=ON \
  -DVORN_SANITIZE=address
build "$build"

export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
out=$vorn_root/$build
mkdir -p "$out/crashes"
summary=()
# The build lists its fuzz targets: tests/fuzz/CMakeLists.txt names them once.
mapfile -t targets <"$out/tests/fuzz/fuzz_targets.txt"
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  words=()
  dictionary=$vorn_root/tests/fuzz/${target#fuzz_}.dict
  [ -f "$dictionary" ] && words=(-dict="$dictionary")
  echo "== $target, ${seconds}s"
  status=0
  "$out/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$target-" "${words[@]}" \
    "$out/corpus/$target" "$vorn_root/tests/fuzz/corpus/$target" >"$out/$target.log" 2>&1 || status=$?
  # Without libFuzzer's progress lines and its recommended dictionary.
  sed -e '/^###### Recommended dictionary/,/^###### End of recommended dictionary/d' -e '/^#[0-9]/d' \
    "$out/$target.log" || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target.log")
  summary+=("$target: ${runs:-?} executions, exit $status")
  [ "$status" -eq 0 ] || { printf '%s\n' "${summary[@]}"; exit "$status"; }
done
printf '%s\n' "${summary[@]}"
