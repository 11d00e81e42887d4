#!/usr/bin/env bash
# --energy-refill-ms sets how fast spent energy comes back: a game spends a point, which is
# back by the report with a refill of 1 ms and still spent with the default's ten minutes;
# faulty values are refused.
# Usage: EnergyRefill.sh <path of nerolu-gameserver>
set -euo pipefail
for bad in "--energy-refill-ms 0" "--energy-refill-ms x" "--energy-refill-ms -5" "--energy-refill-ms"; do
  # shellcheck disable=SC2086
  if "$1" $bad 2>/dev/null </dev/null; then echo "$bad was taken"; exit 1; fi
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

energy_after_a_game() {  # further server arguments...
  coproc SERVER { exec "$@" --starter-deck --report "$dir/report.json"; }
  local pid=$SERVER_PID line port
  read -r line <&"${SERVER[0]}"
  port=${line##*:}
  post() {
    local body=$1 token=${2:-}
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf 'POST /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nX-App-Access-Token: %s\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
      "$token" "${#body}" "$body" >&3
    cat <&3
    exec 3<&-
  }
  local signin token started
  signin=$(post '{"query":"mutation { startAsGuest { accessToken } }"}')
  token=$(sed -n 's/.*"accessToken":"\([0-9a-f]*\)".*/\1/p' <<<"$signin")
  [[ -n "$token" ]] || { echo "no token in: $signin"; exit 1; }
  started=$(post '{"query":"mutation { startGame(clientTime: \"2026-01-01T00:00:00Z\") { __typename } }"}' "$token")
  [[ "$started" != *'"errors"'* ]] || { echo "the game did not start: $started"; exit 1; }
  kill -TERM "$pid"
  wait "$pid" || true
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["players"][0]["energy"])' "$dir/report.json"
}
[[ $(energy_after_a_game "$1") == 19 ]] || { echo "the default refill gave the point back"; exit 1; }
refilled=$(energy_after_a_game "$1" --energy-refill-ms 1)
[[ "$refilled" == 20 ]] || { echo "with a refill of 1 ms the energy is $refilled"; exit 1; }
echo "energy refill set"
