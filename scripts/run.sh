#!/usr/bin/env bash
# Sets up the machine, builds the release preset and runs the headless client.
# Arguments are passed to the client (for example: --frames 300). Unless they name a game
# server (--server-url URL), a local game server is started on an ephemeral loopback port,
# the client is pointed at it, and it is stopped when the client exits (Ctrl-C too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release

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
