#!/usr/bin/env bash
# Makes a config asset: encrypts a config JSON file with AES-256-CBC (PKCS7) under a
# 32-character key and a 16-character vector given as text, and writes the cipher text's
# length (32-bit little-endian) followed by the cipher text, replacing OUT.bytes whole.
# The key is read from standard input (a trailing newline is dropped), never taken on a
# command line, where every user of the machine could read it:
#   printf '%s' "$key" | scripts/encrypt_config.sh IV PLAIN.json OUT.bytes
#   scripts/encrypt_config.sh IV PLAIN.json OUT.bytes < KEY_FILE
# Needs python3 with its cryptography package (scripts/setup.sh installs both).
set -euo pipefail
if (( $# != 3 )); then
  echo "usage: $0 IV PLAIN.json OUT.bytes  (the 32-character key on standard input)" >&2
  exit 2
fi
exec python3 -c '
import os, struct, sys, tempfile
from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

iv, plain_path, out_path = sys.argv[1:4]
key = sys.stdin.buffer.read()
if key.endswith(b"\n"):
    key = key[:-1]
if len(key) != 32:
    sys.exit("encrypt_config.sh: the key on standard input must be 32 characters, not %d" % len(key))
if len(iv.encode()) != 16:
    sys.exit("encrypt_config.sh: the vector must be 16 characters, not %d" % len(iv.encode()))
with open(plain_path, "rb") as f:
    plain = f.read()
padder = padding.PKCS7(128).padder()
padded = padder.update(plain) + padder.finalize()
encryptor = Cipher(algorithms.AES(key), modes.CBC(iv.encode())).encryptor()
cipher = encryptor.update(padded) + encryptor.finalize()
folder = os.path.dirname(os.path.abspath(out_path))
os.makedirs(folder, exist_ok=True)
fd, temp = tempfile.mkstemp(dir=folder, prefix=".config-")
try:
    with os.fdopen(fd, "wb") as f:
        f.write(struct.pack("<I", len(cipher)) + cipher)
    os.replace(temp, out_path)
except BaseException:
    os.unlink(temp)
    raise
' "$@"
