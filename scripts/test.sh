#!/usr/bin/env bash
# Sets up the machine, builds the sanitizer preset and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan "$@"
bash scripts/fuzz.sh
