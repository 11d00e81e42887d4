#!/usr/bin/env bash
# With --mail-log FILE the executable writes each mailed sign-in code to FILE as
# "ADDRESS CODE", and that code signs the address up.
# Usage: MailLog.sh <path of nerolu-gameserver>
set -euo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "stale line" >"$log"
coproc SERVER { exec "$1" --mail-log "$log"; }
pid=$SERVER_PID
read -r line <&"${SERVER[0]}"
[[ "$line" == "listening on http://127.0.0.1:"* ]] || { echo "unexpected first line: $line"; exit 1; }
port=${line##*:}

post() {
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'POST /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
    "${#1}" "$1" >&3
  cat <&3
  exec 3<&-
}

[[ ! -s "$log" ]] || { echo "the log was not started empty: $(cat "$log")"; exit 1; }
for address in first@example.com second@example.com; do
  reply=$(post "{\"query\":\"mutation { requestSignInUpEmail(emailAddress: \\\"$address\\\") { sent } }\"}")
  [[ "$reply" == *'"sent":true'* ]] || { echo "unexpected reply: $reply"; exit 1; }
done
mapfile -t lines <"$log"
[[ ${#lines[@]} -eq 2 ]] || { echo "expected two lines, got: ${lines[*]}"; exit 1; }
[[ "${lines[0]}" =~ ^first@example\.com\ [0-9]{6}$ ]] || { echo "unexpected line: ${lines[0]}"; exit 1; }
[[ "${lines[1]}" =~ ^second@example\.com\ [0-9]{6}$ ]] || { echo "unexpected line: ${lines[1]}"; exit 1; }
code=${lines[1]##* }
reply=$(post "{\"query\":\"mutation { signInUp(signInUpInput: {emailAddress: \\\"second@example.com\\\", verificationCode: \\\"$code\\\"}) { type } }\"}")
[[ "$reply" == *'"type":"SIGN_UP"'* ]] || { echo "the logged code did not sign up: $reply"; exit 1; }

kill -TERM "$pid"
wait "$pid"
echo "mail logged"
