#!/usr/bin/env bash
# Every test, stage by stage; each stage installs what it needs and builds out
# of source. CI runs exactly this.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/test-linux.sh     # unit, contract, Qt and end-to-end tests on the emulated machine
scripts/test-windows.sh   # the contract suite again, cross-built and run under Wine with our test driver
scripts/test-windows-program.sh  # the Windows program from its portable zip, under Wine, driven from outside
scripts/sanitize.sh address  # every test again under AddressSanitizer and UndefinedBehaviorSanitizer
scripts/sanitize.sh thread   # the threaded tests under ThreadSanitizer
scripts/fuzz.sh 30           # each fuzz target for 30 s from its seed corpus (docs/reliability.md)
scripts/bench.sh --smoke     # the benchmarks build in Release and run for seconds (docs/performance.md)
