# Sourced by the scripts that run the Windows program under Wine: installs what
# they need, packages the program afresh (scripts/package-windows.sh), builds
# our test driver and vorn-control, and exports where the three are.
# Returns non-zero, having said why, when there is no Qt for mingw.
source scripts/qt-mingw.sh

windows_program_env() {
  if ! qt_mingw_archive >/dev/null; then
    qt_mingw_skip_note "$1"
    return 1
  fi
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
