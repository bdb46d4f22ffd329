#!/usr/bin/env bash
# The Linux stage: installs what is needed, builds out of source with warnings
# as errors, and runs every test on the emulated machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVORN_WERROR=ON
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
