#!/usr/bin/env python3
"""Reference figures of the tackle mint page, worked out from the page's rules alone.

Called with one JSON argument holding any of the keys below; prints a JSON object with
the same keys and the answers:
  meter:       {"dsr": int, "centre": [x, y]}     -> {"number", "x", "y", "rotation", "status"}
  background:  [[width, height], ...]              -> [[sx, sy, sz] or null, ...]
  costRow:     [width, ...]                        -> [scaleX, ...]
  spine:       [[great, leftRarity, rightRarity]]  -> [{"left", "right", "word", "address"}, ...]
  probability: {"left", "right", "rates": [[rarity, rate]], "tackle", "box", "restricted"} -> text
  candidates:  {"now": ms, "left": id|None, "right": id|None, "tackles": [{...}]} -> [ids]
  costs:       [[type, amount], ...]               -> {"zavo": text, "squid": int}
"""
import json
import math
import struct
import sys

RARITIES = ["COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "NUM", "DEFAULT"]


def meter(dsr, centre):
    c = min(max(dsr, 5), 95)
    t = min(max((c - 5) / 90.0, 0.0), 1.0)
    a = 180.0 - 180.0 * t
    rad = math.radians(a)
    if c <= 34:
        status = "Shortage"
    elif c <= 64:
        status = "Balance"
    else:
        status = "Surplus"
    return {"number": str(dsr), "x": centre[0] + 62 * math.cos(rad), "y": centre[1] + 62 * math.sin(rad),
            "rotation": 90.0 - 180.0 * t, "status": status}


def background(width, height):
    if height > 1920:
        return [1, 1.3, 1]
    if width == 1080 and height == 1920:
        return [1, 1, 1]
    if width > height:
        return [2, 1, 1]
    return None


def cost_row(width):
    return 1.0 if width <= 800 else min(1.0, 800.0 / width)


def camel(snake):
    return "".join(part[:1].upper() + part[1:] for part in snake.split("_") if part)


def spine(great, left, right):
    l, r = RARITIES.index(left), RARITIES.index(right)
    word = camel(left.lower())
    address = ("Assets/Project/Runtime/Asset/Local/Page/TackleMint/Spine/mint/ReferenceAssets/" +
               ("GS_" if great else "") + "colorMix_" + str(l + 1) + word + "_" + str(r + 1) + ".asset")
    return {"left": str(l + 1), "right": str(r + 1), "word": word, "address": address}


def stars(rarity):
    return "\u2605" * min(max(RARITIES.index(rarity) + 1, 1), 5)


def probability(q):
    def parent(rarity):
        return stars(rarity) + q["tackle"] + (q["restricted"] if rarity == "COMMON" else "")
    parents = parent(q["left"]) + " \u00d7 " + parent(q["right"])
    lines = ["  \u2022 " + stars(r) + q["box"] + "\uff1a" + rate + "%" for r, rate in q["rates"]]
    return "<>\n" + parents + "\n" + "\n".join(lines)


def candidates(q):
    out = []
    for t in q["tackles"]:
        if t["id"] in (q.get("left"), q.get("right")):
            continue
        limit = 1 if t["rarity"] == "COMMON" else 7
        if t["level"] < 5 or t["broken"] or (t.get("mintableAt") or 0) > q["now"] or t["listed"] \
                or t["minted"] >= limit:
            continue
        out.append(t["id"])
    return out


def costs(rows):
    zavo = next((amount for kind, amount in rows if kind in ("GT", "NT", "UT")), "0")
    squid = next((amount for kind, amount in rows if kind == "XT1"), None)
    count = 0
    if squid is not None:
        f = struct.unpack("f", struct.pack("f", float(squid)))[0]
        count = int(math.trunc(f))
    return {"zavo": zavo, "squid": count}


def main():
    q = json.loads(sys.argv[1])
    out = {}
    if "meter" in q:
        out["meter"] = meter(q["meter"]["dsr"], q["meter"]["centre"])
    if "background" in q:
        out["background"] = [background(w, h) for w, h in q["background"]]
    if "costRow" in q:
        out["costRow"] = [cost_row(w) for w in q["costRow"]]
    if "spine" in q:
        out["spine"] = [spine(*row) for row in q["spine"]]
    if "probability" in q:
        out["probability"] = probability(q["probability"])
    if "candidates" in q:
        out["candidates"] = candidates(q["candidates"])
    if "costs" in q:
        out["costs"] = costs(q["costs"])
    print(json.dumps(out, ensure_ascii=False))


if __name__ == "__main__":
    main()
