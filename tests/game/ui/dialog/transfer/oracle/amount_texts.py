#!/usr/bin/env python3
"""Expected readings of token amount texts, from Python's decimal module.

  amount_texts.py parse <seed> <count>     lines "text|places<TAB>value" ("-": refused)
  amount_texts.py truncate <seed> <count>  lines "value|places<TAB>value cut toward zero"

An amount reads when it is digits with at most one point, at least one digit and at most
`places` digits after the point, and its digits (the coefficient) fit in 96 bits; the
value keeps the decimals written ("7.50"). Truncation keeps a value with no more places
as it is and cuts the others to `places` decimals.
"""
import random
import re
import sys
from decimal import ROUND_DOWN, Decimal

LIMIT = 2 ** 96


def read(text, places):
    if not re.fullmatch(r"[0-9]*(\.[0-9]*)?", text) or not re.search(r"[0-9]", text):
        return "-"
    fraction = text.split(".", 1)[1] if "." in text else ""
    if len(fraction) > places:
        return "-"
    if int(text.replace(".", "")) >= LIMIT:
        return "-"
    return format(Decimal(text), "f")


def cut(value, places):
    d = Decimal(value)
    if -d.as_tuple().exponent <= places:
        return format(d, "f")
    return format(d.quantize(Decimal(1).scaleb(-places), rounding=ROUND_DOWN), "f")


def digits(rng, low, high):
    return "".join(rng.choice("0123456789") for _ in range(rng.randint(low, high)))


def amount_text(rng):
    whole = digits(rng, 0, 30 if rng.random() < 0.1 else 8)
    fraction = digits(rng, 0, 20)
    shape = rng.random()
    if shape < 0.45:
        text = whole + "." + fraction if fraction or rng.random() < 0.3 else whole
    elif shape < 0.55:
        text = "." + fraction
    else:
        noise = rng.choice(["-", "+", " ", ",", "e", "E", "..", "$", "\u00a0", "1e3", "(", "0x"])
        at = rng.randint(0, len(whole))
        text = whole[:at] + noise + whole[at:] + ("." + fraction if fraction else "")
    return text


def main():
    kind, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    for _ in range(count):
        places = rng.randint(0, 18)
        if kind == "parse":
            text = amount_text(rng)
            print(f"{text}|{places}\t{read(text, places)}")
        else:
            value = digits(rng, 1, 12) + "." + digits(rng, 1, 16)
            print(f"{value}|{places}\t{cut(value, places)}")


if __name__ == "__main__":
    main()
