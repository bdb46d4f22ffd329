# shellcheck shell=bash
# Sourced by the scripts that run the Windows program under Wine: installs what
# they need, packages the program afresh (scripts/package-windows.sh, which
# builds Qt for mingw into the cache when scripts/qt-mingw.sh finds it
# nowhere), builds our test driver and vorn-control, and exports where the
# three are. Call it on its own line, not after `if` or before `||`, so that
# set -e stops at the first failing step.
windows_program_env() {
  scripts/setup-debian.sh g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 wine64 \
    icoutils tesseract-ocr tesseract-ocr-tur fonts-symbola unzip
  scripts/package-windows.sh
  # The same build as scripts/test-windows.sh's.
  local build=build/windows
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Debug \
    -DVORN_WERROR=ON -DVORN_GUI=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target vorn_test_driver vorn-control
  export VORN_ZIP=$PWD/out/vorn-device-finder-win64.zip
  export VORN_TEST_DRIVER=$PWD/$build/tests/windows/test_driver/vorn_test_driver.sys
  export VORN_CONTROL_TOOL=$PWD/$build/tests/windows/control_tool/vorn-control.exe
  export PYTHONDONTWRITEBYTECODE=1
}
