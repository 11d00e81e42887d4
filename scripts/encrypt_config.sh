#!/usr/bin/env bash
# Makes a config asset: encrypts a config JSON file with `openssl enc` (AES-256-CBC,
# PKCS7) under a 32-character key and a 16-character vector given as text, and writes
# the cipher text's length (32-bit little-endian) followed by the cipher text.
#   scripts/encrypt_config.sh KEY IV PLAIN.json OUT.bytes
set -euo pipefail
if (( $# != 4 )); then
  echo "usage: $0 KEY IV PLAIN.json OUT.bytes" >&2
  exit 2
fi
key=$1 iv=$2 plain=$3 out=$4
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
cipher=$(mktemp)
trap 'rm -f "$cipher"' EXIT
openssl enc -aes-256-cbc -K "$(hex "$key")" -iv "$(hex "$iv")" -in "$plain" -out "$cipher"
length=$(stat -c %s "$cipher")
mkdir -p "$(dirname "$out")"
printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((length & 255)) $(((length >> 8) & 255)) \
  $(((length >> 16) & 255)) $(((length >> 24) & 255)))" > "$out"
cat "$cipher" >> "$out"
