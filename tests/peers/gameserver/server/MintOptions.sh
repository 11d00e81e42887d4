#!/usr/bin/env bash
# --mint-dsr sets what the mint information answers and --tackle-costs the costs that a mint
# preview lists (not payable for a guest with nothing); faulty values (and a faulty
# --repair-rarity-ups count) are refused.
# Usage: MintOptions.sh <path of nerolu-gameserver>
set -euo pipefail
for bad in "--mint-dsr x" "--mint-dsr" "--tackle-costs -1 0 0" "--tackle-costs 1 many 0" "--tackle-costs 1 0 x" \
           "--repair-rarity-ups x" "--repair-rarity-ups -1" "--repair-rarity-ups"; do
  # shellcheck disable=SC2086
  if "$1" $bad 2>/dev/null </dev/null; then echo "$bad was taken"; exit 1; fi
done

coproc SERVER { exec "$1" --mint-dsr 7 --tackle-costs 20 2 4.5; }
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
info=$(post '{"query":"query {\n  tackleBoxMintInfo {\n    dsr\n  }\n}"}' "$token")
[[ "$info" == *'{"data":{"tackleBoxMintInfo":{"dsr":7}}}'* ]] || { echo "unexpected mint information: $info"; exit 1; }
tackles=$(post '{"query":"query { tackles { id } }"}' "$token")
id=$(sed -n 's/.*"id":"\([0-9]*\)".*/\1/p' <<<"$tackles")
[[ -n "$id" ]] || { echo "no tackle in: $tackles"; exit 1; }
preview=$(post '{"query":"mutation { prepareMintingTackleBox(parentTackleAId: '"$id"', parentTackleBId: '"$id"') { costs { amount payable type } mintable } }"}' "$token")
[[ "$preview" == *'"costs":[{"amount":"20","payable":false,"type":"UT"},{"amount":"2","payable":false,"type":"XT1"}],"mintable":false'* ]] ||
  { echo "unexpected preview: $preview"; exit 1; }

kill -TERM "$pid"
wait "$pid" || true
echo "mint options set"
