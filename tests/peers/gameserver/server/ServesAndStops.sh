#!/usr/bin/env bash
# The executable serves on the loopback port it prints, writes its report on SIGHUP and
# runs on, and stops cleanly on SIGTERM.
# Usage: ServesAndStops.sh <path of nerolu-gameserver>
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
coproc SERVER { exec "$1" --report "$dir/report.json"; }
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

kill -HUP "$pid"
read -r line <&"${SERVER[0]}"
[[ "$line" == "report written to $dir/report.json" ]] || { echo "unexpected line after SIGHUP: $line"; exit 1; }
python3 -c 'import json, sys; r = json.load(open(sys.argv[1])); assert len(r["players"]) == 1 and r["players"][0]["games"] == [], r' \
  "$dir/report.json" || { echo "unexpected report"; exit 1; }
[[ ! -e "$dir/report.json.partial" ]] || { echo "a partial report was left"; exit 1; }

kill -TERM "$pid"
read -r last <&"${SERVER[0]}"
wait "$pid"
[[ "$last" == "stopping on signal 15" ]] || { echo "unexpected last line: $last"; exit 1; }
echo "served and stopped"
