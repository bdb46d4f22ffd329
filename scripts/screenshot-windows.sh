#!/usr/bin/env bash
# Writes docs/screenshots/windows-wine.png: the real exe from the zip under
# Wine, on the demo's machine, after a keyboard test and a mouse test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-program-env.sh
windows_program_env
mkdir -p docs/screenshots
python3 tests/windows/e2e/screenshot.py "$PWD/docs/screenshots/windows-wine.png"
