#!/usr/bin/env python3
"""Reference list of the tackle repair page: which tackles are offered as material, from
the written rules of the page, in the order the page shows them.

One argument, a JSON object:
  {"target": id,
   "cards": [{"id", "rarity", "listed", "broken", "upgrading", "lure", "reel",
              "skillLevel", "skillEffect", "skillRange", "mint", "acquiredAt",
              "level", "hp"}, ...],            # the owned tackles in the server's order
   "deck": [id, ...],                          # tackles set in the deck
   "choices": {"sort", "lure", "reel", "rarity", "available", "effect", "range",
               "top", "bottom"},
   "ascending": bool}
prints {"ids": [id, ...]}.
"""
import json
import struct
import sys

RARITIES = ["COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "NUM", "DEFAULT"]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def is_common(rarity):
    return rarity.upper() == "COMMON"


def materials(target_id, cards):
    target = next((c for c in cards if c["id"] == target_id), None)
    rule = target["rarity"] if target else ""
    out = []
    for c in cards:
        if c["id"] == target_id:
            continue
        if rule and is_common(c["rarity"]) != is_common(rule):
            continue
        if c["listed"] or c["broken"] or c["upgrading"]:
            continue
        out.append(c)
    return out


def passes(c, ch):
    up = lambda keys: [k.upper() for k in keys]
    if ch["lure"] and c["lure"] not in up(ch["lure"]):
        return False
    if ch["reel"] and c["reel"] not in up(ch["reel"]):
        return False
    if ch["rarity"] and c["rarity"] not in up(ch["rarity"]):
        return False
    if len(ch["available"]) == 1 and (not c["broken"]) != (ch["available"][0] == "Available"):
        return False
    if ch["effect"] and not (c["skillLevel"] >= 1 and c["skillEffect"] in up(ch["effect"])):
        return False
    if ch["range"] and not (c["skillLevel"] >= 1 and c["skillRange"] in up(ch["range"])):
        return False
    return f32(ch["bottom"]) <= f32(c["mint"]) <= f32(ch["top"])


def key_of(order):
    keys = {
        "Collect": lambda c: c["acquiredAt"],
        "Rarity": lambda c: RARITIES.index(c["rarity"]) if c["rarity"] in RARITIES else -1,
        "TackleLV": lambda c: c["level"],
        "HP": lambda c: f32(c["hp"]),
        "Mint": lambda c: c["mint"],
        "SkillLV": lambda c: c["skillLevel"],
    }
    return keys.get(order)


def ordered(cards, order, ascending):
    key = key_of(order)
    if key is None:
        return list(cards)
    # Stable both ways: equal keys keep the owned order whichever the direction.
    indexed = list(enumerate(cards))
    indexed.sort(key=lambda p: (key(p[1]) if ascending else -key(p[1]), p[0]))
    return [c for _, c in indexed]


def main():
    query = json.loads(sys.argv[1])
    target = query["target"]
    chosen = [c for c in materials(target, query["cards"]) if passes(c, query["choices"])]
    chosen = ordered(chosen, query["choices"]["sort"], query["ascending"])
    deck = set(query["deck"])
    chosen = [c for c in chosen if c["id"] == target or c["id"] not in deck]
    print(json.dumps({"ids": [c["id"] for c in chosen]}))


if __name__ == "__main__":
    main()
