"""Amounts as the market confirmation writes them, by Python's decimal: the price rounded
half to even to the token's display places (a value with fewer places keeps its own), the
fee as it is.

    python3 price_texts.py PLACES AMOUNT...
prints one line per amount: "amount<TAB>shown".
"""
import sys
from decimal import ROUND_HALF_EVEN, Decimal


def shown(text, places):
    value = Decimal(text)
    if -value.as_tuple().exponent > places:
        value = value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_EVEN)
    return str(value)


def main():
    places = int(sys.argv[1])
    for text in sys.argv[2:]:
        print("%s\t%s" % (text, shown(text, places)))


if __name__ == "__main__":
    main()
