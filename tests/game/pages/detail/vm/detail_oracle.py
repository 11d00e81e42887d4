#!/usr/bin/env python3
"""Reference texts of the detail pages, from their written rules.

One argument, a JSON object; prints a JSON object:
  {"hours": [seconds, ...]}  -> {"hours": [text, ...]}: seconds / 3600 in 32-bit floats,
      written as the shortest text that reads back as the same 32-bit float
  {"probability": {"box": rarity, "boxWord": text, "tackleWord": text,
                   "rates": [[rarity, rate], ...]}} -> {"probability": text}
"""
import json
import struct
import sys

RARITIES = ["COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "NUM"]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def shortest_f32(value):
    value = f32(value)
    for digits in range(1, 10):
        text = "%.*g" % (digits, value)
        if f32(float(text)) == value:
            return text
    raise ValueError(value)


def stars(rarity):
    position = RARITIES.index(rarity)
    return "\u2605" * max(1, min(5, position + 1))


def probability(box):
    lines = ["  \u2022 " + stars(r) + box["tackleWord"] + "\uff1a" + rate + "%" for r, rate in box["rates"]]
    return "<>\n" + stars(box["box"]) + box["boxWord"] + "\n" + "\n".join(lines)


def main():
    request = json.loads(sys.argv[1])
    out = {}
    if "hours" in request:
        out["hours"] = [shortest_f32(f32(f32(float(s)) / f32(3600.0))) for s in request["hours"]]
    if "probability" in request:
        out["probability"] = probability(request["probability"])
    print(json.dumps(out))


if __name__ == "__main__":
    main()
