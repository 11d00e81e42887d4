#!/usr/bin/env python3
"""Reference values for the ranking page's tests, one tab-separated line each.

  period ZONE LOCALE START_MS END_MS TEXT   the period text of two UTC instants in ZONE
  weight TEXT BITS                         the 32-bit float nearest to the decimal TEXT
"""
import struct
import sys
from datetime import datetime, timezone
from decimal import Decimal
from zoneinfo import ZoneInfo

ZONES = ["Asia/Tokyo", "America/New_York"]
LOCALES = ["en-US", "ja"]
# Instants around New York's change to daylight saving time (2026-03-08 07:00 UTC) and back
# (2026-11-01 06:00 UTC), a year end and a single-digit day and month.
INSTANTS = [
    ("2026-01-05T00:00:00", "2026-01-19T00:00:00"),
    ("2026-03-08T06:59:00", "2026-03-08T07:00:00"),
    ("2026-10-31T23:30:00", "2026-11-01T06:30:00"),
    ("2026-12-31T15:00:00", "2027-01-01T14:59:00"),
]
WEIGHTS = ["1.5", "0.1", "12.345678901234567", "99999.99999", "3.4028235E38", "0.000001", "16777217", "123.456"]


def f32_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def f32_of_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def nearest_f32(text):
    """The 32-bit float nearest to the decimal (ties to the even one), without double rounding."""
    exact = Decimal(text)
    bits = f32_bits(float(exact))
    best = None
    for b in (bits - 1, bits, bits + 1):
        if b < 0 or b > 0x7F7FFFFF:
            continue
        d = abs(Decimal(f32_of_bits(b)) - exact)
        if best is None or d < best[0] or (d == best[0] and b % 2 == 0):
            best = (d, b)
    return best[1]


def period(start, end, zone, locale):
    a = start.astimezone(ZoneInfo(zone))
    b = end.astimezone(ZoneInfo(zone))
    if locale == "en-US":
        f = lambda d: d.strftime("%b ") + str(d.day) + d.strftime(", %Y %H:%M")
        return f(a) + " - " + f(b)
    f = lambda d: "%d/%d/%d %s" % (d.year, d.month, d.day, d.strftime("%H:%M"))
    return f(a) + " \u301c " + f(b)


def main():
    out = sys.stdout
    for zone in ZONES:
        for locale in LOCALES:
            for s, e in INSTANTS:
                start = datetime.fromisoformat(s).replace(tzinfo=timezone.utc)
                end = datetime.fromisoformat(e).replace(tzinfo=timezone.utc)
                ms = lambda d: int(d.timestamp() * 1000)
                out.write("period\t%s\t%s\t%d\t%d\t%s\n" % (zone, locale, ms(start), ms(end), period(start, end, zone, locale)))
    for text in WEIGHTS:
        bits = nearest_f32(text)
        out.write("weight\t%s\t%d\n" % (text, bits))


if __name__ == "__main__":
    main()
