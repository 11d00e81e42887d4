#!/usr/bin/env bash
# The soak: the release client plays scripted games against the local game server, the
# content server and the local chain, a fault proxy before the game server and one between
# it and the chain, then the end check judges the run (tests/apps/client/soak/soak.py).
#
#   bash scripts/soak.sh [--games N] [--players N] [--seed S] [more options of soak.py]
#
# --games N: the games played (default 1000), all players together, each of 2 s on the
# game server (--game-length-ms), a round of the other pages after every 50th of a
# player's; --players N: clients playing at once (default 1), each its own player, data
# folder, wallet, script and fault proxy before the game server, against the one game
# server and chain; --seed S: the fault proxies' schedule (default 1; the chain's proxy
# takes S+1, player k's game proxy S+2k), so that a run of one player is reproduced from
# its seed. Faults start after each player's first 20 games, 2 % of each kind.
# The run's folder is build/soak/run (the client's stamped log, the server's report, the
# proxies' fault logs, the samples; with several players each one's own files are in its
# folder player-K there); the figures go to build/soak/run/figures.json.
# The release settings with the test tools (the wallet seeding tool, the chain's compiled
# contracts) are built in build/soak, apart from build/release. Exit 0 when every end
# check passes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${KIV_BUILD_JOBS:-}
cmake --preset release -B build/soak -DKIV_BUILD_TESTS=ON -DKIV_BUILD_BENCH=OFF ${jobs:+-DKIV_BUILD_JOBS=$jobs}
cmake --build build/soak ${jobs:+-j "$jobs"} --target nerolu-client nerolu-gameserver nerolu-contentserver \
  nerolu-faultproxy nerolu-walletseed nerolu-marketsite chain_contracts
exec python3 tests/apps/client/soak/soak.py --build build/soak --source . --work build/soak/run "$@"
