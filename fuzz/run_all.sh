#!/usr/bin/env bash
# Runs every built harness in turn, one process at a time, and prints its figures.
#   fuzz/run_all.sh BIN_DIR [SECONDS_PER_TARGET] [EXTRA_SEED_DIR...]
# BIN_DIR holds the <name>_fuzzer executables. Each runs with its seeds from
# fuzz/seeds/<name>, its dictionary fuzz/<name>.dict when there is one, and a growing
# corpus in BIN_DIR/corpus/<name>; crash inputs land in BIN_DIR/crashes/<name>/.
# Extra seed directories (such as real documents kept outside the repository) are
# read, never written.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:?usage: fuzz/run_all.sh BIN_DIR [SECONDS] [EXTRA_SEED_DIR...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
status=0
printf '%-22s %14s %10s %8s  %s\n' target executions exec/s seconds result
for harness in "$bin"/*_fuzzer; do
  [ -x "$harness" ] || continue
  name=$(basename "$harness" _fuzzer)
  mkdir -p "$bin/corpus/$name" "$bin/crashes/$name"
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$bin/crashes/$name/")
  [ -f "$top/fuzz/$name.dict" ] && options+=(-dict="$top/fuzz/$name.dict")
  seeds=()
  [ -d "$top/fuzz/seeds/$name" ] && seeds+=("$top/fuzz/seeds/$name")
  log="$bin/$name.log"
  "$harness" "${options[@]}" "$bin/corpus/$name" "${seeds[@]}" "$@" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  result=ok
  [ "$rc" -eq 0 ] || { result="FAILED (rc $rc), see $log"; status=1; }
  printf '%-22s %14s %10s %8s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$seconds" "$result"
done
exit $status
