#!/usr/bin/env bash
# With --inventory N a guest starts with N seeded tackles beside the starting one, tackle
# boxes, zavo, other items and three tickets; a bad count is refused. With
# --inventory-level L every tackle of the guest's starts at level L or above (the drawn
# levels go below it without); a level outside 1 to 30 is refused. With
# --inventory-unlisted none of them is listed (some are without).
# Usage: SeededInventory.sh <path of nerolu-gameserver>
set -euo pipefail
if "$1" --inventory 0 2>/dev/null; then echo "--inventory 0 was taken"; exit 1; fi
for level in 0 31 x; do
  if "$1" --inventory 40 --inventory-level "$level" 2>/dev/null; then echo "--inventory-level $level was taken"; exit 1; fi
done

start_server() {  # arguments...
  coproc SERVER { exec "$1" "${@:2}"; }
  pid=$SERVER_PID
  read -r line <&"${SERVER[0]}"
  port=${line##*:}
}
start_server "$1" --inventory 40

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

# The guest's tackle levels, the lowest first.
levels() {  # token
  post '{"query":"query { tackles { level } }"}' "$1" | grep -o '"level":[0-9]*' | cut -d: -f2 | sort -n | tr '\n' ' '
}
# How many of the guest's tackles are listed.
listed() {  # token
  post '{"query":"query { tackles { listPrice } }"}' "$1" | grep -o '"listPrice":"' | wc -l
}
drawn=$(levels "$token")
[[ "$drawn" == "1 "* ]] || { echo "the drawn levels start above 1: $drawn"; exit 1; }
(( $(listed "$token") > 0 )) || { echo "no seeded tackle is listed"; exit 1; }
kill -TERM "$pid"
wait "$pid" || true

start_server "$1" --inventory 40 --inventory-level 5 --inventory-unlisted
signin=$(post '{"query":"mutation { startAsGuest { accessToken } }"}')
token=$(sed -n 's/.*"accessToken":"\([0-9a-f]*\)".*/\1/p' <<<"$signin")
[[ -n "$token" ]] || { echo "no token in: $signin"; exit 1; }
raised=$(levels "$token")
read -r -a raised_levels <<<"$raised"
[[ ${#raised_levels[@]} -eq 41 && "${raised_levels[0]}" == 5 ]] || { echo "levels with --inventory-level 5: $raised"; exit 1; }
# Only the levels below 5 were raised.
expected=""
for level in $drawn; do expected+="$(( level < 5 ? 5 : level )) "; done
[[ "$expected" == "$raised" ]] || { echo "drawn $drawn, raised $raised"; exit 1; }
(( $(listed "$token") == 0 )) || { echo "$(listed "$token") tackles listed with --inventory-unlisted"; exit 1; }
kill -TERM "$pid"
wait "$pid" || true
echo "inventory seeded"
