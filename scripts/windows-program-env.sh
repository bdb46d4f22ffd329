# shellcheck shell=bash
# Sourced by the scripts that run the Windows program under Wine: installs what
# they need, packages the program afresh (scripts/package-windows.sh, which
# builds Qt for mingw into the cache when scripts/qt-mingw.sh finds it
# nowhere), builds our test driver and vorn-control, and exports where the
# three are. Call it on its own line, not after `if` or before `||`, so that
# set -e stops at the first failing step.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$vorn_root/scripts/qt-mingw.sh"

windows_program_env() {
  local stage=$1
  require_packages "$stage" "${mingw_packages[@]}" "${wine_packages[@]}" "${wine_program_packages[@]}"
  if ! qt_mingw_archive_or_build >/dev/null; then cannot_run "$stage" "Qt for mingw" "$qt_mingw_how_to_get"; fi
  # Wine takes a user's language from the C library's locale, which must exist.
  if ! locale -a | grep -qix 'tr_TR.utf8'; then
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" localedef -i tr_TR -c -f UTF-8 tr_TR.UTF-8 ||
      cannot_run "$stage" "the tr_TR.UTF-8 locale" "Make it with: sudo localedef -i tr_TR -f UTF-8 tr_TR.UTF-8"
  fi
  "$vorn_root/scripts/package-windows.sh"
  # The same build as scripts/test-windows.sh's.
  local build=build/windows
  configure_windows "$build" Debug -DVORN_GUI=OFF >/dev/null
  build "$build" vorn_test_driver vorn-control
  export VORN_ZIP=$vorn_root/out/vorn-device-finder-win64.zip
  export VORN_TEST_DRIVER=$vorn_root/$build/tests/windows/test_driver/vorn_test_driver.sys
  export VORN_CONTROL_TOOL=$vorn_root/$build/tests/windows/control_tool/vorn-control.exe
  export PYTHONDONTWRITEBYTECODE=1
}
