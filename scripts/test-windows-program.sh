#!/usr/bin/env bash
# The Windows program from its portable zip, which scripts/package-windows.sh
# makes afresh first, under Wine against our test driver in a throwaway
# prefix on a private Xvfb screen. The tests remove the prefix and stop only
# its own Wine server. Without the Qt archive (scripts/qt-mingw.sh) it says so
# and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-mingw.sh

if ! qt_mingw_archive >/dev/null; then
  qt_mingw_skip_note "test-windows-program"
  exit 0
fi
scripts/setup-debian.sh g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 wine64 \
  icoutils tesseract-ocr tesseract-ocr-tur fonts-symbola unzip
zip_file=out/vorn-device-finder-win64.zip
scripts/package-windows.sh

# The test driver and vorn-control, from the build that scripts/test-windows.sh uses too.
build=build/windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Debug \
  -DVORN_WERROR=ON -DVORN_GUI=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vorn_test_driver vorn-control

export VORN_ZIP=$PWD/$zip_file
export VORN_TEST_DRIVER=$PWD/$build/tests/windows/test_driver/vorn_test_driver.sys
export VORN_CONTROL_TOOL=$PWD/$build/tests/windows/control_tool/vorn-control.exe
export PYTHONDONTWRITEBYTECODE=1
cd tests/windows/e2e
timeout 900 python3 -m unittest -v test_windows_package test_windows_program
