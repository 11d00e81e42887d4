#!/usr/bin/env bash
# Builds the libFuzzer programs (the fuzz preset) and runs each for a bounded time,
# KIV_FUZZ_SECONDS each (default 20), from a scratch copy of its seeds in fuzz/corpus/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=()
for f in fuzz/*.cmake; do targets+=("$(basename "$f" .cmake)"); done
if [ ${#targets[@]} -eq 0 ]; then
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
seconds="${KIV_FUZZ_SECONDS:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  if [ -d "fuzz/corpus/$t" ]; then cp -r "fuzz/corpus/$t/." "$work/$t/"; fi
  echo "fuzz: $t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build/fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/" "$work/$t" >"$work/$t.log" 2>&1; then
    tail -n 80 "$work/$t.log"
    echo "fuzz: $t failed"
    exit 1
  fi
  tail -n 4 "$work/$t.log"
done
