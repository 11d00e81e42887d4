#!/usr/bin/env python3
"""The oracle of the wallet rows' texts, on Python's decimal module.

Usage: wallet_row_texts.py <amount|usd> <seed> <count>
Prints one case a line, tab-separated.
  amount: <token> <amount> <expected>: a token row's amount text, for the test token table
          (UT 2 display places, GT 4, NT 0, USDC 2): "---" for -1; else rounded to the
          token's places with halves to the even digit when the amount carries more places
          (none are added), in plain form.
  usd:    <balance> <rate> <expected>: a UT row's dollar line for balance x rate: empty (no
          line) for a rate of 0 or below; else "≈ " + the product at 2 decimals from 0.01 up,
          one more for each smaller decade down to 6, halves away from zero, + " USD".
"""
import random
import sys
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal, getcontext

getcontext().prec = 60
PLACES = {'UT': 2, 'GT': 4, 'NT': 0, 'USDC': 2}


def amount_text(token, text):
    value = Decimal(text)
    if value == Decimal(-1):
        return '---'
    places = PLACES[token]
    if value.as_tuple().exponent < -places:
        value = value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_EVEN)
    return format(value, 'f')


def usd_text(balance, rate):
    if Decimal(rate) <= 0:
        return ''
    value = Decimal(balance) * Decimal(rate)
    magnitude = abs(value)
    places = 6
    for bound, p in (('0.01', 2), ('0.001', 3), ('0.0001', 4), ('0.00001', 5)):
        if magnitude >= Decimal(bound):
            places = p
            break
    return '≈ ' + format(value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), 'f') + ' USD'


def number(rng, low, high, max_places):
    """A positive decimal text between 10^low and 10^high with up to max_places places,
    a fifth of them exact ties one place past a rounding point."""
    exponent = rng.randint(low, high)
    digits = rng.randint(1, 10 ** rng.randint(1, 9))
    value = Decimal(digits).scaleb(exponent - len(str(digits)) + 1)
    places = rng.randint(0, max_places)
    value = value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    if rng.random() < 0.2:
        cut = rng.randint(0, 4)
        value = value.quantize(Decimal(1).scaleb(-cut), rounding=ROUND_HALF_UP) + Decimal(5).scaleb(-cut - 1)
    return format(value, 'f')


def main():
    kind, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    for _ in range(count):
        if kind == 'amount':
            token = rng.choice(sorted(PLACES))
            text = number(rng, -6, 9, 12)
            print(f'{token}\t{text}\t{amount_text(token, text)}')
        else:
            balance = number(rng, -3, 9, 6)
            rate = number(rng, -6, 3, 10)
            if rng.random() < 0.05:
                rate = '0'
            elif rng.random() < 0.05:
                rate = '-' + rate
            print(f'{balance}\t{rate}\t{usd_text(balance, rate)}')


if __name__ == '__main__':
    main()
