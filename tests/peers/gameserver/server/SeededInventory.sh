#!/usr/bin/env bash
# With --inventory N a guest starts with N seeded tackles beside the starting one, tackle
# boxes, zavo, other items and three tickets; a bad count is refused.
# Usage: SeededInventory.sh <path of nerolu-gameserver>
set -euo pipefail
if "$1" --inventory 0 2>/dev/null; then echo "--inventory 0 was taken"; exit 1; fi

coproc SERVER { exec "$1" --inventory 40; }
pid=$SERVER_PID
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
signin=$(post '{"query":"mutation { startAsGuest { accessToken } }"}')
token=$(sed -n 's/.*"accessToken":"\([0-9a-f]*\)".*/\1/p' <<<"$signin")
[[ -n "$token" ]] || { echo "no token in: $signin"; exit 1; }
stats=$(post '{"query":"query { inventoryStats { tacklesCount tackleBoxesCount ticketsCount } }"}' "$token")
[[ "$stats" == *'"tacklesCount":41'* && "$stats" == *'"tackleBoxesCount":3'* && "$stats" == *'"ticketsCount":3'* ]] ||
  { echo "unexpected stats: $stats"; exit 1; }

kill -TERM "$pid"
wait "$pid" || true
echo "inventory seeded"
