#!/usr/bin/env bash
# Builds the program and writes a PNG of its window on a virtual screen.
#   scripts/screenshot.sh OUT.png [--scenario FILE] [--display-input] [--test keyboard|mouse ...] [--monitor STROKES] [--language tr|en]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ "$#" -ge 1 ] || { echo "usage: $0 OUT.png [--scenario FILE] [--display-input] [--test keyboard|mouse ...] [--monitor STROKES] [--language tr|en]" >&2; exit 2; }
output=$(realpath -m "$1")
shift

install_packages
configure_linux build/release RelWithDebInfo -DVORN_TESTS=OFF -DVORN_WERROR=OFF >/dev/null
build build/release vorn-device-finder >/dev/null
python3 "$vorn_root/scripts/screenshot.py" "$vorn_root/build/release/app/vorn-device-finder" "$output" "$@"
