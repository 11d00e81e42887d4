#!/usr/bin/env python3
"""The whale history's catch times as the rows show them, computed with zoneinfo.

Prints the C++ table of WhaleRowsTest.cpp: for each catch text the server may send, the
clock text in each zone under the English and the other pattern ("M/dd/yyyy, h:mm tt" and
"yyyy/M/dd, h:mm tt", invariant AM/PM). A text with a zone designator is shown in the
zone's local time; one without stays the clock time it names.
"""
from datetime import datetime
from zoneinfo import ZoneInfo

TEXTS = [
    "2025-03-01T21:05:00.000Z",   # Tokyo past midnight, New York in winter time
    "2025-03-09T06:59:00.000Z",   # one minute before New York springs forward
    "2025-03-09T07:00:00.000Z",   # the first minute of New York's summer time
    "2025-11-02T05:59:00Z",       # the last minute of summer time
    "2025-11-02T06:00:00Z",       # the repeated hour, in winter time
    "2024-12-31T15:00:00Z",       # new year in Tokyo, still the old year in New York
    "2025-07-04T12:00:00+09:00",  # a text with another offset
    "2025-07-04T00:30:00",        # no zone: the clock time it names
]
ZONES = ["Asia/Tokyo", "America/New_York"]


def english(t):
    return f"{t.month}/{t.day:02d}/{t.year}, {(t.hour % 12) or 12}:{t.minute:02d} {'AM' if t.hour < 12 else 'PM'}"


def other(t):
    return f"{t.year}/{t.month}/{t.day:02d}, {(t.hour % 12) or 12}:{t.minute:02d} {'AM' if t.hour < 12 else 'PM'}"


for text in TEXTS:
    parsed = datetime.fromisoformat(text.replace("Z", "+00:00"))
    for zone in ZONES:
        local = parsed.astimezone(ZoneInfo(zone)) if parsed.tzinfo else parsed
        print(f'    {{"{text}", "{zone}", "{english(local)}", "{other(local)}"}},')
