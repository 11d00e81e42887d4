#!/usr/bin/env bash
# The executable's maintenance switch: bad times are refused with a message and a non-zero
# exit; started with --maintenance it answers every request with the maintenance error,
# SIGUSR1 switches it off (it serves again) and SIGUSR2 on again with the same window.
# Usage: MaintenanceSwitch.sh <path of nerolu-gameserver>
set -euo pipefail
server=$1

refused() {
  local out rc=0
  out=$("$server" --maintenance "$1" "$2" 2>&1) || rc=$?
  [[ $rc -ne 0 && "$out" == *"$3"* ]] || { echo "not refused ($rc): $1 $2: $out"; exit 1; }
}
refused "2030-02-30T00:00:00Z" "2031-01-01T00:00:00Z" "ISO-8601 UTC"
refused "2030-01-01T00:00:00+01:00" "2031-01-01T00:00:00Z" "ISO-8601 UTC"
refused "tomorrow" "2031-01-01T00:00:00Z" "ISO-8601 UTC"
refused "2031-01-01T00:00:00Z" "2030-01-01T00:00:00Z" "not after its begin"

coproc SERVER { exec "$server" --maintenance 2000-01-01T00:00:00Z 2999-12-31T23:59:59.500Z; }
pid=$SERVER_PID
read -r line <&"${SERVER[0]}"
[[ "$line" == "listening on http://127.0.0.1:"* ]] || { echo "unexpected first line: $line"; exit 1; }
port=${line##*:}

post() {
  local body='{"query":"mutation { startAsGuest { type } }"}'
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'POST /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
    "${#body}" "$body" >&3
  cat <&3
  exec 3<&-
}
expect_line() {
  read -r line <&"${SERVER[0]}"
  [[ "$line" == "$1" ]] || { echo "unexpected line: $line (wanted $1)"; exit 1; }
}

reply=$(post)
[[ "$reply" == *'"APP_MAINTENANCE"'* && "$reply" == *'2999-12-31T23:59:59.500Z'* ]] || { echo "not in maintenance: $reply"; exit 1; }

kill -USR1 "$pid"
expect_line "maintenance off"
reply=$(post)
[[ "$reply" == *'{"data":{"startAsGuest":{"type":"SIGN_UP"}}}'* ]] || { echo "not serving: $reply"; exit 1; }

kill -USR2 "$pid"
expect_line "maintenance on 2000-01-01T00:00:00Z 2999-12-31T23:59:59.500Z"
reply=$(post)
[[ "$reply" == *'"APP_MAINTENANCE"'* ]] || { echo "not in maintenance again: $reply"; exit 1; }

kill -TERM "$pid"
expect_line "stopping on signal 15"
wait "$pid"
echo "maintenance switched"
