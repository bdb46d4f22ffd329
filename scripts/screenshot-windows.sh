#!/usr/bin/env bash
# Writes docs/screenshots/windows-wine.png: the real exe from the zip under
# Wine, on the demo's machine, after a keyboard test and a mouse test.
set -euo pipefail
source "$(dirname "$0")/windows-program-env.sh"
windows_program_env screenshot-windows
mkdir -p "$vorn_root/docs/screenshots"
python3 "$vorn_root/tests/windows/e2e/screenshot.py" "$vorn_root/docs/screenshots/windows-wine.png"
