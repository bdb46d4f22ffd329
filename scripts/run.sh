#!/usr/bin/env bash
# Installs what is needed, builds the program and opens its window. Without
# VORN_SCENARIO it runs on the built-in demo machine.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

install_packages
# A newer compiler than CI's may warn where ours does not: here warnings stay warnings.
configure_linux build/release RelWithDebInfo -DVORN_TESTS=OFF -DVORN_WERROR=OFF
build build/release vorn-device-finder
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on; scripts/screenshot.sh shows it on a virtual screen instead." >&2
  exit 1
fi
# The window looks for vorn.ico in the working directory; the build puts it beside the program.
cd "$vorn_root/build/release/app"
exec ./vorn-device-finder "$@"
