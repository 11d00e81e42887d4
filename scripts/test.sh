#!/usr/bin/env bash
# Sets up the machine, builds the sanitizer preset, checks the build's budget (no step
# above 1.5 GB peak, scripts/build_budget.py) and runs the whole suite, the short soak and
# the fuzz stage side by side; with arguments, ctest takes them (a part of the suite), the
# fuzz stage runs after it and the short soak runs only if they select it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan
start=$SECONDS
cmake --build --preset asan
echo "build: asan in $((SECONDS - start)) s"
python3 scripts/build_budget.py build/asan
if [ $# -ne 0 ]; then
  ctest --preset asan "$@"
  bash scripts/fuzz.sh
  exit 0
fi
# The short soak (soak.Short) takes about as long as the rest of the suite, and little
# CPU: it runs in a process group of its own beside them, and is waited for last. The fuzz
# stage (its own build, then its programs) runs beside both at a lower priority, so that it
# takes the cores the suite leaves idle and never slows a test towards its time-out; its
# build keeps 8 GB of the memory for the suite and the soak (at most one job a core, each
# of up to 1.5 GB), and its programs leave the soak a core and 2 GB.
# The test programs' lists of tests are made when ctest first reads them after a build;
# reading them here first keeps the two ctest runs below from writing them at once.
ctest --preset asan -N >/dev/null
soak_log=build/asan/soak-short.log
setsid -w ctest --preset asan -R '^soak\.Short$' >"$soak_log" 2>&1 &
soak_pid=$!
fuzz_log=build/asan/fuzz.log
mem_mb=$(( $(awk '/^MemTotal:/ {print $2}' /proc/meminfo) / 1024 ))
fuzz_build_jobs=$(( (mem_mb - 8192) / 1536 ))
if [ "$fuzz_build_jobs" -gt "$(nproc)" ]; then fuzz_build_jobs=$(nproc); fi
if [ "$fuzz_build_jobs" -lt 1 ]; then fuzz_build_jobs=1; fi
KIV_FUZZ_BUILD_JOBS=$fuzz_build_jobs KIV_FUZZ_SPARE_CORES=1 KIV_FUZZ_SPARE_MB=2048 \
  setsid -w nice -n 10 bash scripts/fuzz.sh >"$fuzz_log" 2>&1 &
fuzz_pid=$!
trap 'kill -- "-$soak_pid" "-$fuzz_pid" 2>/dev/null || true' EXIT
start=$SECONDS
suite_rc=0
ctest --preset asan -E '^soak\.Short$' || suite_rc=$?
echo "tests: the suite but the short soak in $((SECONDS - start)) s (exit $suite_rc)"
fuzz_rc=0
wait "$fuzz_pid" || fuzz_rc=$?
grep -v '^\[[0-9]*/[0-9]*\] ' "$fuzz_log" || true
echo "tests: the fuzz stage ended $((SECONDS - start)) s after the suite began (exit $fuzz_rc)"
soak_rc=0
wait "$soak_pid" || soak_rc=$?
trap - EXIT
tail -n 40 "$soak_log"
echo "tests: the short soak ended $((SECONDS - start)) s after the suite began (exit $soak_rc)"
for rc in "$suite_rc" "$fuzz_rc" "$soak_rc"; do
  if [ "$rc" -ne 0 ]; then exit "$rc"; fi
done
