#!/usr/bin/env bash
# Builds everything under a sanitizer and runs the tests; any report fails the run.
#   address: AddressSanitizer with UndefinedBehaviorSanitizer, every test
#   thread:  ThreadSanitizer, the tests with threads of their own (labels threaded
#            and contract: the context's waits)
# GCC's sanitizers: the compiler of every other build, so no second toolchain.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

kind=${1:?usage: scripts/sanitize.sh address|thread}
case "$kind" in
  address) selection=() ;;
  thread) selection=(-L 'threaded|contract') ;;
  *) echo "unknown sanitizer: $kind" >&2; exit 2 ;;
esac
install_packages
suppressions=$vorn_root/tests/sanitizers
# Full stacks on every allocation, so that a leak is matched by the library it happened in.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$suppressions/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan.supp

build=build/$kind
# The build runs the test programs to list their tests: the options above apply there too.
configure_linux "$build" Debug -DVORN_SANITIZE="$kind"
build "$build"
ctest --test-dir "$vorn_root/$build" --output-on-failure --parallel "$(nproc)" --timeout 600 "${selection[@]}"
