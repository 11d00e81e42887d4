#!/usr/bin/env bash
# Sets up the machine, builds the sanitizer preset, checks the build's budget (no step
# above 1.5 GB peak, scripts/build_budget.py) and runs the whole suite, then the fuzz stage.
# The suite holds the short soak (CTest soak.Short: 20 games through the fault proxies under
# the sanitizers), which takes some 20 to 30 minutes beside the other tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan
start=$SECONDS
cmake --build --preset asan
echo "build: asan in $((SECONDS - start)) s"
python3 scripts/build_budget.py build/asan
ctest --preset asan "$@"
bash scripts/fuzz.sh
