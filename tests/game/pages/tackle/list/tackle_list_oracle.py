#!/usr/bin/env python3
"""A reference of the tackle list's filter passes, stable sorts and row pairing.

Draws random inventories (tackles, tackle boxes, zavo, other items) of a given size and,
for each, random sort-filter choices, and writes one JSON document: the cards' facts, the
choices, the direction and the rows (lists of card ids) the list must show. It knows the
rules only as the inventory page states them; it never reads what the client computes.

usage: tackle_list_oracle.py SEED CARDS CASES
"""

import json
import random
import sys

LURES = ["BUG", "SHRIMP", "ZAVO", "NUM"]
REELS = ["MANUAL", "AUTOMATIC", "HYBRID", "NUM"]
TACKLE_RARITIES = ["COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "NUM", "DEFAULT"]
BOX_RARITIES = ["COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "NUM"]
TACKLE_EFFECTS = ["BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL", "ITEM_USE", "TEST", "NUM"]
TACKLE_RANGES = ["SELF", "VERTICAL_NEIGHBOR", "HORIZONTAL_NEIGHBOR", "VERTICAL", "HORIZONTAL", "CROSS",
                 "SAME_LURE_TYPE", "ALL", "CROSS_NEIGHBOR", "NUM"]
ITEM_KINDS = ["XT1", "ZAVO", "SKILL_ITEM", "WHALE", "VIRTUAL", "AVATAR", "NUM"]
ITEM_EFFECTS = ["BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL", "NUM"]
ITEM_RANGES = ["SELF", "VERTICAL_NEIGHBOR", "HORIZONTAL_NEIGHBOR", "VERTICAL", "HORIZONTAL", "CROSS",
               "SAME_LURE_TYPE", "ALL", "CROSS_NEIGHBOR", "BUG_LURE_TYPE", "SHRIMP_LURE_TYPE", "ZAVO_LURE_TYPE", "NUM"]
ZAVO_NAMES = ["Zavo 301", "Zavo 302", "Zavo 1001", "Zavo 20", "zavo 301"]


def name_of(names, value):
    return names[value] if 0 <= value < len(names) else str(value)


def rank_of(names, text):
    """The member's value by exact name or decimal number; -1 when it names no member."""
    if text in names:
        return names.index(text)
    try:
        value = int(text)
    except ValueError:
        return -1
    return value if 0 <= value < len(names) else -1


def any_case(rng, text):
    style = rng.randrange(3)
    return text if style == 0 else text.lower() if style == 1 else "".join(
        c.lower() if rng.randrange(2) else c for c in text)


def keys_from(rng, names, extra=()):
    """None, or a few member names in any letter case, sometimes a key that names nothing."""
    if rng.randrange(3) == 0:
        return []
    pool = list(names) + list(extra)
    return [any_case(rng, rng.choice(pool)) for _ in range(rng.randrange(1, 4))]


def rarity_text(rng, names):
    pick = rng.randrange(12)
    if pick == 0:
        return str(rng.randrange(len(names)))  # a member by number
    if pick == 1:
        return rng.choice(["17", "MYTHIC", ""])  # names no member
    return names[rng.randrange(5)]


# Float values are halves, exact in 32 bits. Times in whole hours, often equal.
def acquired(rng):
    return 1767000000000 + rng.randrange(6) * 3600000


def tackle(rng, i):
    return {"id": str(9000 + i), "lure": rng.choice(LURES[:3] + ["NUM"] if rng.randrange(9) == 0 else LURES[:3]),
            "reel": rng.choice(REELS[:3]), "rarity": rarity_text(rng, TACKLE_RARITIES),
            "available": rng.randrange(4) != 0, "skillLevel": rng.randrange(3),
            "effect": rng.randrange(len(TACKLE_EFFECTS) + 1), "range": rng.randrange(len(TACKLE_RANGES) + 1),
            "mint": rng.randrange(9), "acquiredMs": acquired(rng), "level": rng.randrange(1, 5),
            "hp": rng.randrange(7) / 2.0}


def tackle_passes(t, c):
    def member(keys, name):
        return not keys or name in [k.upper() for k in keys]
    if not member(c["lure"], t["lure"]) or not member(c["reel"], t["reel"]) or not member(c["rarity"], t["rarity"]):
        return False
    if len(c["available"]) == 1 and t["available"] != (c["available"][0] == "Available"):
        return False
    if c["skillEffect"] and not (t["skillLevel"] >= 1 and member(c["skillEffect"], name_of(TACKLE_EFFECTS, t["effect"]))):
        return False
    if c["skillRange"] and not (t["skillLevel"] >= 1 and member(c["skillRange"], name_of(TACKLE_RANGES, t["range"]))):
        return False
    return c["mintBottom"] <= t["mint"] <= c["mintTop"]


TACKLE_KEYS = {"Collect": lambda t: t["acquiredMs"], "Rarity": lambda t: rank_of(TACKLE_RARITIES, t["rarity"]),
               "TackleLV": lambda t: t["level"], "HP": lambda t: t["hp"], "Mint": lambda t: t["mint"],
               "SkillLV": lambda t: t["skillLevel"]}


def box(rng, i):
    return {"id": str(7000 + i), "rarity": rarity_text(rng, BOX_RARITIES), "acquiredMs": acquired(rng)}


BOX_KEYS = {"Collect": lambda b: b["acquiredMs"], "Rarity": lambda b: rank_of(BOX_RARITIES, b["rarity"])}


def zavo(rng, i):
    return {"id": str(5000 + i), "name": rng.choice(ZAVO_NAMES), "type": rng.choice(["301", "1001", "20", "302"]),
            "weight": rng.randrange(8) / 2.0, "rarity": rarity_text(rng, TACKLE_RARITIES)}


ZAVO_KEYS = {"ZavoType": lambda z: z["type"], "ZavoSize": lambda z: z["weight"],
             "Rarity": lambda z: rank_of(TACKLE_RARITIES, z["rarity"])}


def other(rng, i):
    kind = rng.choice([0, 1, 2, 2, 2, 4, 5, 9])
    has_skill = rng.randrange(5) != 0
    return {"id": str(3000 + i), "kind": kind, "hasSkill": has_skill, "effect": rng.randrange(len(ITEM_EFFECTS)),
            "range": rng.randrange(len(ITEM_RANGES)), "acquiredMs": acquired(rng),
            "rarity": rarity_text(rng, TACKLE_RARITIES)}


def other_passes(o, c):
    kind = name_of(ITEM_KINDS, o["kind"]).upper()
    if c["type"] and not any(k.upper() in kind for k in c["type"]):
        return False
    for keys, names, field in ((c["skillEffect"], ITEM_EFFECTS, "effect"), (c["skillRange"], ITEM_RANGES, "range")):
        if keys and not (kind == "SKILL_ITEM" and o["hasSkill"] and
                         name_of(names, o[field]) in [k.upper() for k in keys]):
            return False
    return True


OTHER_KEYS = {"Collect": lambda o: o["acquiredMs"], "Rarity": lambda o: rank_of(TACKLE_RARITIES, o["rarity"])}


def ordered(cards, keep, keys, order, ascending):
    kept = [c for c in cards if keep(c)]
    if order in keys:
        # Python's sort is stable in both directions: equal keys keep the cache order.
        kept = sorted(kept, key=keys[order], reverse=not ascending)
    ids = [c["id"] for c in kept]
    return [ids[i:i + 2] for i in range(0, len(ids), 2)]


def main():
    seed, count, cases = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    doc = {"tackles": [tackle(rng, i) for i in range(count)], "boxes": [box(rng, i) for i in range(count)],
           "zavo": [zavo(rng, i) for i in range(count)], "others": [other(rng, i) for i in range(count)],
           "cases": []}
    for _ in range(cases):
        mint = sorted(rng.randrange(15) / 2.0 for _ in range(2))
        tc = {"order": rng.choice(list(TACKLE_KEYS) + ["Bogus"]),
              "lure": keys_from(rng, LURES[:3]), "reel": keys_from(rng, REELS[:3]),
              "rarity": keys_from(rng, TACKLE_RARITIES[:5], ["MYTHIC"]),
              "available": rng.choice([[], ["Available"], ["Broken"], ["Available", "Broken"], ["available"]]),
              "skillEffect": keys_from(rng, TACKLE_EFFECTS[:6]), "skillRange": keys_from(rng, TACKLE_RANGES[:9]),
              "mintBottom": mint[0], "mintTop": mint[1] if rng.randrange(4) else 7.0}
        bc = {"order": rng.choice(list(BOX_KEYS) + ["Bogus"]), "rarity": keys_from(rng, BOX_RARITIES[:5])}
        zc = {"order": rng.choice(list(ZAVO_KEYS) + ["Bogus"]),
              "type": [] if rng.randrange(3) == 0 else rng.sample(ZAVO_NAMES, rng.randrange(1, 3))}
        oc = {"order": rng.choice(list(OTHER_KEYS) + ["Bogus"]),
              "type": [] if rng.randrange(2) == 0 else [any_case(rng, rng.choice(["SKILL", "item", "Zavo", "xt", "AVATAR", "9"]))],
              "skillEffect": keys_from(rng, ITEM_EFFECTS[:6]), "skillRange": keys_from(rng, ITEM_RANGES[:12])}
        ascending = rng.randrange(2) == 0
        doc["cases"].append({
            "ascending": ascending, "tackle": tc, "box": bc, "zavo": zc, "other": oc,
            "tackleRows": ordered(doc["tackles"], lambda t: tackle_passes(t, tc), TACKLE_KEYS, tc["order"], ascending),
            "boxRows": ordered(doc["boxes"], lambda b: not bc["rarity"] or b["rarity"] in [k.upper() for k in bc["rarity"]],
                               BOX_KEYS, bc["order"], ascending),
            "zavoRows": ordered(doc["zavo"], lambda z: not zc["type"] or z["name"] in zc["type"], ZAVO_KEYS, zc["order"],
                                ascending),
            "otherRows": ordered(doc["others"], lambda o: other_passes(o, oc), OTHER_KEYS, oc["order"], ascending),
        })
    json.dump(doc, sys.stdout)


if __name__ == "__main__":
    main()
