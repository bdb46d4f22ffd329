#!/usr/bin/env bash
# Builds the program and writes a PNG of its window on a virtual screen.
#   scripts/screenshot.sh OUT.png [--scenario FILE] [--test keyboard|mouse ...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$#" -ge 1 ] || { echo "usage: $0 OUT.png [--scenario FILE] [--test keyboard|mouse ...]" >&2; exit 2; }
output=$(realpath -m "$1")
shift

scripts/setup-debian.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vorn-device-finder >/dev/null
python3 scripts/screenshot.py "$build/app/vorn-device-finder" "$output" "$@"
