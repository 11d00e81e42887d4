#!/usr/bin/env bash
# Builds the libFuzzer programs (the fuzz preset), reports the build's budget
# (scripts/build_budget.py) and runs the programs for a bounded time, KIV_FUZZ_SECONDS each
# (default 20), from a scratch copy of its seeds in fuzz/corpus/<name>/. The programs run
# side by side, KIV_FUZZ_JOBS at once (default: the core count, at most one per 2 GB of
# memory, as each may use up to 2 GB; KIV_FUZZ_SPARE_CORES and KIV_FUZZ_SPARE_MB hold back
# what other work beside the stage needs), so the stage takes about
# ceil(programs / jobs) * KIV_FUZZ_SECONDS; KIV_FUZZ_BUILD_JOBS sizes the build's pool
# (default: as any build, by the machine's memory). Prints the build's and the run's wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=()
for f in fuzz/*.cmake; do targets+=("$(basename "$f" .cmake)"); done
if [ ${#targets[@]} -eq 0 ]; then
  exit 0
fi
build_start=$SECONDS
cmake --preset fuzz ${KIV_FUZZ_BUILD_JOBS:+-DKIV_BUILD_JOBS=$KIV_FUZZ_BUILD_JOBS} >/dev/null
cmake --build --preset fuzz
build_seconds=$((SECONDS - build_start))
python3 scripts/build_budget.py build/fuzz

seconds="${KIV_FUZZ_SECONDS:-20}"
rss_mb=2048
if [ -z "${KIV_FUZZ_JOBS:-}" ]; then
  mem_kb=$(( $(awk '/^MemTotal:/ {print $2}' /proc/meminfo) - ${KIV_FUZZ_SPARE_MB:-0} * 1024 ))
  KIV_FUZZ_JOBS=$(( $(nproc) - ${KIV_FUZZ_SPARE_CORES:-0} ))
  by_memory=$((mem_kb / (rss_mb * 1024)))
  if [ "$by_memory" -lt "$KIV_FUZZ_JOBS" ]; then KIV_FUZZ_JOBS=$by_memory; fi
  if [ "$KIV_FUZZ_JOBS" -lt 1 ]; then KIV_FUZZ_JOBS=1; fi
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# fuzz_one <name>: runs one program; its log is $work/<name>.log, its status
# $work/<name>.rc.
fuzz_one() {
  local t="$1" rc=0
  mkdir -p "$work/$t" "$work/$t.artifacts"
  if [ -d "fuzz/corpus/$t" ]; then cp -r "fuzz/corpus/$t/." "$work/$t/"; fi
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" -print_final_stats=1 \
    -artifact_prefix="$work/$t.artifacts/" "$work/$t" >"$work/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$t.rc"
}

echo "fuzz: ${#targets[@]} programs for ${seconds}s each, $KIV_FUZZ_JOBS at once"
run_start=$SECONDS
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$KIV_FUZZ_JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait || true
run_seconds=$((SECONDS - run_start))

failed=()
for t in "${targets[@]}"; do
  rc=$(cat "$work/$t.rc" 2>/dev/null || echo 1)
  if [ "$rc" -ne 0 ]; then
    failed+=("$t")
    echo "fuzz: $t failed (exit $rc)"
    tail -n 80 "$work/$t.log"
    for a in "$work/$t.artifacts"/*; do echo "fuzz: $t artifact $(basename "$a"): $(base64 -w0 "$a" | head -c 400)"; done
  else
    echo "fuzz: $t: $(grep -E '^stat::number_of_executed_units' "$work/$t.log" | awk '{print $2}') runs"
  fi
done
echo "fuzz: build ${build_seconds} s, run ${run_seconds} s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
