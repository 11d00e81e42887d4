#!/usr/bin/env python3
"""Writes a recovery-phrase backup text the way another writer would, for the restore tests.

  make_backup.py legacy PASSWORD APPKEY  < phrase   AES-256-CBC by the openssl command line,
                                                    the vector derived from the password
  make_backup.py v2 PASSWORD             < phrase   "v2." + Base64(nonce | AES-256-GCM text | tag),
                                                    the key HKDF-SHA256 of the password

PASSWORD is the base64url text without padding; the text goes to standard output.
"""
import base64
import hashlib
import os
import subprocess
import sys


def password_bytes(text):
    text = text.replace("-", "+").replace("_", "/")
    text += "=" * (-len(text) % 4)
    return base64.b64decode(text, validate=True)


def main():
    mode, password = sys.argv[1], password_bytes(sys.argv[2])
    phrase = sys.stdin.buffer.read()
    if mode == "legacy":
        iv = base64.b64encode(hashlib.sha256(password).digest()[:16])[:16]
        made = subprocess.run(["openssl", "enc", "-aes-256-cbc", "-a", "-A", "-K", sys.argv[3].encode().hex(),
                               "-iv", iv.hex()], input=phrase, capture_output=True, check=True)
        sys.stdout.write(made.stdout.decode().strip())
        return
    from cryptography.hazmat.primitives import hashes
    from cryptography.hazmat.primitives.ciphers.aead import AESGCM
    from cryptography.hazmat.primitives.kdf.hkdf import HKDF
    key = HKDF(algorithm=hashes.SHA256(), length=32, salt=None,
               info=b"nerolu wallet recovery phrase backup v2").derive(password)
    nonce = os.urandom(12)
    sealed = AESGCM(key).encrypt(nonce, phrase, None)
    sys.stdout.write("v2." + base64.b64encode(nonce + sealed).decode())


if __name__ == "__main__":
    main()
