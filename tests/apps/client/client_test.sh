#!/usr/bin/env bash
# Runs the client as a user would, one case per call:
#   client_test.sh CLIENT SOURCE_DIR WORK_DIR CASE [GAMESERVER CONTENTSERVER [WALLETSEED CONTRACTS_JSON [MARKETSITE]]]
# Each case makes its own asset root (the source tree's assets and a config asset made
# by scripts/encrypt_config.sh), build settings and data folder
# under WORK_DIR/CASE, runs the client and checks its exit status and what it printed.
# The framework cases load the framework scene alone; the game cases (boots_to_title,
# the damaged-save cases and failing_start) boot the game against the local game server
# and content server (given as programs) on loopback; plays_a_game plays one game from
# the title to its result through an input script and checks the game server's report.
# Fails with the client's output on a mismatch.
# The wallet cases also run the local chain (tests/peers/chain/chain-peer.mjs under node,
# with the compiled test contracts CONTRACTS_JSON) and seed a wallet with WALLETSEED.
set -euo pipefail
client=$1 source_dir=$2 work_dir=$3 case_name=$4
gameserver=${5:-} contentserver=${6:-} walletseed=${7:-} contracts_json=${8:-} marketsite=${9:-}
dir="$work_dir/$case_name"
rm -rf "$dir"
mkdir -p "$dir/assets" "$dir/data"
cp -r "$source_dir/assets/." "$dir/assets/"
rm -f "$dir/assets/Config/Config.bytes"

key=ClientTestKey0123456789abcdefXYZ
iv=ClientTestIv0123
write_settings() {  # aesKey configIv
  printf '{"aesKey": "%s", "configIv": "%s", "dataApiIv": "DataApiIv0123456", "credentialIv": "Credential012345"}\n' \
    "$1" "$2" > "$dir/settings.json"
}
make_config() {  # key iv json
  printf '%s' "$3" > "$dir/plain.json"
  printf '%s' "$1" | bash "$source_dir/scripts/encrypt_config.sh" "$2" "$dir/plain.json" "$dir/assets/Config/Config.bytes"
}
fps_config='{"all": [{"name": -7350432997926000161, "value": "45"}]}'

status=0
output=""
run() {  # client arguments...
  set +e
  output=$("$client" "$@" 2>&1)
  status=$?
  set -e
}
expect() {  # status pattern...
  local want=$1
  shift
  if [[ "$status" != "$want" ]]; then
    printf 'expected exit %s, got %s; output:\n%s\n' "$want" "$status" "$output" >&2
    exit 1
  fi
  for pattern in "$@"; do
    if ! grep -qE -- "$pattern" <<<"$output"; then
      printf 'expected output matching %s; output:\n%s\n' "$pattern" "$output" >&2
      exit 1
    fi
  done
}
standard=(--scene Framework/KivFramework.scene --asset-root "$dir/assets" --data-dir "$dir/data"
          --settings "$dir/settings.json")

# The cut scenes the client played, one key a line in order ("cut scene KEY played at frame F").
played_cut_scenes() {
  sed -nE 's/^\[log\] cut scene ([A-Za-z]+) played at frame [0-9]+$/\1/p' <<<"$output"
}
# Every catch's cut scene is the real in-game get: at least `min` plays of it, and no other key.
expect_in_game_get() {  # min
  local keys
  keys=$(played_cut_scenes | sort | uniq -c | awk '{print $2 ":" $1}' | tr '\n' ' ')
  if [[ ! "$keys" =~ ^InGameGet:([0-9]+)\ $ ]] || (( BASH_REMATCH[1] < $1 )); then
    printf 'expected at least %s in-game get cut scenes and no other, got: %s\n%s\n' "$1" "$keys" "$output" >&2
    exit 1
  fi
}

# Starts a peer program and waits (blocking on its output) for its "listening on URL"
# line; sets peer_url. The peers are stopped when the script exits.
peer_pids=()
peer_fd=""
stop_peers() {
  for pid in "${peer_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_peers EXIT
start_peer() {  # program arguments...
  local fd line=""
  exec {fd}< <(exec "$@" 2>&1)
  peer_pids+=($!)
  peer_fd=$fd
  if ! read -r -t 30 line <&"$fd" || [[ "$line" != "listening on "* ]]; then
    echo "peer $1 did not start: $line" >&2
    exit 1
  fi
  peer_url=${line#listening on }
}

# write_chain_contracts FILE: the game's contracts on the started chain, as the game
# server's --contracts reads them (UT is the chain's test token).
write_chain_contracts() {
  python3 - "$chain_info" "$1" <<'PY'
import json, sys
chain = json.loads(sys.argv[1])
game = chain["game"]
kinds = [("GT", game["token"], game["tokenAbi"]), ("UT", chain["token"], ""), ("NT", game["native"], game["nativeAbi"])]
kinds += [(kind, game["nft"], game["nftAbi"]) for kind in ("TACKLE", "TACKLE_BOX", "ITEM")]
json.dump([{"kind": k, "address": a, "abiJson": abi} for k, a, abi in kinds], open(sys.argv[2], "w"))
PY
}

# Starts both local servers (the game server with any further arguments given) and writes
# the development config with their addresses. The game server's pictures are answered by
# the content server, with a stand-in picture.
game_fd="" game_pid=""
start_servers() {  # game-server arguments...
  start_peer "$contentserver" --root "$source_dir/tests/peers/gameserver/server/content" \
    --any-picture "$source_dir/assets/Game/Deck/home_bg_common.png"
  local content_url=$peer_url
  start_peer "$gameserver" --picture-base "$content_url" ${chain_relay[@]+"${chain_relay[@]}"} "$@"
  game_fd=$peer_fd game_pid=${peer_pids[-1]}
  write_settings "$key" "$iv"
  sed -e "s|@GAME_SERVER_URL@|$peer_url|" -e "s|@ASSET_SERVER_URL@|$content_url|" \
    -e "s|@MARKET_SERVER_URL@|${market_url:-https://127.0.0.1:1/}|" \
    "$source_dir/assets/Config/DevelopConfig.json" > "$dir/config.json"
  make_config "$key" "$iv" "$(cat "$dir/config.json")"
}
# The local chain, for the cases that ask for it: start_chain (or start_chain_servers,
# which starts the chain and then both servers) runs chain-peer.mjs on an ephemeral
# loopback port with the accounts of chain_phrase funded and the game's contracts
# deployed, and keeps its first line, the chain's description ({"url", "chainId",
# "accounts", "game": {"token", "nft", "native", ...}}), in chain_info; the game server
# started after it relays "/rpc/CHAIN_ID" to it. chain_request sends it one request line
# (answered through ethers, see chain-peer.mjs) and sets chain_reply. The chain stops
# with the other peers, when the script exits however it exits.
chain_phrase="test test test test test test test test test test test junk"
chain_relay=()
chain_info="" chain_id="" chain_url="" chain_in="" chain_out=""
start_chain() {
  [[ -n "$contracts_json" && -s "$contracts_json" ]] || { echo "no compiled test contracts: '$contracts_json'" >&2; exit 1; }
  local fifo="$dir/chain.in" line=""
  rm -f "$fifo"
  mkfifo "$fifo"
  exec {chain_out}< <(exec node "$source_dir/tests/peers/chain/chain-peer.mjs" "$contracts_json" <"$fifo" 2>&1)
  peer_pids+=($!)
  # The script holds the chain's input open; the chain reads its requests from it.
  exec {chain_in}>"$fifo"
  rm -f "$fifo"
  if ! read -r -t 60 line <&"$chain_out" || [[ "$line" != "{"* ]]; then
    echo "the local chain did not start: $line" >&2
    exit 1
  fi
  chain_info=$line
  read -r chain_id chain_url < <(python3 -c 'import json,sys; c=json.loads(sys.argv[1]); print(c["chainId"], c["url"])' "$line")
  chain_relay=(--rpc-relay "$chain_id" "$chain_url")
}
chain_reply=""
chain_request() {  # one JSON request
  printf '%s\n' "$1" >&"$chain_in"
  read -r -t 30 chain_reply <&"$chain_out" || { echo "the local chain did not answer $1" >&2; exit 1; }
  if [[ "$chain_reply" == *'"error"'* ]]; then
    printf 'the local chain refused %s: %s\n' "$1" "$chain_reply" >&2
    exit 1
  fi
}
# The chain, then both servers with the wallet feature on (unless the arguments give their
# own --features, which must then name it) and the arguments given.
start_chain_servers() {  # game-server arguments...
  start_chain
  local features=(--features wallet) arg
  for arg in "$@"; do [[ "$arg" != --features ]] || features=(); done
  start_servers ${features[@]+"${features[@]}"} "$@"
}
# Seeds the data folder ($dir/data) with a wallet, as the client's import road leaves it:
# the phrase (chain_phrase unless given), the pass code and the create-or-import flag, by
# the seeding tool through the client's own stores. The secrets go through owner-only
# files, removed afterwards.
seed_wallet() {  # passcode [phrase]
  [[ -n "$walletseed" ]] || { echo "no wallet seeding tool given" >&2; exit 1; }
  (umask 077 && printf '%s' "${2:-$chain_phrase}" > "$dir/phrase.txt" && printf '%s' "$1" > "$dir/passcode.txt")
  local seeded
  if ! seeded=$("$walletseed" --data-dir "$dir/data" --settings "$dir/settings.json" --assets "$dir/assets" seed \
                  --phrase-file "$dir/phrase.txt" --passcode-file "$dir/passcode.txt" 2>&1); then
    rm -f "$dir/phrase.txt" "$dir/passcode.txt"
    printf 'the wallet was not seeded: %s\n' "$seeded" >&2
    exit 1
  fi
  rm -f "$dir/phrase.txt" "$dir/passcode.txt"
}

# Starts both servers (the game server with the arguments given and a report file), runs the
# input script for the frames given to the script's end without an error logged, then stops
# the game server and waits until it has written its report ($dir/report.json).
run_script_with_report() {  # script frames game-server arguments...
  local script=$1 frames=$2
  shift 2
  start_servers "$@" --report "$dir/report.json"
  run --input-script "$source_dir/tests/apps/client/$script" --frames "$frames" \
    --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
  expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$'
  no_errors
  stop_game_server
}
# Stops the game server and waits until it has written its report.
stop_game_server() {
  local line=""
  kill -TERM "$game_pid"
  while [[ "$line" != "report written to "* ]]; do
    read -r -t 30 line <&"$game_fd" || { echo "the game server wrote no report" >&2; exit 1; }
  done
}
boot_to_title() {  # data folder
  run --until-page Title --frames 1800 --asset-root "$dir/assets" --data-dir "$1" --settings "$dir/settings.json"
}
no_errors() {
  if grep -qE '^\[(error|exception)\]' <<<"$output"; then
    printf 'an error was logged:\n%s\n' "$output" >&2
    exit 1
  fi
}
# Bytes that look random but are the same on every run (AES-CTR of zeros).
noise() {  # count
  head -c "$1" /dev/zero | openssl enc -aes-256-ctr -nosalt -K "$(printf '%064d' 7)" -iv "$(printf '%032d' 3)"
}
# Boots once into a fresh data folder (the first boot, which writes the save files) and
# lists the files it wrote (relative to the folder, one a line) in $dir/first-boot.txt.
first_boot() {
  boot_to_title "$dir/first"
  expect 0 '^\[log\] page Title reached at frame'
  (cd "$dir/first" && find . -type f | sed 's|^\./||' | sort) > "$dir/first-boot.txt"
  if [[ $(grep -c '\.bytes$' "$dir/first-boot.txt") -lt 3 ]]; then
    printf 'the first boot wrote few save files:\n%s\n' "$(cat "$dir/first-boot.txt")" >&2
    exit 1
  fi
}
# A boot from a copy of the first boot's folder, whose listed files were changed by the
# caller, reaches the title page; each damaged save file is named in a warning and kept
# aside as <file>.unreadable holding the bytes it had.
expect_title_despite() {  # data folder, damaged files...
  local data=$1 file
  shift
  rm -rf "$dir/expected"
  for file in "$@"; do
    mkdir -p "$(dirname "$dir/expected/$file")"
    cp "$data/$file" "$dir/expected/$file"
  done
  boot_to_title "$data"
  expect 0 '^\[log\] page Title reached at frame'
  no_errors
  for file in "$@"; do
    [[ "$file" == *.bytes ]] || continue
    expect 0 "^\[warning\] save file \"[^\"]+\" \($data/$file\) cannot be read: .*kept aside as $data/$file\.unreadable"
    cmp -s "$dir/expected/$file" "$data/$file.unreadable" || { echo "$file was not kept aside as it was" >&2; exit 1; }
  done
}

case "$case_name" in
  boots)
    write_settings "$key" "$iv"
    make_config "$key" "$iv" "$fps_config"
    run --frames 120 "${standard[@]}"
    expect 0 '^\[log\] frame rate 30 fps$' 'boot end at frame [0-9]+; frame rate 45 fps' 'client stopped after 120 frames'
    first=$(head -n 1 <<<"$output")
    [[ "$first" == "[log] frame rate 30 fps" ]] || { echo "first line: $first" >&2; exit 1; }
    ;;
  server_url)
    write_settings "$key" "$iv"
    make_config "$key" "$iv" "$fps_config"
    run --frames 1 --server-url http://127.0.0.1:8080 "${standard[@]}"
    expect 0 'game server at http://127.0.0.1:8080' 'client stopped after 1 frames'
    ;;
  missing_config)
    write_settings "$key" "$iv"
    run --frames 120 "${standard[@]}"
    expect 1 'framework start failed: .*Config/Config\.bytes'
    ;;
  undecryptable_config)
    write_settings "$key" "$iv"
    make_config OtherKey0123456789abcdefghijklmn "$iv" "$fps_config"
    run --frames 120 "${standard[@]}"
    expect 1 'framework start failed: .*Config/Config\.bytes'
    ;;
  unparsable_fps)
    write_settings "$key" "$iv"
    make_config "$key" "$iv" '{"all": [{"name": -7350432997926000161, "value": "fast"}]}'
    run --frames 120 "${standard[@]}"
    expect 1 'framework start failed: config "App.Fps"'
    ;;
  bad_settings)
    printf '{"aesKey": "short"}' > "$dir/settings.json"
    run --frames 1 "${standard[@]}"
    expect 1 "settings file '.*settings.json': \"aesKey\" must be a text of 32 characters"
    run --frames 1 --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/none.json"
    expect 1 "settings file '.*none.json' cannot be read"
    ;;
  arguments)
    for args in "--frames abc" "--frames -5" "--frames 99999999999999999999" "--frames 2147483648"; do
      read -r -a list <<<"$args"
      run "${list[@]}" "${standard[@]}"
      expect 2 "^nerolu-client: --frames: .*'${list[1]}'"
    done
    run --frames '' "${standard[@]}"
    expect 2 "^nerolu-client: --frames: .*''"
    run --data-dir '' --frames 1
    expect 2 '^nerolu-client: --data-dir: the value is empty'
    run --colour blue
    expect 2 "^nerolu-client: unknown argument '--colour'"
    run --frames
    expect 2 '^nerolu-client: --frames: a value is missing'
    run --server-url ftp://x
    expect 2 "^nerolu-client: --server-url: expected an http:// or https:// URL, got 'ftp://x'"
    for seconds in 0 86401 1.5 x; do
      run --log-rss "$seconds" "${standard[@]}"
      expect 2 "^nerolu-client: --log-rss: expected a whole number of seconds from 1 to 86400, got '$seconds'"
    done
    printf 'wait-page Title\n\n# a comment\ntap-cell 17\n' > "$dir/bad.script"
    run --input-script "$dir/bad.script" "${standard[@]}"
    expect 2 "^nerolu-client: --input-script: '.*bad.script', line 4: a deck cell is 1 to 16, got '17'"
    printf 'press\n' > "$dir/bad.script"
    run --input-script "$dir/bad.script" "${standard[@]}"
    expect 2 "^nerolu-client: --input-script: '.*bad.script', line 1: 'press' is not a step"
    run --input-script "$dir/none.script" "${standard[@]}"
    expect 2 "^nerolu-client: --input-script: '.*none.script' cannot be read"
    run --help
    expect 0 '^usage: nerolu-client' '--frames N' '--input-script FILE'
    # Every step of an input script is listed.
    for step in wait-page guest-start press wait-shown tap-card wait-loaded tap-cell 'wait S'; do
      grep -qE -- "(^| |,)$step( |,|;|$)" <<<"$output" || { printf -- '--help does not list %s:\n%s\n' "$step" "$output" >&2; exit 1; }
    done
    ;;
  input_script)
    # A script ends the run at its end (exit 0), or at a step that cannot be done (exit 1,
    # naming its line), whatever --frames allows.
    write_settings "$key" "$iv"
    make_config "$key" "$iv" "$fps_config"
    printf '# waits, then ends\nwait 0.2\n' > "$dir/ok.script"
    run --input-script "$dir/ok.script" --frames 100000 --log-rss 60 "${standard[@]}"
    expect 0 '^\[log\] input script line 2 done at frame [0-9]+$' '^\[log\] input script done at frame' '^\[log\] cpu time '
    # The resident size at the first frame and at the end (60 s do not pass in between).
    [[ $(grep -cE '^\[log\] rss [1-9][0-9]* kB at frame [0-9]+$' <<<"$output") == 2 ]] ||
      { printf 'expected two resident-size lines:\n%s\n' "$output" >&2; exit 1; }
    printf 'wait 0.1\nwait-page Home 0.3\nwait 5\n' > "$dir/stuck.script"
    run --input-script "$dir/stuck.script" --frames 100000 "${standard[@]}"
    expect 1 'client stopped: input script line 2: the page Home was not reached in 0.3'
    printf 'press GameStartBtn 0.2\n' > "$dir/stuck.script"
    run --input-script "$dir/stuck.script" --frames 100000 "${standard[@]}"
    expect 1 'client stopped: input script line 1: no pressable button GameStartBtn'
    ;;
  unusable_data_folder)
    write_settings "$key" "$iv"
    touch "$dir/file"
    run --frames 1 --asset-root "$dir/assets" --settings "$dir/settings.json" --data-dir "$dir/file/data"
    expect 1 "data folder '$dir/file/data' cannot be created"
    set +e
    output=$(env -u HOME -u XDG_DATA_HOME "$client" --frames 1 --settings "$dir/settings.json" 2>&1)
    status=$?
    set -e
    expect 1 'no data folder: neither XDG_DATA_HOME nor HOME is set'
    ;;
  data_folder_in_use)
    # A second client on a data folder that a running client holds refuses to start,
    # naming the folder; once the first has stopped, a client starts there again.
    write_settings "$key" "$iv"
    make_config "$key" "$iv" "$fps_config"
    exec {first_fd}< <(exec "$client" --frames 1000000 "${standard[@]}" 2>&1)
    first_pid=$!
    peer_pids+=("$first_pid")
    line=""
    until [[ "$line" == "[log] client started; data in "* ]]; do
      read -r -t 30 line <&"$first_fd" || { echo "the first client did not start" >&2; exit 1; }
    done
    run --frames 1 "${standard[@]}"
    expect 1 "^nerolu-client: data folder '$dir/data' is in use by another client"
    [[ "$output" != *"client started"* ]] || { printf 'the second client started:\n%s\n' "$output" >&2; exit 1; }
    kill -TERM "$first_pid"
    wait "$first_pid" || { echo "the first client did not stop cleanly" >&2; exit 1; }
    run --frames 1 "${standard[@]}"
    expect 0 'client stopped after 1 frames'
    ;;
  boots_to_title)
    start_servers
    boot_to_title "$dir/data"
    steps=()
    for name in WaitBootEnd OnlineServices AnalyticsCountHook SetOnline MigrationHook LoadSettings LocalUserData \
                RemoteCatalog UILifeTimeScope OverlayUIs RootServices FirstPage ErrorHooks Done; do
      steps+=("start step [0-9]+ $name at frame [0-9]+")
    done
    expect 0 "${steps[@]}" '^\[log\] 19 root services started at frame [0-9]+$' \
      '^\[log\] page Title started at frame [0-9]+$' '^\[log\] page Title reached at frame'
    # In order: 1 to 14, then the title.
    order=$(grep -oE 'start step [0-9]+ ' <<<"$output" | awk '{print $3}' | tr '\n' ' ')
    [[ "$order" == "1 2 3 4 5 6 7 8 9 10 11 12 13 14 " ]] || { printf 'step order: %s\n%s\n' "$order" "$output" >&2; exit 1; }
    no_errors
    ;;
  damaged_saves_one_at_a_time)
    # Each file of the first boot in turn overwritten with as many random bytes.
    start_servers
    first_boot
    while read -r file; do
      rm -rf "$dir/data" && cp -r "$dir/first" "$dir/data"
      noise "$(stat -c %s "$dir/data/$file")" > "$dir/data/$file"
      expect_title_despite "$dir/data" "$file"
    done < "$dir/first-boot.txt"
    ;;
  damaged_saves_all_at_once)
    # Every file of the first boot overwritten with random bytes, then every one emptied.
    start_servers
    first_boot
    mapfile -t files < "$dir/first-boot.txt"
    cp -r "$dir/first" "$dir/data"
    for file in "${files[@]}"; do noise 200 > "$dir/data/$file"; done
    expect_title_despite "$dir/data" "${files[@]}"
    rm -rf "$dir/data" && cp -r "$dir/first" "$dir/data"
    for file in "${files[@]}"; do : > "$dir/data/$file"; done
    boot_to_title "$dir/data"
    expect 0 '^\[log\] page Title reached at frame'
    no_errors
    # Each emptied save file is set aside as well, named in a warning.
    for file in "${files[@]}"; do
      [[ "$file" == *.bytes ]] || continue
      expect 0 "^\[warning\] save file \"[^\"]+\" \($dir/data/$file\) cannot be read: the file is empty; kept aside as $dir/data/$file\.unreadable"
      [[ -f "$dir/data/$file.unreadable" && ! -s "$dir/data/$file.unreadable" ]] || { echo "$file was not kept aside" >&2; exit 1; }
    done
    ;;
  damaged_secure_storage)
    # A secure-storage file damaged or emptied after the first boot is kept aside as it
    # was, named in a warning, and the client starts; no other file is set aside.
    start_servers
    first_boot
    for count in 200 0; do
      rm -rf "$dir/data" && cp -r "$dir/first" "$dir/data"
      noise "$count" > "$dir/data/SecureStorage.bin"
      cp "$dir/data/SecureStorage.bin" "$dir/secure-storage-before"
      boot_to_title "$dir/data"
      expect 0 '^\[log\] page Title reached at frame' \
        "^\[warning\] secure storage file $dir/data/SecureStorage.bin cannot be read .*kept aside as $dir/data/SecureStorage.bin.unreadable"
      no_errors
      cmp -s "$dir/secure-storage-before" "$dir/data/SecureStorage.bin.unreadable" ||
        { echo "SecureStorage.bin was not kept aside as it was" >&2; exit 1; }
      aside=$(cd "$dir/data" && find . -name '*.unreadable' | sed 's|^\./||')
      [[ "$aside" == "SecureStorage.bin.unreadable" ]] || { printf 'set aside: %s\n' "$aside" >&2; exit 1; }
    done
    ;;
  plays_a_game)
    # One game from the title to its result and back home (one_game.script), against the
    # game server's scripted hits, with taps on the hit cell during the game; the server's
    # report, written when it stops, shows one finished game, its one catch paid into the
    # balance, and one game's energy spent.
    length_ms=6000
    start_servers --starter-deck --game-length-ms "$length_ms" --hits "$source_dir/tests/apps/client/one_game_hits.json" \
      --report "$dir/report.json"
    run --input-script "$source_dir/tests/apps/client/one_game.script" --frames 9000 --asset-root "$dir/assets" \
      --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$' \
      '^\[log\] cpu time [0-9.]+ s \(user [0-9.]+ s, system [0-9.]+ s\) in [0-9.]+ s of wall time$'
    no_errors
    # What the player saw, one line each: the pages in order, the game's outcome on its
    # result page, and the header's balances before and after the catch was paid.
    expect 0 '^\[log\] game result [^ ]+: 1 hits, 1 caught, 3 points$' \
      '^\[log\] header balances UT 0, GT [0-9.]+, NT [-0-9.]+ at frame [0-9]+$' \
      '^\[log\] header balances UT 3, GT [0-9.]+, NT [-0-9.]+ at frame [0-9]+$'
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    [[ "$pages" == "Title AssetDownload GameBoot Home InGame InGameResult Home " ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    # The catch was shown by the real in-game get cut scene.
    expect_in_game_get 1
    kill -TERM "${peer_pids[1]}"
    line=""
    while [[ "$line" != "report written to "* ]]; do
      read -r -t 30 line <&"$game_fd" || { echo "the game server wrote no report" >&2; exit 1; }
    done
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
from decimal import Decimal
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
p = players[0]
games = p["finishedGames"]
assert len(games) == 1 and not games[0]["turbo"], games
paid = sum(Decimal(g["utYield"]) for g in games)
assert Decimal(p["balance"]["ut"]) == paid, (p["balance"], paid)
spent = Decimal(p["energyMax"]) - Decimal(p["energy"])
assert spent == Decimal(games[0]["spentEnergy"]) and spent > 0, (p, games)
# The one scripted hit is caught by a tap and pays its yield.
assert games[0]["caught"] == 1 and paid == Decimal(3), games
print(f"one game finished: {games[0]['caught']} caught, {paid} UT paid, {spent} energy spent")
PY
    cpu=$(sed -nE 's/^\[log\] cpu time ([0-9.]+) s .* in ([0-9.]+) s of wall time$/\1 \2/p' <<<"$output")
    read -r cpu_s wall_s <<<"$cpu"
    awk -v c="$cpu_s" -v w="$wall_s" -v g="$length_ms" \
      'BEGIN { printf "client cpu time %.3f s in %.3f s of wall time, for a game of %.1f s (%.2f s of cpu a game second)\n", c, w, g / 1000, c / (g / 1000) }'
    ;;
  home_header)
    # The home page shows the page header (an added UI of the page, with the footer): the
    # input script finds the header's avatar button, which lies outside the page's own UI.
    start_servers
    run --input-script "$source_dir/tests/apps/client/home_header.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    ;;
  wallet_offer)
    # The wallet page with the server's wallet feature on, for a guest who has no wallet
    # (wallet_offer.script): the page starts on the spending tab, which, with no wallet,
    # offers to create or import one; the offer closed with neither leaves the page
    # through "back", to the home page.
    start_servers --features wallet
    run --input-script "$source_dir/tests/apps/client/wallet_offer.script" --frames 12000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] page WalletV2Top started at frame' \
      '^\[log\] dialog ConfirmCreateWallet .*closed with Cancel' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    # After the first home page: the states in the order the page entered them, then home.
    states=$(grep -oE '^\[log\] (UIWalletV2Top state [A-Za-z_]+|page [A-Za-z0-9]+ started)' <<<"$output" |
               sed -e 's/^\[log\] UIWalletV2Top state //' -e 's/^\[log\] page \([A-Za-z0-9]*\) started/page:\1/' |
               sed -e '1,/^page:Home$/d' -e '/^page:WalletV2Top$/d' | tr '\n' ' ')
    want='PageInit LoadSpendingTop SpendingTop SpendingTop_CreateWalletDialog page:Home '
    if [[ "$states" != "$want" ]]; then
      printf 'the wallet page went through "%s", not "%s"; output:\n%s\n' "$states" "$want" "$output" >&2
      exit 1
    fi
    ;;
  spending_withdrawal)
    # A guest with 10 UT and 3 GT in spending goes home once (new_player_home.script); then
    # the data folder is seeded with a wallet of the chain's phrase, and on the next run
    # (spending_withdrawal.script) the wallet layer registers its address with the stored
    # sign-in, and the spending tab withdraws 2.25 UT through its dialogs. The server holds
    # the address the chain's own derivation gives, the balance the tab showed after the
    # withdrawal, the 1 GT fee taken, and one UT withdrawal still transacting.
    start_chain_servers --start-balance 3 0 10 --report "$dir/report.json"
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    seed_wallet 246813
    chain_request "{\"op\":\"wallet\",\"phrase\":\"$chain_phrase\"}"
    address=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["address"])' "$chain_reply")
    run --input-script "$source_dir/tests/apps/client/spending_withdrawal.script" --frames 15000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] page WalletV2Top started at frame' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    rows=$(sed -nE 's/^\[log\] texts of TokenListArea: (.*)$/\1/p' <<<"$output")
    history=$(sed -nE 's/^\[log\] texts of History: (.*)$/\1/p' <<<"$output")
    stop_game_server
    python3 - "$dir/report.json" "$address" "$rows" "$history" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
from decimal import Decimal
report, address, rows, history = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3], sys.argv[4]
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
p = players[0]
# The stored sign-in registered the seeded wallet's address, once.
assert p["walletAddress"] is not None and p["walletAddress"].lower() == address.lower(), (p["walletAddress"], address)
assert report["requests"].count("updateMyWalletAddress") == 1, report["requests"]
before, after = rows.split("\n")
# Each row: its name, then its amount.
def amounts(line):
    texts = line.split(" | ")
    return {name: texts[i + 1] for i, name in enumerate(texts[:-1]) if name in ("UT", "GT", "NT")}
assert amounts(before).get("UT") == "10" and amounts(before).get("GT") == "3", before
assert "NT" not in amounts(before), before
shown = Decimal(amounts(after)["UT"])
assert shown == Decimal(p["balance"]["ut"]) == Decimal("7.75"), (after, p["balance"])
assert Decimal(p["balance"]["gt"]) == 2, p["balance"]
transfers = p["transfers"]
assert transfers == [{"kind": "UT", "direction": "SPENDING_TO_CHAIN", "status": "TRANSACTING", "value": "2.25"}], transfers
# The history's card of that move: its amount, its unit, and pending while it transacts.
card = history.split(" | ")
assert "-2.25" in card and "$UT" in card and "Pending" in card, history
print(f"{address} registered; UT {shown} shown and held; one withdrawal transacting")
PY
    ;;
  wallet_send)
    # A guest goes home once (new_player_home.script) on a server that gives new players
    # authenticator codes under a known secret and the local chain's contracts; the data
    # folder is then seeded with a wallet of the chain's phrase (account 0, which holds the
    # test token, the game's UT), and the next run (wallet_send.script) sends 1.5 UT to the
    # second account from the wallet tab, typing the authenticator code of the moment (from
    # oathtool) and the passcode. ethers then sees the second account's UT raised by 1.5
    # and the first's lowered by as much. The same run then deposits 3.25 GT from the wallet
    # tab into spending (new players start with 4 GT there): ethers sees the first account's
    # GT lowered by 3.25, and the game server, reading the deposit's receipt from the chain,
    # credits it once (its report: 7.25 GT, one registered hash, one settled deposit).
    otp_secret=JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP
    start_chain
    write_chain_contracts "$dir/contracts.json"
    start_servers --features wallet --otp-secret "$otp_secret" --contracts "$dir/contracts.json" --report "$dir/report.json" \
      --start-balance 4 0 0
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    seed_wallet 246813
    read -r token sender receiver < <(python3 -c 'import json,sys; c=json.loads(sys.argv[1]); print(c["token"], c["accounts"][0], c["accounts"][1])' "$chain_info")
    ut_of() {  # address: its test-token balance in base units
      chain_request "{\"op\":\"call\",\"to\":\"$token\",\"signature\":\"balanceOf(address) returns (uint256)\",\"args\":[\"$1\"]}"
      python3 -c 'import json,sys; print(json.loads(sys.argv[1])["result"][0])' "$chain_reply"
    }
    game_token=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["game"]["token"])' "$chain_info")
    gt_of() {  # address: its game-token (GT) balance in base units
      chain_request "{\"op\":\"call\",\"to\":\"$game_token\",\"signature\":\"balanceOf(address) returns (uint256)\",\"args\":[\"$1\"]}"
      python3 -c 'import json,sys; print(json.loads(sys.argv[1])["result"][0])' "$chain_reply"
    }
    sender_before=$(ut_of "$sender") receiver_before=$(ut_of "$receiver") gt_before=$(gt_of "$sender")
    # The codes of the next twenty minutes, each 30-second step a line after the first's time.
    now=$(date +%s)
    { echo "$now"; oathtool --totp -b -N "@$now" -w 40 "$otp_secret"; } > "$dir/codes.txt"
    sed "s|@CODES@|$dir/codes.txt|" "$source_dir/tests/apps/client/wallet_send.script" > "$dir/wallet_send.script"
    run --input-script "$dir/wallet_send.script" --frames 20000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] page WalletV2Top started at frame' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    history=$(sed -nE 's/^\[log\] texts of History: (.*)$/\1/p' <<<"$output")
    sender_after=$(ut_of "$sender") receiver_after=$(ut_of "$receiver") gt_after=$(gt_of "$sender")
    stop_game_server
    python3 - "$sender_before" "$sender_after" "$receiver_before" "$receiver_after" "$history" \
      "$gt_before" "$gt_after" "$dir/report.json" <<'PY' || { printf 'the send or the deposit does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
sender_before, sender_after, receiver_before, receiver_after = (int(v) for v in sys.argv[1:5])
history = sys.argv[5]
gt_before, gt_after = int(sys.argv[6]), int(sys.argv[7])
report = json.load(open(sys.argv[8]))
# The deposit: 3.25 GT (18 places) left the wallet, and spending was credited once.
assert gt_before - gt_after == 3_250_000_000_000_000_000, (gt_before, gt_after)
players = report["players"]
assert len(players) == 1, players
player = players[0]
assert player["balance"]["gt"] == "7.25", player["balance"]
deposits = [t for t in player["transfers"] if t["direction"] == "CHAIN_TO_SPENDING"]
assert deposits == [{"kind": "GT", "direction": "CHAIN_TO_SPENDING", "status": "DONE", "value": "3.25"}], deposits
assert len(player["registeredHashes"]) == 1, player["registeredHashes"]
assert report["requests"].count("registerTransactionHash") == 1, report["requests"]
sent = 1_500_000  # 1.5 UT at the test token's 6 places
assert receiver_after - receiver_before == sent, (receiver_before, receiver_after)
assert sender_before - sender_after == sent, (sender_before, sender_after)
# The history's row of that send: its amount out and its unit.
card = history.split(" | ")
assert "-1.5" in card and "$UT" in card, history
print(f"1.5 UT sent and seen on the chain; history: {history}; 3.25 GT deposited and credited once")
PY
    ;;
  wallet_create)
    # A guest makes a wallet through the wallet page's steps (wallet_create.script): the
    # passcode typed twice on the pad, then the phrase viewed through the offer that follows.
    # A second run on the same folder (wallet_create_again.script) finds the wallet: the
    # header's wallet button, the page with no create-or-import offer, its wallet tab. The phrase the client stored, read back by the
    # seeding tool, derives (ethers) the address the game server holds for the player.
    start_chain
    write_chain_contracts "$dir/contracts.json"
    start_servers --features wallet --contracts "$dir/contracts.json" --report "$dir/report.json"
    run --input-script "$source_dir/tests/apps/client/wallet_create.script" --frames 20000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] page RecoveryPhrase started at frame' \
      '^\[log\] input script done at frame [0-9]+$'
    no_errors
    first_output=$output
    (umask 077 && "$walletseed" --data-dir "$dir/data" --settings "$dir/settings.json" --assets "$dir/assets" \
       read-phrase --out "$dir/phrase.txt" >/dev/null) || { echo "the stored phrase could not be read back" >&2; exit 1; }
    chain_request "$(python3 -c 'import json,sys; print(json.dumps({"op": "wallet", "phrase": open(sys.argv[1]).read().strip()}))' "$dir/phrase.txt")"
    rm -f "$dir/phrase.txt"
    address=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["address"])' "$chain_reply")
    run --input-script "$source_dir/tests/apps/client/wallet_create_again.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] page WalletV2Top started at frame' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    if grep -q 'dialog ConfirmCreateWallet' <<<"$output"; then
      printf 'the second run offered to create a wallet again; output:\n%s\n' "$output" >&2
      exit 1
    fi
    grep -qE '^\[log\] UIWalletV2Top state SpendingTop$' <<<"$output" ||
      { printf 'the second run did not show the wallet page; output:\n%s\n' "$output" >&2; exit 1; }
    grep -qE '^\[log\] UIWalletV2Top state WalletTop$' <<<"$output" ||
      { printf 'the second run did not open the wallet tab; output:\n%s\n' "$output" >&2; exit 1; }
    stop_game_server
    python3 - "$dir/report.json" "$address" <<'PY' || { printf 'the report does not match; first run:\n%s\n' "$first_output" >&2; exit 1; }
import json, sys
report, address = json.load(open(sys.argv[1])), sys.argv[2]
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
# The created wallet's address, registered in its checksummed form.
assert players[0]["walletAddress"] == address, (players[0]["walletAddress"], address)
assert "updateMyWalletAddress" in report["requests"], report["requests"]
print(f"{address} created and registered")
PY
    ;;
  new_player_deck)
    # Without the starter deck a new guest owns one land and one tackle and has an empty
    # deck: the first home load (new_player_home.script) places the land alone on cell 1
    # with one one-cell save; no whole-deck save is sent and the tackle stays off the deck.
    start_servers --report "$dir/report.json"
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    kill -TERM "${peer_pids[1]}"
    line=""
    while [[ "$line" != "report written to "* ]]; do
      read -r -t 30 line <&"$game_fd" || { echo "the game server wrote no report" >&2; exit 1; }
    done
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
p = players[0]
assert len(p["landIds"]) == 1 and len(p["tackleIds"]) == 1, p
assert p["deck"] == [{"position": 1, "landId": p["landIds"][0], "tackleId": None}], p["deck"]
assert p["deckSaves"] == {"setDeckItem": 1, "setDeckItems": 0}, p["deckSaves"]
assert p["finishedGames"] == [], p["finishedGames"]
print("the land alone on cell 1; the tackle off the deck")
PY
    ;;
  edits_deck_and_plays)
    # A new player edits the deck and plays (edit_and_play.script): without the starter
    # deck the home load puts the only land alone on cell 1 (one one-cell save); the script
    # opens cell 1's edit, places the player's tackle from the tackle picker and confirms
    # through the footer (one whole-deck save), then plays one game to its result and home.
    run_script_with_report edit_and_play.script 12000 \
      --game-length-ms 6000 --hits "$source_dir/tests/apps/client/one_game_hits.json"
    # The catch was shown by the real in-game get cut scene.
    expect_in_game_get 1
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
p = players[0]
assert len(p["landIds"]) == 1 and len(p["tackleIds"]) == 1, p
assert p["deckSaves"] == {"setDeckItem": 1, "setDeckItems": 1}, p["deckSaves"]
assert p["deck"] == [{"position": 1, "landId": p["landIds"][0], "tackleId": p["tackleIds"][0]}], p["deck"]
games = p["finishedGames"]
# The scripted hit on cell 1 is caught by a tap: the placed tackle fished.
assert len(games) == 1 and games[0]["caught"] == 1, games
print(f"the tackle placed on cell 1 by one deck save; one game finished, {games[0]['caught']} caught")
PY
    ;;
  tackle_detail)
    # The detail pages from the tackle list (tackle_detail.script): a tackle listed at a typed
    # price through the sell dialog and its confirmation, then withdrawn; its level-up (timed
    # work) and the boost that ends it; a tackle box opened from its tab, its cut scene closed
    # onto the new tackle's page and back to the list. The report shows each commit once.
    run_script_with_report tackle_detail.script 12000 --inventory 300 --tackle-work 100 --features show_in_app_market
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
requests = report["requests"]
for field in ("listTackle", "cancelListingTackle", "upgradeTackleLevel", "boostTackleLevelUpgrade", "openTackleBox"):
    assert requests.count(field) == 1, (field, requests.count(field))
p = report["players"][0]
assert not any(t.get("listPrice") == "12" for t in p["tackles"]), "the listing at the typed price was withdrawn"
print("each commit once")
PY
    ;;
  adds_a_deck_cell)
    # A new player (the starter deck: its land and tackle on cell 1) with four open cells and
    # 25 UT adds a fifth (add_zone.script): the edit's add-cell button opens the new-cell
    # dialog, its decision adds the cell; the report shows five cells, one addition and its
    # 10 UT taken once.
    run_script_with_report add_zone.script 6000 --starter-deck --deck-cell-offer 4 10 25
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
p = players[0]
assert p["deckCells"] == {"open": 5, "added": 1}, p["deckCells"]
assert p["balance"]["ut"] == "15", p["balance"]
print("one cell added; its 10 UT taken once")
PY
    ;;
  shows_maintenance)
    # A server in maintenance (its window from a winter start to an end in summer) refuses
    # the guest start: the title page shows the maintenance notice (maintenance.script waits
    # for it and presses its decision), its times in the local zone's clock with the zone's
    # name in force at the start for both, and the client stays on the title page.
    start_servers --maintenance 2026-01-05T14:30:00Z 2099-07-01T16:00:00Z
    TZ=America/New_York run --input-script "$source_dir/tests/apps/client/maintenance.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] dialog Maintenance opened at frame [0-9]+$' \
      '^\[log\] maintenance notice: from Jan 5, 2026 09:30 Eastern Standard Time until Jul 1, 2099 12:00 Eastern Standard Time$' \
      '^\[log\] dialog Maintenance closed with Decision' '^\[log\] input script done at frame [0-9]+$'
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    if [[ "$pages" != "Title " ]] || grep -qE '^\[log\] signed in as guest' <<<"$output"; then
      printf 'signed in or left the title during maintenance (pages: %s):\n%s\n' "$pages" "$output" >&2
      exit 1
    fi
    ;;
  failing_start)
    # A flag table that does not parse fails every start the same way: each failure shows
    # the fatal-error dialog, whose OK (pressed by the script) reboots; the client stops
    # rebooting after the third failure and exits 1 naming it.
    start_servers
    printf 'not a table' > "$dir/assets/Assets/Project/Runtime/Asset/Local/MasterData/FlagMasterDataTable.json"
    printf '# OK on each failure'"'"'s fatal-error dialog, then time for the stop\n' > "$dir/fatal.script"
    printf 'wait-shown UIFatalErrorDialog 60\npress Decision 60\n%.0s' 1 2 3 >> "$dir/fatal.script"
    printf 'wait 10\n' >> "$dir/fatal.script"
    run --input-script "$dir/fatal.script" --frames 9000 --asset-root "$dir/assets" --data-dir "$dir/data" \
      --settings "$dir/settings.json"
    expect 1 '^\[error\] the start failed 3 times in a row: ' 'client stopped: the start failed 3 times in a row: '
    reboots=$(grep -c '^\[warning\] rebooting after a failure' <<<"$output" || true)
    [[ "$reboots" == 2 ]] || { printf 'expected 2 reboots, got %s:\n%s\n' "$reboots" "$output" >&2; exit 1; }
    shown=$(grep -c '^\[log\] dialog FatalError opened at frame' <<<"$output" || true)
    [[ "$shown" == 3 ]] || { printf 'expected 3 fatal-error dialogs, got %s:\n%s\n' "$shown" "$output" >&2; exit 1; }
    ;;
  guest_to_home)
    # A new player takes the title's guest road (new_player_home.script: the start button,
    # the sign-in dialog's guest option, its confirmation and the name form) to the home
    # page; the server saw the guest sign-in, the player read, the name and the
    # initialisation in that order. A second run on the same data folder signs the stored
    # player in with no sign-in call: the start button alone reaches home.
    start_servers --starter-deck --report "$dir/report.json"
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    # A new folder has no assets yet: the title confirms their download, which reboots
    # into the game boot and home.
    expect 0 '^\[log\] input script done at frame [0-9]+$' '^\[log\] the title fires "asset_download"$'
    no_errors
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    [[ "$pages" == "Title AssetDownload GameBoot Home " ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    first_output=$output
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] input script done at frame [0-9]+$' '^\[log\] the title fires "home"$'
    no_errors
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    [[ "$pages" == "Title Home " ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    if grep -qE 'dialog Login opened' <<<"$output"; then
      printf 'the second run opened the sign-in dialog:\n%s\n' "$output" >&2
      exit 1
    fi
    kill -TERM "${peer_pids[1]}"
    line=""
    while [[ "$line" != "report written to "* ]]; do
      read -r -t 30 line <&"$game_fd" || { echo "the game server wrote no report" >&2; exit 1; }
    done
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; first run:\n%s\nsecond run:\n%s\n' "$first_output" "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
requests = report["requests"]
sign_in = {"startAsGuest", "signInUp", "requestSignInUpEmail"}
first = [r for r in requests if r in sign_in | {"me", "updateMyName", "initialize"}]
# The first run: the guest sign-in, the player read, the name, the initialisation.
order = [first.index(r) for r in ("startAsGuest", "me", "updateMyName", "initialize")]
assert order == sorted(order), first
assert sum(r in sign_in for r in requests) == 1, requests
assert requests.count("updateMyName") == 1 and requests.count("initialize") == 1, requests
# The second run read the player again, with no sign-in.
assert requests[order[-1]:].count("me") >= 1, requests
print("one guest signed in once; named and initialised once; read again on the second run")
PY
    ;;
  resumes_after_kill)
    # A client killed (SIGKILL) 8 s into a game and started again on its folder signs the
    # same player in with no sign-in call; the start's in-game check finds the game still
    # running, the game page opens in its restart mode and the game is settled: the
    # server's report shows one player, one finished game and none left open.
    start_servers --starter-deck --game-length-ms 20000 --hits "$source_dir/tests/apps/client/one_game_hits.json" \
      --report "$dir/report.json"
    printf 'wait-page Title\nguest-start\nwait-page Home\npress GameStartBtn 20\nwait-page InGame\nwait 600\n' \
      > "$dir/into_game.script"
    "$client" --input-script "$dir/into_game.script" --frames 90000 --asset-root "$dir/assets" --data-dir "$dir/data" \
      --settings "$dir/settings.json" > "$dir/first.log" 2>&1 &
    client_pid=$!
    for _ in $(seq 1 1200); do
      grep -qE '^\[log\] page InGame started at frame' "$dir/first.log" && break
      kill -0 "$client_pid" 2>/dev/null || break
      sleep 0.1
    done
    if ! grep -qE '^\[log\] page InGame started at frame' "$dir/first.log"; then
      kill -KILL "$client_pid" 2>/dev/null || true
      printf 'the first run did not reach the game:\n%s\n' "$(cat "$dir/first.log")" >&2
      exit 1
    fi
    sleep 8
    kill -KILL "$client_pid"
    wait "$client_pid" 2>/dev/null || true
    printf 'wait-page Title\nguest-start\nwait-page InGameResult 90\npress HomeBtn\nwait-page Home\n' > "$dir/resume.script"
    run --input-script "$dir/resume.script" --frames 9000 --asset-root "$dir/assets" --data-dir "$dir/data" \
      --settings "$dir/settings.json"
    expect 0 '^\[log\] the title fires "in_game"$' '^\[log\] input script done at frame [0-9]+$'
    kill -TERM "${peer_pids[1]}"
    line=""
    while [[ "$line" != "report written to "* ]]; do
      read -r -t 30 line <&"$game_fd" || { echo "the game server wrote no report" >&2; exit 1; }
    done
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1, players
p = players[0]
assert len(p["finishedGames"]) == 1 and not p["gameOpen"], p
assert sum(r in ("startAsGuest", "signInUp") for r in report["requests"]) == 1, report["requests"]
print("the same player; one game settled, none left open")
PY
    ;;
  email_sign_up)
    # A new player signs up by e-mail: the start button, the address typed, the code sent
    # and typed from the server's mail log, the name form, home; the server made one
    # account, not a guest.
    start_servers --starter-deck --mail-log "$dir/mail.log" --report "$dir/report.json"
    cat > "$dir/email.script" <<SCRIPT
wait-page Title
press StartButton 120
type Email angler@example.test
press SendCode 60
type-mailed Code $dir/mail.log angler@example.test 30
press LoginDecision
type Name Angler
press Agree
press LoginDecision 30
optional press Decision 30
wait-page Home 120
SCRIPT
    run --input-script "$dir/email.script" --frames 9000 --asset-root "$dir/assets" --data-dir "$dir/data" \
      --settings "$dir/settings.json"
    expect 0 '^\[log\] input script done at frame [0-9]+$' '^\[log\] the title fires "asset_download"$' \
      '^\[log\] page Home started at frame'
    no_errors
    kill -TERM "${peer_pids[1]}"
    line=""
    while [[ "$line" != "report written to "* ]]; do
      read -r -t 30 line <&"$game_fd" || { echo "the game server wrote no report" >&2; exit 1; }
    done
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1 and not players[0]["guest"], players
requests = report["requests"]
order = [requests.index(r) for r in ("requestSignInUpEmail", "signInUp", "updateMyName", "initialize")]
assert order == sorted(order), requests
print("one e-mail account signed up, named and initialised")
PY
    ;;
  inventory_lists)
    # A guest with a seeded inventory (the server's --inventory 300) goes through the tackle
    # list's tabs and decides a sort-filter choice (inventory_lists.script: the rarity
    # order, the epic tackles alone, kept over a restart by the dialog's check box), which
    # changes the shown tackles. Stopped and started
    # again on the same folder, the tackle list shows them in the same order at once
    # (inventory_lists_again.script), a ticket card opens the ticket detail page, whose
    # arrows step and whose back button returns to the tickets tab, and in the deck editor
    # the land card's picker opens the land detail page by a long press of its first card.
    start_servers --inventory 300
    run --input-script "$source_dir/tests/apps/client/inventory_lists.script" --frames 30000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$' \
      '^\[log\] page TackleList started at frame' '^\[log\] cards of TackleBoxList: [0-9]' \
      '^\[log\] cards of OtherList: [0-9]' '^\[log\] dialog SortFilterTackleList opened at frame' \
      '^\[log\] dialog SortFilterTackleList closed with Decision'
    no_errors
    shown=$(sed -nE 's/^\[log\] cards of TackleList: (.*)$/\1/p' <<<"$output")
    [[ $(wc -l <<<"$shown") == 3 ]] || { printf 'expected three logs of the tackles:\n%s\n' "$output" >&2; exit 1; }
    opened=$(sed -n 2p <<<"$shown") decided=$(sed -n 3p <<<"$shown")
    if [[ "$opened" == "$decided" || "$decided" == *-* ]]; then
      printf 'the decision did not change the shown tackles (%s):\n%s\n' "$decided" "$output" >&2
      exit 1
    fi
    first_output=$output
    run --input-script "$source_dir/tests/apps/client/inventory_lists_again.script" --frames 30000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] input script done at frame [0-9]+$' '^\[log\] page LandDetail started at frame'
    no_errors
    again=$(sed -nE 's/^\[log\] cards of TackleList: (.*)$/\1/p' <<<"$output")
    if [[ "$again" != "$decided" ]]; then
      printf 'after the restart the tackles show as %s, not as decided (%s):\nfirst run:\n%s\nsecond run:\n%s\n' \
        "$again" "$decided" "$first_output" "$output" >&2
      exit 1
    fi
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    [[ "$pages" == "Title Home TackleList TicketDetail TackleList Home LandDetail " ]] ||
      { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    ;;
  craft)
    # A guest with a seeded inventory (the server's --inventory 300) crafts the server's UT
    # recipe from the craft page, opened from the tackle list's zavo tab (craft.script): the
    # confirmation, the reveal, the header's count-up, and back on the zavo tab. The report
    # shows the recipe's 5 UT paid and its two zavo gone, in one craft.
    run_script_with_report craft.script 30000 --inventory 300
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    [[ "$pages" == *"Home TackleList Craft TackleList " ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1 and players[0]["guest"], players
p = players[0]
crafts = p["crafts"]
assert len(crafts) == 1, crafts
assert len(crafts[0]["materialItemIds"]) == 2, crafts
held = {item["id"] for item in p["items"]}
assert not held & set(crafts[0]["materialItemIds"]), "the used zavo are gone"
assert report["requests"].count("performRecipeV2") == 1, report["requests"].count("performRecipeV2")
assert report["requests"].count("preparePerformingRecipe") == 1
assert p["balance"]["ut"] == "5", p["balance"]
print("one craft: its two zavo gone, its 5 UT paid")
PY
    ;;
  mint_and_repair)
    # A guest with a seeded inventory and the live tackle rules mints from the third tackle's
    # page with the first candidate, plays the mint to its end, collects the boxes onto the
    # box tab, then repairs the first broken tackle with the first material, which the server
    # grants a rarity-up (mint_and_repair.script). The report shows the two new boxes of that
    # pair (a great success, the server's default), one preview and one commit of each, the
    # consumed tackle gone and the repaired one's hearts restored, one rarity up.
    run_script_with_report mint_and_repair.script 30000 --inventory 300 --tackle-work 100 --repair-rarity-ups 1
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    want="Home TackleList TackleDetail TackleMint TackleBoxGet TackleList TackleDetail TackleRepair TackleDetail TackleList "
    [[ "$pages" == *"$want" ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    scenes=$(played_cut_scenes | tr '\n' ' ')
    [[ "$scenes" == "TackleBoxGet Repair RarityUp " ]] || { printf 'cut scenes: %s\n%s\n' "$scenes" "$output" >&2; exit 1; }
    sed -nE 's/^\[log\] cards of ([A-Za-z]+): (.*)$/\1 \2/p' <<<"$output" > "$dir/cards.txt"
    python3 - "$dir/report.json" "$dir/cards.txt" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
logged = [line.split() for line in open(sys.argv[2])]
lists = {}
for name, *ids in logged:
    lists.setdefault(name, []).append(ids)
# The tackle list, the mint's candidates, the tackles by hearts; the boxes; the materials.
tackle_lists, boxes_shown, materials = lists["TackleList"], lists["TackleBoxList"], lists["TackleRepairList"]
assert len(tackle_lists) == 3 and len(boxes_shown) == 1 and len(materials) == 1, lists
left, right = tackle_lists[0][2], tackle_lists[1][0]
target, material = tackle_lists[2][0], materials[0][0]
requests = report["requests"]
for field in ("prepareMintingTackleBox", "mintTackleBox", "prepareRepairingTackle", "repairTackle"):
    assert requests.count(field) == 1, (field, requests.count(field))
p = report["players"][0]
minted = [b["id"] for b in p["tackleBoxes"] if b["parents"]]
assert len(minted) == 2, p["tackleBoxes"]
assert all(b["parents"] == [left, right] for b in p["tackleBoxes"] if b["parents"]), (left, right, p["tackleBoxes"])
assert set(minted) <= set(boxes_shown[0]), ("the box tab shows the new boxes", minted, boxes_shown)
tackles = {t["id"]: t for t in p["tackles"]}
# Each parent counted the mint (one of them may be the repair's material since).
assert all(tackles[t]["mintingCount"] >= 1 for t in (left, right) if t in tackles), (left, right)
assert material not in tackles, "the consumed tackle is gone"
assert p["repairs"] == [{"tackleId": target, "consumedTackleId": material, "heartsBefore": 0.0,
                         "heartsAfter": 3.0, "enhanced": True}], p["repairs"]
assert tackles[target]["hearts"] == 3.0, tackles[target]
print("two boxes minted from the chosen pair and shown; the broken tackle repaired, its material gone")
PY
    ;;
  rankings)
    # A guest on a server seeded with two communities and three anglers (rankings_social.json)
    # opens the rankings from the home footer, a season row's angler and catch, back; the
    # first community's page with its rank, score and members, joins it, back (the ranking
    # reloaded once), the season's prizes; then from home the whale button (no whale is out:
    # the history) and the result history, home each time (rankings.script). The report shows the guest in the
    # joined community, each detail's own load asked once.
    run_script_with_report rankings.script 30000 --social "$source_dir/tests/apps/client/rankings_social.json"
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    want="Home Ranking RankingDetail Ranking RankingDetail Ranking RankingReward Ranking Home WhaleHistory Home ResultHistory Home "
    [[ "$pages" == *"$want" ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
guests = [p for p in report["players"] if p["guest"]]
assert len(guests) == 1, report["players"]
assert guests[0]["userGroup"] is not None and guests[0]["userGroup"]["name"] == "Deepwater", guests[0].get("userGroup")
seeded = {p["userId"]: p["userGroup"] for p in report["players"] if not p["guest"]}
assert sorted(g["name"] for g in seeded.values()) == ["Deepwater", "Deepwater", "Harbourside"], seeded
requests = report["requests"]
assert requests.count("currentUserGroupRankingResult") == 1, requests
assert requests.count("joinUserGroup") == 1, requests
# The guest was in no community: one preview, then the join, no leave.
joined = requests.index("joinUserGroup")
assert requests[:joined].count("prepareJoiningUserGroup") == 1 and "leaveUserGroup" not in requests, requests
# After the join the page reads the members again, and the ranking is read once more.
after = requests[joined:]
assert after.count("currentUserGroupRankingMemberResults") == 1, after
assert after.count("currentUserGroupRankingResults") == 1, after
assert after.count("currentRankingSeasonResults") == 1, after
# No whale is out: the home page's whale button opened the whale history.
assert "whaleHistory" in after, after
print("the season row's and the community's pages opened; the guest joined Deepwater; one reload")
PY
    ;;
  settings_account)
    # A guest opens the settings from the profile page (the header's player icon), raises the
    # music two steps in the volume dialog and keeps it (settings_account.script). The next
    # start on that folder applies the stored volume (logged among the settings applied at
    # start); its volume dialog starts from it, one step down is kept
    # (settings_account_again.script), and a third start applies that.
    start_servers --starter-deck --game-length-ms 6000 --hits "$source_dir/tests/apps/client/settings_account_hits.json" \
      --social "$source_dir/tests/apps/client/settings_account_social.json" --report "$dir/report.json"
    run --input-script "$source_dir/tests/apps/client/settings_account.script" --frames 20000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] settings applied at start: fps 60Fps, bgm 7, ' \
      '^\[log\] page Setting started at frame' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    run --input-script "$source_dir/tests/apps/client/settings_account_again.script" --frames 20000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] settings applied at start: fps 60Fps, bgm 9, se 7, ad 7, ' \
      '^\[log\] input script done at frame [0-9]+$'
    no_errors
    boot_to_title "$dir/data"
    expect 0 '^\[log\] settings applied at start: fps 60Fps, bgm 8, se 7, ad 7, ' '^\[log\] page Title reached at frame'
    # The catch of a game in the season ranking under the player's name; a new name on the
    # user name page (the profile page's name row), which the ranking then shows
    # (settings_account_name.script).
    run --input-script "$source_dir/tests/apps/client/settings_account_name.script" --frames 30000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] texts of ListFrame: .*Guest' '^\[log\] texts of ListFrame: .*Pikeman' \
      '^\[log\] input script done at frame [0-9]+$'
    no_errors
    stop_game_server
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
guests = [p for p in report["players"] if p["guest"]]
assert len(guests) == 1 and guests[0]["name"] == "Pikeman", report["players"]
requests = report["requests"]
# The guest road's first name, then the change.
assert requests.count("updateMyName") == 2, requests
# The change cleared the ranking's caches: the second visit asked the server again.
assert requests.count("currentRankingSeasonResults") == 2, requests
print("the name change sent, the ranking asked again and showing the new name")
PY
    ;;
  settings_account_email)
    # A guest registers a first e-mail address from the home page's register button: the
    # address typed, the code read from the server's mail log, "Link"; back home, the
    # settings page's e-mail row shows the address, and the server holds it on a player no
    # longer a guest.
    start_servers --starter-deck --mail-log "$dir/mail.log" --report "$dir/report.json"
    cat > "$dir/register.script" <<SCRIPT
wait-page Title
guest-start
wait-page Home 120
press RegisterEmailBtn 60
wait-page ChangeEmail 60
type NewEmailInputField guest.angler@example.test
press FooterCenterBtn 60
type-mailed PasscodeField $dir/mail.log guest.angler@example.test 60
press FooterCenterBtn 60
wait-page Home 120
open-page Setting
wait-page Setting 30
wait-text EmailButton guest.angler@example.test 30
SCRIPT
    run --input-script "$dir/register.script" --frames 9000 --asset-root "$dir/assets" --data-dir "$dir/data" \
      --settings "$dir/settings.json"
    expect 0 '^\[log\] input script done at frame [0-9]+$' '^\[log\] page ChangeEmail started at frame' \
      '^\[log\] texts of EmailButton: .*guest\.angler@example\.test'
    no_errors
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    [[ "$pages" == *"Home ChangeEmail Home Setting "* ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    stop_game_server
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
players = report["players"]
assert len(players) == 1, players
assert players[0]["email"] == "guest.angler@example.test" and not players[0]["guest"], players[0]
requests = report["requests"]
assert requests.count("requestChangeEmailAddressEmail") == 1 and requests.count("changeEmailAddress") == 1, requests
print("the guest's first address registered")
PY
    ;;
  settings_account_deletion)
    # A guest deletes the account from the settings page: "Next" (a guest needs no code),
    # the deletion dialog's confirmation; the game reboots to the title with nothing of
    # the player left on the device, and the server's report names the player deleted.
    start_servers --starter-deck --report "$dir/report.json"
    cat > "$dir/delete.script" <<SCRIPT
wait-page Title
guest-start
wait-page Home 120
open-page Setting
wait-page Setting 30
press DeleteAccountButton 30
wait-page DeleteAccount 30
press FooterCenterBtn 60
press Decision 30
wait-page Title 300
SCRIPT
    run --input-script "$dir/delete.script" --frames 12000 --asset-root "$dir/assets" --data-dir "$dir/data" \
      --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] page DeleteAccount started at frame' \
      '^\[log\] input script done at frame [0-9]+$'
    no_errors
    pages=$(sed -nE 's/^\[log\] page ([A-Za-z]+) started at frame [0-9]+$/\1/p' <<<"$output" | tr '\n' ' ')
    [[ "$pages" == *"Setting DeleteAccount "*"Title "* ]] || { printf 'pages: %s\n%s\n' "$pages" "$output" >&2; exit 1; }
    stop_game_server
    python3 - "$dir/report.json" <<'PY' || { printf 'the report does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
report = json.load(open(sys.argv[1]))
assert report["players"] == [], report["players"]
deleted = report["deletedPlayers"]
assert len(deleted) == 1 and deleted[0]["guest"], deleted
requests = report["requests"]
assert requests.count("prepareUnregisteringService") == 1 and requests.count("unregisterService") == 1, requests
print("the guest deleted on the server")
PY
    # A start on that folder finds no sign-in: the title waits for the player.
    boot_to_title "$dir/data"
    expect 0 '^\[log\] page Title reached at frame'
    if grep -qE '^\[log\] the title fires "home"' <<<"$output"; then
      printf 'the deleted player was signed in again:\n%s\n' "$output" >&2
      exit 1
    fi
    ;;
  shop_market)
    # The market from the home footer, paid on the chain. The local market site (HTTPS with
    # its own certificate, which the client trusts) is the config's market address and
    # checks the web views' basic-auth header; a seller lists a rare tackle at 3 (the
    # server's --market-listing). A guest goes home once; the data folder is seeded with a
    # wallet of the chain's phrase; a second run goes home again, so that the stored sign-in
    # registers the wallet's address. The case then plays the site's backend: it fetches
    # the server's signed payment of the listing for that wallet, and the third run
    # (shop_market.script) opens the market, sends the site's messages (an unknown one, the
    # on-chain purchase with the payment, then the bought tackle), confirms and pays on the
    # chain, and closes the rewards; then the shop from the footer, where it buys the first
    # card (10 UT from spending: the rewards and the header's UT) and the on-chain card (0.015
    # of the native coin, --on-chain-shop-item), confirmed and paid on the chain. The chain
    # holds each payment once; the server, reading the receipts, moved the listing to the
    # player once and delivered the shop's tackle once, and reports both purchases.
    # Then the store: a fourth run buys the shop's store card (--store-item, priced by the
    # store stand-in's catalog in the settings file); once the client has logged that it
    # keeps the receipt for resending and the server has granted it (its reply held back by
    # --hold-reply, as a reply lost to the stop), the client is killed by its pid. A fifth
    # run on the same folder resends the stored receipt at the shop's load, is answered that
    # it was granted already, and sends nothing on the shop's second load: the server
    # delivered the tackle once and counts the one repeat.
    [[ -n "$marketsite" ]] || { echo "no market site program given" >&2; exit 1; }
    (umask 077 && printf 'market-user:%s\n' "$(openssl rand -hex 12)" > "$dir/site-auth")
    start_peer "$marketsite" --certificate "$dir/site.pem" --basic-auth "$dir/site-auth"
    market_url=$peer_url market_fd=$peer_fd
    start_chain
    write_chain_contracts "$dir/contracts.json"
    python3 - "$chain_info" "$dir/contracts.json" <<'PY'
import json, sys
game = json.loads(sys.argv[1])["game"]
contracts = json.load(open(sys.argv[2]))
contracts += [{"kind": kind, "address": game["pay"], "abiJson": game["payAbi"]} for kind in ("SHOP_SERVICE", "MARKET_SERVICE")]
json.dump(contracts, open(sys.argv[2], "w"))
PY
    start_servers --features wallet,in_app_market --contracts "$dir/contracts.json" --report "$dir/report.json" \
      --market-listing 3 --on-chain-shop-item 0.015 --start-balance 0 0 25 \
      --store-item tackle_pack --hold-reply buyShopItemIap
    game_url=$peer_url
    read -r -t 30 line <&"$game_fd" || { echo "the game server named no listing" >&2; exit 1; }
    [[ "$line" =~ ^market\ listing:\ tackle\ ([0-9]+)\ at\ 3$ ]] || { echo "unexpected line: $line" >&2; exit 1; }
    tackle=${BASH_REMATCH[1]}
    # The web views' basic-auth credentials, as the run script keeps them in the settings.
    python3 - "$dir/settings.json" "$dir/site-auth" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
user, password = open(sys.argv[2]).read().strip().split(":", 1)
settings.update(webViewUser=user, webViewPassword=password)
# The store stand-in's catalog: the product the game server's store card is sold under.
settings.update(storeProducts=[{"id": "tackle_pack", "price": "$0.99", "currency": "USD"}])
json.dump(settings, open(sys.argv[1], "w"))
PY
    # Half a pair of credentials, and a trust file without a certificate, are refused.
    python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); s.pop("webViewPassword"); json.dump(s, open(sys.argv[2], "w"))' \
      "$dir/settings.json" "$dir/half.json"
    run --frames 1 --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/half.json"
    expect 1 'settings file .*half.json.: "webViewUser" and "webViewPassword" must be texts, both or neither'
    python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); s["storeProducts"].append({"id": "tackle_pack", "price": "$1"}); json.dump(s, open(sys.argv[2], "w"))' \
      "$dir/settings.json" "$dir/twice.json"
    run --frames 1 --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/twice.json"
    expect 1 'settings file .*twice.json.: "storeProducts" entry 2: the product .tackle_pack. is listed twice'
    python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); s["storeProducts"][0].pop("price"); json.dump(s, open(sys.argv[2], "w"))' \
      "$dir/settings.json" "$dir/unpriced.json"
    run --frames 1 --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/unpriced.json"
    expect 1 'settings file .*unpriced.json.: "storeProducts" entry 1 needs a non-empty "id" text and a "price" text'
    run --frames 1 "${standard[@]}" --trust-certificates "$dir/site-auth"
    expect 2 "--trust-certificates: '.*site-auth' holds no PEM certificate"
    client_args=(--asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
                 --trust-certificates "$dir/site.pem")
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 "${client_args[@]}"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    seed_wallet 246813
    chain_request "{\"op\":\"wallet\",\"phrase\":\"$chain_phrase\"}"
    address=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["address"])' "$chain_reply")
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 "${client_args[@]}"
    expect 0 '^\[log\] input script done at frame [0-9]+$'
    no_errors
    # The site's backend: the signed payment of the listing for the registered wallet.
    pay_args=$(curl -sf "$game_url/site/market-payment?wallet=$address&kind=tackle&id=$tackle") ||
      { echo "the game server signed no market payment for $address" >&2; exit 1; }
    # The listing's 3 NT, asked in wei.
    python3 -c 'import json,sys,urllib.parse; a = int(json.loads(urllib.parse.unquote(sys.argv[1]))["amount"], 16); sys.exit(0 if a == 3 * 10 ** 18 else "the listing at 3 NT is signed for %d wei" % a)' "$pay_args"
    sed -e "s|@PAY_ARGS@|$pay_args|" -e "s|@TACKLE_ID@|$tackle|" "$source_dir/tests/apps/client/shop_market.script" \
      > "$dir/shop_market.script"
    run --input-script "$dir/shop_market.script" --frames 20000 "${client_args[@]}"
    expect 0 '^\[log\] page Market started at frame' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    payment_id=$(python3 -c 'import json,sys,urllib.parse; print(int(json.loads(urllib.parse.unquote(sys.argv[1]))["paymentId"], 16))' "$pay_args")
    chain_request "{\"op\":\"call\",\"to\":\"$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["game"]["pay"])' "$chain_info")\",\"signature\":\"paid(uint256) returns (bool)\",\"args\":[\"$payment_id\"]}"
    paid=$chain_reply
    # The store card bought, the client killed once the receipt is kept and granted.
    "$client" --input-script "$source_dir/tests/apps/client/shop_store.script" --frames 20000 "${client_args[@]}" \
      > "$dir/store.log" 2>&1 &
    client_pid=$!
    kept='^\[log\] store receipt kept for resending: shop item 4, transaction ([^ ]+)$'
    for _ in $(seq 1 600); do
      grep -qE "$kept" "$dir/store.log" && break
      kill -0 "$client_pid" 2>/dev/null || break
      sleep 0.1
    done
    if ! grep -qE "$kept" "$dir/store.log"; then
      kill -KILL "$client_pid" 2>/dev/null || true
      printf 'the store run kept no receipt:\n%s\n' "$(cat "$dir/store.log")" >&2
      exit 1
    fi
    [[ "$(grep -E "$kept" "$dir/store.log")" =~ $kept ]]
    transaction=${BASH_REMATCH[1]}
    granted=""
    for _ in $(seq 1 100); do
      kill -HUP "$game_pid"
      line=""
      while [[ "$line" != "report written to "* ]]; do
        read -r -t 30 line <&"$game_fd" || { echo "the game server wrote no report" >&2; exit 1; }
      done
      if python3 - "$dir/report.json" "$transaction" <<'PY'
import json, sys
report, transaction = json.load(open(sys.argv[1])), sys.argv[2]
sys.exit(0 if any(p.get("transactionId") == transaction for player in report["players"] for p in player["purchases"]) else 1)
PY
      then granted=yes; break; fi
      sleep 0.1
    done
    kill -KILL "$client_pid" 2>/dev/null || true
    wait "$client_pid" 2>/dev/null || true
    [[ -n "$granted" ]] || { printf 'the server did not grant %s:\n%s\n' "$transaction" "$(cat "$dir/store.log")" >&2; exit 1; }
    if grep -qE '^\[log\] stored store receipt resolved|cut scene [A-Za-z]+ played|^\[log\] input script done' "$dir/store.log"; then
      printf 'the store run went on past the held reply:\n%s\n' "$(cat "$dir/store.log")" >&2
      exit 1
    fi
    run --input-script "$source_dir/tests/apps/client/shop_store_resend.script" --frames 20000 "${client_args[@]}"
    expect 0 "^\\[log\\] stored store receipt resolved: transaction $transaction, already processed$" \
      '^\[log\] input script done at frame [0-9]+$'
    no_errors
    if [[ $(grep -cE '^\[log\] stored store receipt resolved' <<<"$output") != 1 ]] ||
       grep -qE '^\[log\] store receipt kept for resending' <<<"$output"; then
      printf 'the stored receipt was not resolved exactly once:\n%s\n' "$output" >&2
      exit 1
    fi
    stop_game_server
    kill -TERM "${peer_pids[0]}"
    site_log=$(timeout 30 cat <&"$market_fd" || true)
    python3 - "$dir/report.json" "$tackle" "$paid" "$site_log" <<'PY' || { printf 'the purchase does not match; client output:\n%s\n' "$output" >&2; exit 1; }
import json, sys
from decimal import Decimal
report, tackle, paid, site_log = json.load(open(sys.argv[1])), sys.argv[2], json.loads(sys.argv[3]), sys.argv[4]
# The site was loaded with the configured basic-auth header on every request, none without.
pages = [line for line in site_log.splitlines() if line.startswith("GET /page/market")]
assert pages and all(line.endswith("authorization ok") for line in pages), site_log
assert paid["result"] == [True], paid
guests = [p for p in report["players"] if p["guest"]]
sellers = [p for p in report["players"] if not p["guest"]]
assert len(guests) == 1 and len(sellers) == 1, report["players"]
buyer, seller = guests[0], sellers[0]
assert tackle in [t["id"] for t in buyer["tackles"]], buyer["tackles"]
assert tackle not in [t["id"] for t in seller["tackles"]], seller["tackles"]
assert all(t["listPrice"] is None for t in buyer["tackles"] if t["id"] == tackle), buyer["tackles"]
# The shop: a tackle for 10 UT from spending, one paid on chain and one bought in the store,
# each delivered once; the store receipt sent twice (before the kill and after the restart).
purchases = buyer["purchases"]
assert [(p["kind"], p["shopItemId"]) for p in purchases] == [("token", 1), ("onChain", 3), ("store", 4)], purchases
assert purchases[2]["repeats"] == 1, purchases
assert report["requests"].count("buyShopItemIap") == 2, report["requests"]
assert Decimal(buyer["balance"]["ut"]) == Decimal(25) - Decimal(purchases[0]["price"]) == Decimal(15), buyer["balance"]
assert Decimal(purchases[1]["paidWei"]) == Decimal(purchases[1]["price"]) * 10 ** 18 == Decimal("15000000000000000"), purchases
held = [t["id"] for t in buyer["tackles"]]
assert all(p["deliveredId"] in held for p in purchases), (purchases, held)
assert len([h for h in buyer["registeredHashes"] if not h.startswith("iap:")]) == 2, buyer["registeredHashes"]
assert report["requests"].count("registerTransactionHash") == 2, report["requests"]
print(f"tackle {tackle} paid on the chain once and moved to the buyer; {len(pages)} market page loads with the header;"
      f" the shop's tackles bought for 10 UT and {purchases[1]['paidWei']} wei; store transaction"
      f" {purchases[2]['transactionId']} granted once, its resend after the restart answered as a repeat")
PY
    shop_payment=$(python3 -c 'import json,sys; print([p for p in json.load(open(sys.argv[1]))["players"] if p["guest"]][0]["purchases"][1]["paymentId"])' "$dir/report.json")
    chain_request "{\"op\":\"call\",\"to\":\"$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["game"]["pay"])' "$chain_info")\",\"signature\":\"paid(uint256) returns (bool)\",\"args\":[\"$shop_payment\"]}"
    [[ "$chain_reply" == *'"result":[true]'* ]] || { echo "the chain holds no shop payment $shop_payment: $chain_reply" >&2; exit 1; }
    ;;
  refused_session)
    # A guest signed in against one game server starts again against a new one, which
    # knows no one (as each run of scripts/run.sh starts its own): the stored session is
    # refused once, the alert's OK signs out and reboots to the title, and the title's
    # guest road reaches home (refused_session.script). A sign-out that kept the sign-in
    # flags asked the server for the player again after each reboot and never got home.
    start_servers --starter-deck
    run --input-script "$source_dir/tests/apps/client/new_player_home.script" --frames 9000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] input script done at frame [0-9]+$'
    no_errors
    kill -TERM "$game_pid"
    start_servers --starter-deck
    run --input-script "$source_dir/tests/apps/client/refused_session.script" --frames 12000 \
      --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
    expect 0 '^\[log\] signed in as guest [0-9]+$' '^\[log\] page Home started at frame' \
      '^\[log\] input script done at frame [0-9]+$'
    alerts=$(grep -cE '^\[log\] dialog Alert opened' <<<"$output" || true)
    [[ "$alerts" == 1 ]] || { printf 'the refusal was alerted %s times:\n%s\n' "$alerts" "$output" >&2; exit 1; }
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
