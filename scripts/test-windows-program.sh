#!/usr/bin/env bash
# The Windows program from its portable zip, made afresh first, under Wine
# against our test driver in a throwaway prefix on a private Xvfb screen. The
# tests remove the prefix and stop only its own Wine server. Without the Qt
# archive (scripts/qt-mingw.sh) Qt for mingw is built first, about 6 minutes
# on 16 cores.
set -euo pipefail
source "$(dirname "$0")/windows-program-env.sh"
windows_program_env test-windows-program
cd "$vorn_root/tests/windows/e2e"
timeout 900 python3 -m unittest -v test_windows_package test_windows_program
