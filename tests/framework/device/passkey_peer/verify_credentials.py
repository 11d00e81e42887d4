#!/usr/bin/python3
"""Verifies a passkey registration and an assertion with python3-fido2's Fido2Server.

Usage: verify_credentials.py RP_ID REGISTRATION_CHALLENGE REGISTRATION_JSON
                             [ASSERTION_CHALLENGE ASSERTION_JSON]...

The JSON arguments are the credential JSON the client sends to the server; the
challenges are base64url texts. Prints "registered" and then "asserted <sign count>" for
each assertion verified, in order; a failure prints "failed: <reason>" and exits 1.
"""
import json
import sys

from fido2.client import ClientData
from fido2.ctap2 import AttestationObject, AuthenticatorData
from fido2.server import Fido2Server
from fido2.utils import websafe_decode
from fido2.webauthn import PublicKeyCredentialRpEntity


def main(argv):
    rp_id, reg_challenge, reg_json = argv[1], argv[2], argv[3]
    server = Fido2Server(PublicKeyCredentialRpEntity(rp_id, "Nerolu Server"))
    registration = json.loads(reg_json)
    if registration.get("authenticatorAttachment") != "platform":
        raise ValueError("authenticatorAttachment is not platform")
    _, state = server.register_begin(
        {"id": b"user", "name": "user"}, challenge=websafe_decode(reg_challenge), user_verification="required"
    )
    auth_data = server.register_complete(
        state,
        ClientData(websafe_decode(registration["response"]["clientDataJSON"])),
        AttestationObject(websafe_decode(registration["response"]["attestationObject"])),
    )
    credential = auth_data.credential_data
    if credential.credential_id != websafe_decode(registration["rawId"]):
        raise ValueError("rawId is not the attested credential id")
    print("registered")
    rest = argv[4:]
    for i in range(0, len(rest), 2):
        challenge, assertion = rest[i], json.loads(rest[i + 1])
        _, state = server.authenticate_begin([credential], challenge=websafe_decode(challenge), user_verification="required")
        response = assertion["response"]
        data = AuthenticatorData(websafe_decode(response["authenticatorData"]))
        server.authenticate_complete(
            state,
            [credential],
            websafe_decode(assertion["rawId"]),
            ClientData(websafe_decode(response["clientDataJSON"])),
            data,
            websafe_decode(response["signature"]),
        )
        print("asserted", data.counter)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Exception as error:  # any failure of the checks
        print("failed:", error)
        sys.exit(1)
