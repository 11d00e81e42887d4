#!/usr/bin/env python3
"""The oracle of the controls' number texts, on Python's decimal module.

Usage: number_texts.py <shorten|usd|display2> <seed> <count>
Prints one case a line: the input, a tab, the expected text.
  shorten: RoundDecimalToDigits with 6 digits (K and M; fixed point with 5 places, halves
           away from zero; trailing zeros of the fraction and a bare point removed; cut to
           6 characters).
  usd:     the dollar text (2 to 6 decimals by size, halves away from zero).
  display2: a wallet amount with 2 display places: rounded to 2 places, halves to the even
           digit, only when it carries more (no places are added), in plain form.
"""
import random
import sys
from decimal import ROUND_FLOOR, ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal, getcontext

getcontext().prec = 60


def trim_fraction(text):
    if '.' not in text:
        return text
    text = text.rstrip('0')
    return text[:-1] if text.endswith('.') else text


def shorten(text, digits=6):
    value = Decimal(text)
    if digits >= len(text.replace('.', '')):
        return text
    if value >= 1000000:
        return str((value / 1000000).to_integral_value(rounding=ROUND_FLOOR)) + 'M'
    if value >= 10000:
        return str((value / 1000).to_integral_value(rounding=ROUND_FLOOR)) + 'K'
    places = max(digits - 1, 0)
    result = trim_fraction(format(value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), 'f'))
    if '.' not in result:
        return result
    integer, fraction = result.split('.')
    if len(integer) >= digits:
        return integer[:digits]
    if len(integer) + len(fraction) > digits:
        result = trim_fraction(integer + '.' + fraction[:digits - len(integer)])
    return result


def usd(text):
    value = Decimal(text)
    magnitude = abs(value)
    if magnitude >= Decimal('0.01'):
        places = 2
    elif magnitude >= Decimal('0.001'):
        places = 3
    elif magnitude >= Decimal('0.0001'):
        places = 4
    elif magnitude >= Decimal('0.00001'):
        places = 5
    else:
        places = 6
    return format(value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), 'f')


def display2(text):
    value = Decimal(text)
    if value.as_tuple().exponent < -2:
        value = value.quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)
    return format(value, 'f')


def amount(rng):
    """A decimal text over many magnitudes, with up to 9 places, sometimes a tie."""
    exponent = rng.randint(-7, 8)
    places = rng.randint(0, 9)
    digits = rng.randint(1, 10 ** rng.randint(1, 9))
    value = Decimal(digits).scaleb(exponent - len(str(digits)) + 1)
    if rng.random() < 0.2:
        value = value.quantize(Decimal(1).scaleb(-places - 1)) + Decimal(5).scaleb(-places - 1)
    if rng.random() < 0.15:
        value = -value
    text = format(value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP) if rng.random() < 0.5 else value, 'f')
    return text


def main():
    kind, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    produced = 0
    while produced < count:
        text = amount(rng)
        if Decimal(text) == 0 and text.startswith('-'):
            continue  # a negative zero has no agreed text
        if kind == 'shorten':
            expected = shorten(text)
        elif kind == 'display2':
            expected = display2(text)
            if Decimal(expected) == 0 and expected.startswith('-'):
                continue
        else:
            expected = usd(text)
            if Decimal(expected) == 0 and text.startswith('-'):
                continue
        print(f'{text}\t{expected}')
        produced += 1


if __name__ == '__main__':
    main()
