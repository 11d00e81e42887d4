#!/usr/bin/env bash
# Sets up the machine, builds the release preset and runs the headless client.
# Arguments are passed to the client (for example: --frames 300). Unless they name a game
# server (--server-url URL), a local game server is started on an ephemeral loopback port,
# the client is pointed at it, and it is stopped when the client exits (Ctrl-C too).
#
# The development run's data folder is $NEROLU_DATA_DIR (default build/release/run-data).
# Each run writes fresh build settings there (a random AES key and vectors, never checked
# in) and encrypts the development config assets/Config/DevelopConfig.json with them into
# assets/Config/Config.bytes, the config asset the framework reads.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release

data_dir=${NEROLU_DATA_DIR:-build/release/run-data}
mkdir -p "$data_dir"
aes_key=$(openssl rand -hex 16)
config_iv=$(openssl rand -hex 8)
data_api_iv=$(openssl rand -hex 8)
credential_iv=$(openssl rand -hex 8)
settings_file="$data_dir/build-settings.json"
(umask 077 && printf '{"aesKey": "%s", "configIv": "%s", "dataApiIv": "%s", "credentialIv": "%s"}\n' \
  "$aes_key" "$config_iv" "$data_api_iv" "$credential_iv" > "$settings_file")
bash scripts/encrypt_config.sh "$aes_key" "$config_iv" assets/Config/DevelopConfig.json assets/Config/Config.bytes
set -- --data-dir "$data_dir" --settings "$settings_file" "$@"

given_server=0
for arg in "$@"; do
  [[ "$arg" == --server-url ]] && given_server=1
done
if (( given_server )); then
  cmake --build --preset release --target nerolu-client
  exec build/release/apps/client/nerolu-client "$@"
fi

cmake --build --preset release --target nerolu-client nerolu-gameserver
coproc GAMESERVER { exec build/release/tests/peers/gameserver/server/nerolu-gameserver; }
server_pid=$GAMESERVER_PID
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# The server prints "listening on http://127.0.0.1:PORT" once it serves.
if ! read -r line <&"${GAMESERVER[0]}" || [[ "$line" != "listening on "* ]]; then
  echo "the local game server did not start" >&2
  exit 1
fi
server_url=${line#listening on }
echo "local game server at $server_url"

status=0
build/release/apps/client/nerolu-client --server-url "$server_url" "$@" || status=$?
exit "$status"
