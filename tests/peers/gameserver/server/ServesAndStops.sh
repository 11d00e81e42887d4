#!/usr/bin/env bash
# The executable serves on the loopback port it prints and stops cleanly on SIGTERM.
# Usage: ServesAndStops.sh <path of nerolu-gameserver>
set -euo pipefail
coproc SERVER { exec "$1"; }
pid=$SERVER_PID
read -r line <&"${SERVER[0]}"
[[ "$line" == "listening on http://127.0.0.1:"* ]] || { echo "unexpected first line: $line"; exit 1; }
port=${line##*:}

body='{"query":"mutation { startAsGuest { type } }"}'
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'POST /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
  "${#body}" "$body" >&3
reply=$(cat <&3)
exec 3<&-
[[ "$reply" == *'{"data":{"startAsGuest":{"type":"SIGN_UP"}}}'* ]] || { echo "unexpected reply: $reply"; exit 1; }

kill -TERM "$pid"
read -r last <&"${SERVER[0]}"
wait "$pid"
[[ "$last" == "stopping on signal 15" ]] || { echo "unexpected last line: $last"; exit 1; }
echo "served and stopped"
