#!/usr/bin/env python3
"""The craft page's row rules and its token and item filters, worked out from the rules
alone, for random recipe lists.

Usage: craft_oracle.py SEED RECIPES CASES

Prints one JSON object: "recipes" (wire records as the recipes query answers them), "rows"
(the ids of the token, item, capsule and avatar rows, in order), "tokenMaterials" (how many
materials the token filter dialog is offered), "amounts" (each token row's amount as an
exact decimal text), "powers" (each item row's skill power, none without a skill) and "cases", each
with its filter choices and the ids each filter keeps.
"""

import json
from decimal import Decimal
import random
import re
import sys

KINDS = ["UT", "GT", "NT", "ITEM", "TACKLE_BOX", "AVATAR", "WHALE", None]
EFFECTS = ["BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"]
RANGES = ["SELF", "VERTICAL_NEIGHBOR", "HORIZONTAL_NEIGHBOR", "VERTICAL", "HORIZONTAL", "CROSS", "SAME_LURE_TYPE",
          "ALL", "CROSS_NEIGHBOR", "BUG_LURE_TYPE", "SHRIMP_LURE_TYPE", "ZAVO_LURE_TYPE"]
LURE_FAMILY = {"BUG_LURE_TYPE", "SHRIMP_LURE_TYPE", "ZAVO_LURE_TYPE"}
ZAVO = ["Zavo %d" % i for i in range(1, 9)]
NUMBERS = ["5", "1.5", "1,5", "abc", " 2 ", "+3", "-0.25", "1e2", ".5", "7.", "", "1e", "--1", "0.1", "16777217",
           "0.000000000000000001", "123456789.123456789012345678"]

FLOAT = re.compile(r"^[ \t\n\r\v\f]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?[ \t\n\r\v\f]*$")


def invariant_float(text):
    """A float text read with the invariant culture's float style; 0 for anything else."""
    if text is None or not FLOAT.match(text):
        return 0.0
    return float(text.strip())


def invariant_amount(text):
    """The same reading of a token amount, exactly: every digit as written ("0" for anything
    else)."""
    if text is None or not FLOAT.match(text):
        return "0"
    return format(Decimal(text.strip()), "f")


def random_case(rng, text):
    return "".join(c.upper() if rng.random() < 0.5 else c.lower() for c in text)


def material(rng):
    revealed = rng.random() < 0.6
    name = rng.choice(ZAVO)
    return {
        "itemMaster": {"id": str(rng.randint(1, 50)), "name": name, "smallImageUrl": "https://a.invalid/" + name}
        if revealed else None,
        "owningQuantity": rng.randint(0, 4),
        "requiredQuantity": rng.randint(1, 3),
    }


def recipe(rng, index):
    kind = rng.choice(KINDS)
    has_master = rng.random() < 0.8
    has_skill = rng.random() < 0.7
    skill = None
    if has_master and rng.random() < 0.85:
        skill = {"effectType": rng.choice(EFFECTS), "effectTypeStars": rng.randint(0, 6),
                 "rangeType": rng.choice(RANGES), "rangeTypeStars": rng.randint(0, 6), "value": rng.choice(NUMBERS)}
    return {
        "amount": rng.choice(NUMBERS),
        "id": str(9007199254740993 + index),
        "itemMaster": {"hasSkill": has_skill, "imageUrl": "https://a.invalid/r%d" % index, "name": "R%d" % index,
                       "skill": skill} if has_master else None,
        "kind": kind,
        "materials": [material(rng) for _ in range(rng.choice([0, 1, 1, 2, 2, 3, 5]))],
        "name": "Recipe %d" % index,
    }


def revealed(m):
    return m["itemMaster"] is not None


def row_kind(r):
    n = sum(1 for m in r["materials"] if revealed(m))
    k = r["kind"]
    if k == "ITEM" and n >= 1:
        return "item"
    if k == "TACKLE_BOX" and n >= 1:
        return "capsule"
    if k == "AVATAR" and r["materials"] and revealed(r["materials"][0]) and n >= 2:
        return "avatar"
    if k in ("UT", "GT", "NT") and n >= 1:
        return "token"
    return None


def item_skill(r):
    master = r["itemMaster"]
    if not master or not master["hasSkill"] or master["skill"] is None:
        return None
    return master["skill"]


def main():
    seed, count, cases = (int(a) for a in sys.argv[1:4])
    rng = random.Random(seed)
    recipes = [recipe(rng, i) for i in range(count)]
    rows = {"token": [], "item": [], "capsule": [], "avatar": []}
    token_materials = 0
    amounts = []
    powers = []
    for r in recipes:
        kind = row_kind(r)
        if kind is None:
            continue
        rows[kind].append(r["id"])
        if kind == "token":
            token_materials += len(r["materials"])
            amounts.append(invariant_amount(r["amount"]))
        if kind == "item":
            skill = item_skill(r)
            powers.append(None if skill is None else invariant_float(skill["value"]))
    by_id = {r["id"]: r for r in recipes}
    out_cases = []
    for _ in range(cases):
        zavo = rng.sample(ZAVO, rng.choice([0, 0, 1, 2])) + (["zavo 1"] if rng.random() < 0.2 else [])
        effects = [random_case(rng, e) for e in rng.sample(EFFECTS, rng.choice([0, 0, 1, 2]))]
        ranges = [random_case(rng, e) for e in rng.sample(RANGES, rng.choice([0, 0, 1, 2]))]
        if rng.random() < 0.25:
            ranges.append("same_lure_type")
        if rng.random() < 0.1:
            effects.append("NOT_AN_EFFECT")
        token = [i for i in rows["token"]
                 if not zavo or any(revealed(m) and m["itemMaster"]["name"] in zavo for m in by_id[i]["materials"])]
        item = []
        for i in rows["item"]:
            skill = item_skill(by_id[i])
            upper_effects = [e.upper() for e in effects]
            upper_ranges = [e.upper() for e in ranges]
            if upper_effects and not (skill and skill["effectType"] in upper_effects):
                continue
            if upper_ranges and not (skill and (skill["rangeType"] in upper_ranges or
                                                ("SAME_LURE_TYPE" in upper_ranges and skill["rangeType"] in LURE_FAMILY))):
                continue
            item.append(i)
        out_cases.append({"zavo": zavo, "effects": effects, "ranges": ranges, "token": token, "item": item})
    json.dump({"recipes": recipes, "rows": rows, "tokenMaterials": token_materials, "amounts": amounts, "powers": powers,
               "cases": out_cases}, sys.stdout)


if __name__ == "__main__":
    main()
