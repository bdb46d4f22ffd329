#!/usr/bin/env bash
# Builds the driver client and its tests for Windows with mingw-w64 and runs
# them under Wine against our own test driver, in a throwaway Wine prefix that
# is removed afterwards. Stops only the Wine server of that prefix.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

stage=test-windows
require_packages "$stage" "${mingw_packages[@]}" "${wine_packages[@]}"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || cannot_run "$stage" "Wine ($wine)" "Install it with: sudo apt-get install ${wine_packages[*]}"

build=build/windows
out=$vorn_root/$build
driver_file='C:\windows\system32\drivers\vorn_test_driver.sys'
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-wine.XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
tear_down() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$scratch"
}
trap tear_down EXIT

configure_windows "$build" Debug -DVORN_GUI=OFF
build "$build"

# Wine's background processes keep the output they inherit open: started here
# with theirs elsewhere, they do not hold up every test's pipe. The server
# stays until tear_down stops it: one that left when idle could be on its way
# out just as the next test starts, and restart the driver under it.
mkdir "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1
"$wine" cmd /c exit >/dev/null 2>&1
cp "$out/tests/windows/test_driver/vorn_test_driver.sys" "$WINEPREFIX/drive_c/windows/system32/drivers/"
# Auto-start: a demand-start driver is gone whenever the Wine server restarts.
"$wine" sc create vorntest type= kernel start= auto binPath= "$driver_file" >/dev/null
"$wine" sc start vorntest >/dev/null
# Registered and never started: the contract tests' stopped service.
"$wine" sc create vornstopped type= kernel start= demand binPath= "$driver_file" >/dev/null

# One Wine process at a time: on a machine of two cores, several starting at
# once beside the test driver left its host gone mid-run in most runs; one at
# a time none did, and the stage takes some seconds more.
status=0
ctest --test-dir "$out" --output-on-failure --parallel 1 --timeout 120 \
  --output-junit "$scratch/results.xml" || status=$?

report=$vorn_root/scripts/ctest_report.py
# The contract suite judges the emulation only if both platforms run the very same tests.
if [ -d "$vorn_root/build/test" ]; then
  if diff <("$report" names "$vorn_root/build/test" contract) <("$report" names "$out" contract); then
    echo "The contract tests under Wine are those of the Linux build in build/test."
  else
    echo "The contract tests under Wine differ from those of the Linux build in build/test (above)."
    status=1
  fi
fi
count() { "$report" names "$@" | grep -c . || true; }
echo "Under Wine: $(count "$out" contract) contract tests ($("$report" names "$out" contract | grep -c Registry || true)" \
  "of them on the registry), $(count "$out") tests in all."
echo "windows: $("$report" summary "$scratch/results.xml")"
exit "$status"
