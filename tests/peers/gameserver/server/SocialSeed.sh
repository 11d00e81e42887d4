#!/usr/bin/env bash
# With --social FILE the season, the groups and the players with their catches come from
# the file: a guest sees the seeded season and its results; a faulty file is refused.
# Usage: SocialSeed.sh <path of nerolu-gameserver>
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '%s' '{"season": {"name": "Seeded Cup", "targets": ["1001"]}, "linkBase": "http://127.0.0.1:9",
  "groups": [{"name": "Seeded Club", "score": "3"}],
  "players": [{"name": "Heavy", "group": 0, "catches": [{"itemMasterId": "1001", "weight": "12.5"}]}]}' >"$dir/social.json"
printf '%s' '{"players": [{"group": 5}]}' >"$dir/bad.json"
if "$1" --social "$dir/bad.json" 2>/dev/null; then echo "a faulty seed was taken"; exit 1; fi
if "$1" --social "$dir/missing.json" 2>/dev/null; then echo "a missing seed was taken"; exit 1; fi

coproc SERVER { exec "$1" --social "$dir/social.json"; }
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
season=$(post '{"query":"query { currentRankingSeason { name } currentRankingSeasonResults { weight user { name userGroup { name externalUrl } } } }"}' "$token")
[[ "$season" == *'"name":"Seeded Cup"'* && "$season" == *'"weight":"12.5"'* && "$season" == *'"name":"Heavy"'* &&
   "$season" == *'"name":"Seeded Club"'* && "$season" == *'http://127.0.0.1:9/groups/'* ]] ||
  { echo "unexpected season: $season"; exit 1; }

kill -TERM "$pid"
wait "$pid" || true
echo "social seeded"
