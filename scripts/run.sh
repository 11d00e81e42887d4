#!/usr/bin/env bash
# Sets up the machine, builds the release preset and runs the headless client.
# Arguments are passed to the client (for example: --frames 300).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target nerolu-client
exec build/release/apps/client/nerolu-client "$@"
