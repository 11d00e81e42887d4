#!/usr/bin/env bash
# Runs the client as a user would, one case per call:
#   client_test.sh CLIENT SOURCE_DIR WORK_DIR CASE [GAMESERVER CONTENTSERVER]
# Each case makes its own asset root (the source tree's assets and a config asset made
# by `openssl enc` through scripts/encrypt_config.sh), build settings and data folder
# under WORK_DIR/CASE, runs the client and checks its exit status and what it printed.
# The framework cases load the framework scene alone; boots_to_title boots the game
# against the local game server and content server (given as programs) on loopback.
# Fails with the client's output on a mismatch.
set -euo pipefail
client=$1 source_dir=$2 work_dir=$3 case_name=$4
gameserver=${5:-} contentserver=${6:-}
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
  bash "$source_dir/scripts/encrypt_config.sh" "$1" "$2" "$dir/plain.json" "$dir/assets/Config/Config.bytes"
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

# Starts a peer program and waits (blocking on its output) for its "listening on URL"
# line; sets peer_url. The peers are stopped when the script exits.
peer_pids=()
stop_peers() {
  for pid in "${peer_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_peers EXIT
start_peer() {  # program arguments...
  local fd line=""
  exec {fd}< <(exec "$@" 2>&1)
  peer_pids+=($!)
  if ! read -r -t 30 line <&"$fd" || [[ "$line" != "listening on "* ]]; then
    echo "peer $1 did not start: $line" >&2
    exit 1
  fi
  peer_url=${line#listening on }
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
    run --help
    expect 0 '^usage: nerolu-client' '--frames N'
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
  boots_to_title)
    start_peer "$gameserver"
    game_url=$peer_url
    start_peer "$contentserver" --root "$source_dir/tests/peers/gameserver/server/content"
    content_url=$peer_url
    write_settings "$key" "$iv"
    sed -e "s|@GAME_SERVER_URL@|$game_url|" -e "s|@ASSET_SERVER_URL@|$content_url|" \
      "$source_dir/assets/Config/DevelopConfig.json" > "$dir/config.json"
    make_config "$key" "$iv" "$(cat "$dir/config.json")"
    run --until-page Title --frames 1800 --asset-root "$dir/assets" --data-dir "$dir/data" --settings "$dir/settings.json"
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
    if grep -qE '^\[(error|exception)\]' <<<"$output"; then
      printf 'an error was logged:\n%s\n' "$output" >&2
      exit 1
    fi
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
