#!/usr/bin/env bash
# Sets up the machine, builds the sanitizer preset, checks the build's budget (no step
# above 1.5 GB peak, scripts/build_budget.py) and runs the whole suite and the fuzz stage;
# with arguments, ctest takes them (a part of the suite) and the short soak runs only if
# they select it.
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
# CPU: it runs in a process group of its own beside them and the fuzz stage, which leaves
# it a core and 2 GB of memory, and is waited for last.
# The test programs' lists of tests are made when ctest first reads them after a build;
# reading them here first keeps the two ctest runs below from writing them at once.
ctest --preset asan -N >/dev/null
soak_log=build/asan/soak-short.log
setsid -w ctest --preset asan -R '^soak\.Short$' >"$soak_log" 2>&1 &
soak_pid=$!
trap 'kill -- "-$soak_pid" 2>/dev/null || true' EXIT
start=$SECONDS
ctest --preset asan -E '^soak\.Short$'
echo "tests: the suite but the short soak in $((SECONDS - start)) s"
KIV_FUZZ_SPARE_CORES=1 KIV_FUZZ_SPARE_MB=2048 bash scripts/fuzz.sh
soak_rc=0
wait "$soak_pid" || soak_rc=$?
trap - EXIT
tail -n 40 "$soak_log"
echo "tests: the short soak ended $((SECONDS - start)) s after the suite began (exit $soak_rc)"
exit "$soak_rc"
