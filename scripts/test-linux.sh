#!/usr/bin/env bash
# The Linux stage: installs what is needed, builds out of source with warnings
# as errors, and runs every test on the emulated machine.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

install_packages
configure_linux build/test Debug
build build/test
ctest --test-dir "$vorn_root/build/test" --output-on-failure --parallel "$(nproc)"
