#!/usr/bin/env bash
# Sets up the machine, builds the release preset and runs the headless client, which
# boots the game to its title page, logging each start step with its frame.
# Arguments are passed to the client (for example: --frames 300, or --until-page Title to
# stop there with exit 0, whatever step the input script is at). Unless they name a game server (--server-url URL), a local game
# server and a local content server (serving tests/peers/gameserver/server/content, the
# asset catalogue the start reads from "AssetServerUrl") are started on ephemeral loopback
# ports, the config points the client at them, and they are stopped when the client exits.
# The local game server starts new players with their land and tackle on the deck
# (--starter-deck), has its pictures answered by the content server and relays JSON-RPC
# to the local chain, which is started too when node has its packages (the chain's game
# contracts then go to the game server's --contracts); more of its
# options come from $NEROLU_SERVER_ARGS (for example "--game-length-ms 20000 --hits
# FILE --report FILE"). With --input-script FILE the client plays a player's steps and
# exits at their end; without one it plays scripts/guest_start.script: the title's start
# button and, on a new data folder, the sign-in dialog's guest road with the name form,
# to the home page, then the rankings, the whale history and the settings and home again,
# where it stays until stopped.
# A local market site (nerolu-marketsite, HTTPS with a certificate of its own, which the
# client is told to trust) is started too and named by the config's "MarketServerUrl"; it
# checks the web views' basic-auth header against the folder's settings (its log of page
# requests is not shown; the client cases read it). The footer's market
# button shows and opens the in-app market when the game server switches both on:
# NEROLU_SERVER_ARGS="--features in_app_market,show_in_app_market" (the wallet feature with a
# wallet also shows it); "--market-listing PRICE" gives the site a listing to sell.
# SIGINT and SIGTERM sent to this script (kill -INT <pid>, or Ctrl-C) are passed on to the
# client, the servers and the local chain; the script then waits for the client to finish
# and exits with 128 + the signal's number.
#
# The development run's data folder is $NEROLU_DATA_DIR (default build/release/run-data).
# A new folder gets fresh build settings beside it, in <folder>.settings.json (a random
# AES key and vectors, never checked in), which later runs reuse, since the folder's files
# are encrypted with them; the client keeps its secure storage's key beside them
# (<folder>.settings.storage-key), so the folder alone gives none of its secrets away.
# Each run encrypts the development config assets/Config/DevelopConfig.json, with the
# servers' addresses put in (the game server, the content server and the market site), into <folder>/Config.bytes, the config asset the client is
# given (--config): each folder has its own, and nothing is written into the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release

data_dir=${NEROLU_DATA_DIR:-build/release/run-data}
data_dir=${data_dir%/}
mkdir -p "$data_dir"
settings_file="$data_dir.settings.json"
config_file="$data_dir/Config.bytes"
# A folder made by an earlier version kept its settings inside: they move out beside it.
if [[ ! -s "$settings_file" && -s "$data_dir/build-settings.json" ]]; then
  mv "$data_dir/build-settings.json" "$settings_file"
fi
# An earlier version wrote the config asset into the sources; that file is stale.
rm -f assets/Config/Config.bytes
# The folder's files are encrypted with these settings, so a folder keeps its settings
# from run to run; only a new folder gets fresh ones.
if [[ ! -s "$settings_file" ]]; then
  (umask 077 && printf '{"aesKey": "%s", "configIv": "%s", "dataApiIv": "%s", "credentialIv": "%s", "webViewUser": "nerolu-dev", "webViewPassword": "%s"}\n' \
    "$(openssl rand -hex 16)" "$(openssl rand -hex 8)" "$(openssl rand -hex 8)" "$(openssl rand -hex 8)" \
    "$(openssl rand -hex 12)" > "$settings_file")
fi
aes_key=$(sed -n 's/.*"aesKey": "\([0-9a-f]*\)".*/\1/p' "$settings_file")
config_iv=$(sed -n 's/.*"configIv": "\([0-9a-f]*\)".*/\1/p' "$settings_file")
if [[ -z "$aes_key" || -z "$config_iv" ]]; then
  echo "$settings_file does not hold an AES key and a config vector" >&2
  exit 1
fi
set -- --data-dir "$data_dir" --settings "$settings_file" --config "$config_file" "$@"

# The config with the servers' addresses put in, encrypted with this run's settings.
write_config() {  # game-server-url asset-server-url market-site-url
  local plain="$data_dir/config.json"
  (umask 077 && sed -e "s|@GAME_SERVER_URL@|$1|" -e "s|@ASSET_SERVER_URL@|$2|" -e "s|@MARKET_SERVER_URL@|$3|" \
    assets/Config/DevelopConfig.json > "$plain")
  # The key goes through a pipe from the shell's own printf, never on a command line.
  printf '%s' "$aes_key" | bash scripts/encrypt_config.sh "$config_iv" "$plain" "$config_file"
  rm -f "$plain"
}

given_server=""
given_script=""
previous=""
for arg in "$@"; do
  [[ "$previous" == --server-url ]] && given_server=$arg
  [[ "$previous" == --input-script ]] && given_script=$arg
  previous=$arg
done
[[ -n "$given_script" ]] || set -- "$@" --input-script scripts/guest_start.script
if [[ -n "$given_server" ]]; then
  cmake --build --preset release --target nerolu-client
  write_config "$given_server" "http://localhost:8080/" "https://localhost:8443/"
  exec build/release/apps/client/nerolu-client "$@"
fi

cmake --build --preset release --target nerolu-client nerolu-gameserver nerolu-contentserver nerolu-marketsite
peers=build/release/tests/peers/gameserver/server
# Each server's output is read through a descriptor of its own (bash keeps one coprocess
# at a time).
exec {content_fd}< <(exec "$peers/nerolu-contentserver" --root tests/peers/gameserver/server/content \
  --any-picture assets/Game/Deck/home_bg_common.png)
content_pid=$!
server_pid=
chain_pid=
market_pid=
# After a signal that forward() passed on, each server has had its stop: it is waited for,
# not signalled again.
stop_servers() {
  [[ -n "${signalled:-}" ]] ||
    kill ${server_pid:+"$server_pid"} ${chain_pid:+"$chain_pid"} ${market_pid:+"$market_pid"} "$content_pid" 2>/dev/null || true
  wait ${server_pid:+"$server_pid"} ${chain_pid:+"$chain_pid"} ${market_pid:+"$market_pid"} "$content_pid" 2>/dev/null || true
}
trap stop_servers EXIT
# A signal is passed on to the client and both servers. Before the client runs, the
# script ends at once; afterwards it waits for the client to stop.
client_pid=""
caught=""
signalled=""
forward() {  # signal name
  caught=$1 signalled=$1
  kill -s "$1" ${client_pid:+"$client_pid"} ${server_pid:+"$server_pid"} ${chain_pid:+"$chain_pid"} ${market_pid:+"$market_pid"} "$content_pid" 2>/dev/null || true
  [[ -n "$client_pid" ]] || exit $((128 + $(kill -l "$1")))
}
trap 'forward INT' INT
trap 'forward TERM' TERM

# Each server prints "listening on http://127.0.0.1:PORT" once it serves.
if ! read -r line <&"$content_fd" || [[ "$line" != "listening on "* ]]; then
  echo "the local content server did not start" >&2
  exit 1
fi
content_url=${line#listening on }
# The market site: its certificate beside the folder's settings (the client trusts it), the
# basic-auth credentials of the settings in an owner-only file it reads at its start.
market_certificate="$data_dir.market-site.pem"
market_args=(--certificate "$market_certificate")
web_user=$(sed -n 's/.*"webViewUser": "\([^"]*\)".*/\1/p' "$settings_file")
web_password=$(sed -n 's/.*"webViewPassword": "\([^"]*\)".*/\1/p' "$settings_file")
market_auth=""
if [[ -n "$web_user" && -n "$web_password" ]]; then
  market_auth=$(mktemp)
  (umask 077 && printf '%s:%s\n' "$web_user" "$web_password" > "$market_auth")
  market_args+=(--basic-auth "$market_auth")
fi
exec {market_fd}< <(exec "$peers/nerolu-marketsite" "${market_args[@]}")
market_pid=$!
if ! read -r line <&"$market_fd" || [[ "$line" != "listening on "* ]]; then
  [[ -z "$market_auth" ]] || rm -f "$market_auth"
  echo "the local market site did not start" >&2
  exit 1
fi
[[ -z "$market_auth" ]] || rm -f "$market_auth"
market_url=${line#listening on }
# The local chain (tests/peers/chain/chain-peer.mjs under node), when node and its packages
# are there: the game server relays "/rpc/<chain id>" to it (--rpc-relay). It reads its
# requests from a pipe this script holds, and is stopped by its pid with the servers.
relay_args=()
# The release preset builds the test contracts for its benchmarks (bench/peers_chain); a
# tree configured with the tests has them under tests/peers/chain.
find_contracts() {
  local candidate
  for candidate in build/release/bench/peers_chain/contracts.json build/release/tests/peers/chain/contracts.json; do
    [[ -s "$candidate" ]] && { contracts=$candidate; return 0; }
  done
  return 1
}
contracts=""
if command -v node >/dev/null && [[ -d tests/peers/chain/node_modules ]] &&
  cmake --build --preset release --target chain_contracts >/dev/null 2>&1 && find_contracts; then
  chain_fifo=$(mktemp -u)
  mkfifo "$chain_fifo"
  exec {chain_fd}< <(exec node tests/peers/chain/chain-peer.mjs "$contracts" <"$chain_fifo")
  chain_pid=$!
  exec {chain_in}>"$chain_fifo"
  rm -f "$chain_fifo"
  if read -r line <&"$chain_fd" && chain=$(python3 -c 'import json,sys; c=json.loads(sys.argv[1]); print(c["chainId"], c["url"])' "$line"); then
    read -r chain_id chain_url <<<"$chain"
    relay_args=(--rpc-relay "$chain_id" "$chain_url")
    # The game's contracts on it, as the game server reports them (unless
    # $NEROLU_SERVER_ARGS names its own): the payment contract is the shop's and the market's.
    if [[ " ${NEROLU_SERVER_ARGS:-} " != *" --contracts "* ]] &&
      python3 - "$line" "$data_dir/contracts.json" <<'PY'
import json, sys
chain = json.loads(sys.argv[1])
game = chain["game"]
kinds = [("GT", game["token"], game["tokenAbi"]), ("UT", chain["token"], ""), ("NT", game["native"], game["nativeAbi"])]
kinds += [(kind, game["nft"], game["nftAbi"]) for kind in ("TACKLE", "TACKLE_BOX", "ITEM")]
kinds += [(kind, game["pay"], game["payAbi"]) for kind in ("SHOP_SERVICE", "MARKET_SERVICE")]
json.dump([{"kind": k, "address": a, "abiJson": abi} for k, a, abi in kinds], open(sys.argv[2], "w"))
PY
    then
      relay_args+=(--contracts "$data_dir/contracts.json")
    fi
    echo "local chain $chain_id at $chain_url"
  else
    echo "the local chain did not start; the game server relays no chain" >&2
  fi
else
  echo "no local chain (node, tests/peers/chain/node_modules or its contracts are missing)" >&2
fi
read -r -a server_args <<<"${NEROLU_SERVER_ARGS:-}"
exec {game_fd}< <(exec "$peers/nerolu-gameserver" --starter-deck --picture-base "$content_url" ${relay_args[@]+"${relay_args[@]}"} ${server_args[@]+"${server_args[@]}"})
server_pid=$!
if ! read -r line <&"$game_fd" || [[ "$line" != "listening on "* ]]; then
  echo "the local game server did not start" >&2
  exit 1
fi
server_url=${line#listening on }
echo "local game server at $server_url; local content server at $content_url; market site at $market_url"
write_config "$server_url" "$content_url" "$market_url"

# The client runs in the background, so that the script's traps run while it waits (bash
# runs a trap only once a foreground command ends). Its standard input stays the script's.
build/release/apps/client/nerolu-client --server-url "$server_url" --trust-certificates "$market_certificate" "$@" <&0 &
client_pid=$!
status=0
while :; do
  # A trapped signal ends the wait early; wait again until the client itself has ended.
  caught=""
  wait "$client_pid" && status=0 || status=$?
  [[ -n "$caught" ]] || break
done
[[ -z "$signalled" ]] || exit $((128 + $(kill -l "$signalled")))
exit "$status"
