#!/usr/bin/env bash
# Builds the driver client and its tests for Windows with mingw-w64 and runs
# them under Wine against our own test driver, in a throwaway Wine prefix that
# is removed afterwards. Stops only the Wine server of that prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine64

build=build/windows
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
driver_file='C:\windows\system32\drivers\vorn_test_driver.sys'

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-wine.XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
tear_down() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$scratch"
}
trap tear_down EXIT

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Debug \
  -DVORN_WERROR=ON -DVORN_GUI=OFF
cmake --build "$build" --parallel "$(nproc)"

# Wine's background processes keep the output they inherit open: started here
# with theirs elsewhere, they do not hold up every test's pipe. The server
# stays until tear_down stops it: one that left when idle could be on its way
# out just as the next test starts, and restart the driver under it.
mkdir "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1
"$wine" cmd /c exit >/dev/null 2>&1
cp "$build/tests/windows/test_driver/vorn_test_driver.sys" "$WINEPREFIX/drive_c/windows/system32/drivers/"
# Auto-start: a demand-start driver is gone whenever the Wine server restarts.
"$wine" sc create vorntest type= kernel start= auto binPath= "$driver_file" >/dev/null
"$wine" sc start vorntest >/dev/null

status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 120 | tee "$scratch/ctest.log" || status=$?

# A parameterised test's name is followed by its parameter's bytes, which differ between builds.
test_names() { ctest --test-dir "$1" -N "${@:2}" | sed -n 's/^ *Test *#[0-9]*: \([^ ]*\).*/\1/p' | sort; }
count_of() { grep -c . || true; }
# The contract suite judges the emulation only if both platforms run the very same tests.
if [ -d build/test ]; then
  if diff <(test_names build/test -L contract) <(test_names "$build" -L contract); then
    echo "The contract tests under Wine are those of the Linux build in build/test."
  else
    echo "The contract tests under Wine differ from those of the Linux build in build/test (above)."
    status=1
  fi
fi
total=$(test_names "$build" | count_of)
passed=$(grep -E 'Test +#[0-9]+: .* Passed' "$scratch/ctest.log" | count_of)
echo "Under Wine: $(test_names "$build" -L contract | count_of) contract tests" \
  "($(test_names "$build" -L contract -R Registry | count_of) of them on the registry), $total tests in all."
echo "windows: $passed passed, $((total - passed)) failed"
exit "$status"
