#!/usr/bin/env bash
# Installs what is needed, builds the program and opens its window. Without
# VORN_SCENARIO it runs on the built-in demo machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target vorn-device-finder
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on; scripts/screenshot.sh shows it on a virtual screen instead." >&2
  exit 1
fi
# The window looks for vorn.ico in the working directory; the build puts it beside the program.
cd "$build/app"
exec ./vorn-device-finder "$@"
