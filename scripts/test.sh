#!/usr/bin/env bash
# Every test, stage by stage; each stage installs what it needs and builds out
# of source. CI runs exactly this. Every stage runs even after one fails, and
# one table at the end says how each went; the status is not 0 if any failed.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

stages=(
  "scripts/test-linux.sh"             # unit, contract, Qt and end-to-end tests on the emulated machine
  "scripts/test-windows.sh"           # the contract suite again, cross-built and run under Wine with our test driver
  "scripts/test-windows-program.sh"   # the Windows program from its portable zip, under Wine, driven from outside
  "scripts/sanitize.sh address"       # every test again under AddressSanitizer and UndefinedBehaviorSanitizer
  "scripts/sanitize.sh thread"        # the threaded tests under ThreadSanitizer
  "scripts/fuzz.sh 30"                # each fuzz target for 30 s from its seed corpus (docs/reliability.md)
  "scripts/bench.sh --smoke"          # the benchmarks build in Release and run for seconds (docs/performance.md)
)

notes=$(mktemp -d "${TMPDIR:-/tmp}/vorn-test.XXXXXX")
trap 'rm -rf "$notes"' EXIT
rows=() failed=0 started=$SECONDS
for index in "${!stages[@]}"; do
  stage=${stages[$index]}
  read -r -a command <<<"$stage"
  echo "===== $stage"
  begin=$SECONDS
  VORN_SKIP_NOTE=$notes/$index "$vorn_root/${command[0]}" "${command[@]:1}" 2>&1 | tee "$notes/$index.log"
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    outcome="failed ($status)"
    failed=1
  elif [ -s "$notes/$index" ]; then
    outcome="skipped: $(cat "$notes/$index")"
  else
    outcome=passed
  fi
  rows+=("$(printf '| %-32s | %-24s | %7d |' "$stage" "$outcome" $((SECONDS - begin)))")
done

echo
printf '| %-32s | %-24s | %7s |\n' stage outcome seconds
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..34})" "$(printf -- '-%.0s' {1..26})" "$(printf -- '-%.0s' {1..9})"
printf '%s\n' "${rows[@]}"
printf '| %-32s | %-24s | %7d |\n' "all" "$([ "$failed" -eq 0 ] && echo passed || echo failed)" $((SECONDS - started))
# A long log shows its end: what each failed stage said of its failures comes last.
for index in "${!stages[@]}"; do
  [ -f "$notes/$index.log" ] && [[ ${rows[$index]} == *"failed ("* ]] || continue
  echo
  echo "===== what ${stages[$index]} said of its failures"
  grep -E -a 'FAIL|ERROR|Failure|Error|error:|Expected|Which is|Traceback|Assertion|[0-9]+ tests failed' \
    "$notes/$index.log" | tail -n 60
  echo "----- its last lines"
  tail -n 25 "$notes/$index.log"
done
exit "$failed"
