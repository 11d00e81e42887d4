#!/usr/bin/env python3
"""The swap pairs' rules, written from their description, for the swap dialog tests.

Reads a JSON list of pair lists ([[name A, name B], ...]) from standard input and writes, for
each list, {"partner": {token: partner}, "valid": [[from, to], ...]} over the four tokens.
Names are token names in any letter case; anything else stands for no token ("NUM").
"""
import json
import sys

TOKENS = ["UT", "GT", "NT", "USDC"]


def token(name):
    upper = name.upper()
    return upper if upper in TOKENS else "NUM"


def partner(pairs, t):
    for a, b in pairs:
        a, b = token(a), token(b)
        if a == t:
            return b
        if b == t:
            return a
    return "NUM"


def valid(pairs, f, t):
    return any({token(a), token(b)} == {f, t} and (token(a), token(b)) in ((f, t), (t, f)) for a, b in pairs)


out = []
for pairs in json.load(sys.stdin):
    out.append({"partner": {t: partner(pairs, t) for t in TOKENS},
                "valid": [[f, t] for f in TOKENS for t in TOKENS if valid(pairs, f, t)]})
json.dump(out, sys.stdout)
