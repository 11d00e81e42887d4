#!/usr/bin/env python3
"""The add-point dialog's shared pool and its four steppers, written from their rules alone.

Usage: add_point_stepper.py SEED COUNT

Prints COUNT cases of SEED, one per line, three fields separated by " | ":
  the opening: available points, then current and cap of lure, reel, line and rod;
  the presses: a stepper's index (0 lure, 1 reel, 2 line, 3 rod) and "+" or "-", e.g. "0+ 2- 1+";
  the outcome: the pool's tenths, each stepper's tenths, the confirm button (1 on), each plus
  button, each minus button, and the four added amounts as the decision sends them ("F1").
Values are 32-bit floats as the game holds them; tenths are value * 10 to the nearest whole,
halves to the even neighbour.
"""
import random
import struct
import sys
from decimal import Decimal, ROUND_HALF_EVEN


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def tenths(value):
    product = f32(f32(value) * f32(10.0))
    return int(Decimal(repr(product)).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def f1(value):
    # "F1" of a 32-bit float: the shortest text of the float, then one decimal.
    return str(Decimal(repr(f32(value))).quantize(Decimal("0.1"), rounding=ROUND_HALF_EVEN))


class Stepper:
    def __init__(self, current, cap):
        self.initial = self.current = tenths(current)
        self.cap = tenths(cap)
        self.open_short_plus = None  # a plus shorter than one point, not given back yet

    def plus(self, pool):
        if pool <= 0 or self.current >= self.cap:
            return 0
        step = min(10, self.cap - self.current, pool)
        self.current += step
        self.open_short_plus = step if step < 10 else None
        return step

    def minus(self):
        if self.current <= self.initial:
            return 0
        step = self.open_short_plus if self.open_short_plus is not None else 10
        step = min(step, self.current - self.initial)
        self.current -= step
        self.open_short_plus = None
        return step


def pick_value(rng):
    # Mostly whole tenths; now and then a hundredth on a half (0.25, 1.35) for the rounding.
    if rng.random() < 0.15:
        return rng.randint(0, 60) / 10 + 0.05
    return rng.randint(0, 60) / 10


def case(rng):
    available = pick_value(rng)
    pairs = []
    for _ in range(4):
        cap = rng.randint(0, 100) / 10
        current = min(cap, rng.randint(0, 100) / 10) if rng.random() < 0.8 else cap
        pairs.append((current, cap))
    pool = tenths(available)
    initial_pool = pool
    steppers = [Stepper(c, m) for c, m in pairs]
    presses = []
    for _ in range(rng.randint(0, 24)):
        index = rng.randrange(4)
        sign = "+" if rng.random() < 0.65 else "-"
        presses.append(f"{index}{sign}")
        s = steppers[index]
        if sign == "+":
            pool -= s.plus(pool)
        else:
            pool += s.minus()
    outcome = [str(pool)] + [str(s.current) for s in steppers]
    outcome.append("1" if initial_pool - pool > 0 else "0")
    outcome += ["1" if pool > 0 and s.current < s.cap else "0" for s in steppers]
    outcome += ["1" if s.current > s.initial else "0" for s in steppers]
    outcome += [f1(f32((s.current - s.initial) / 10)) for s in steppers]
    assert pool + sum(s.current - s.initial for s in steppers) == initial_pool
    opening = [repr(available)] + [f"{c!r} {m!r}" for c, m in pairs]
    return " ".join(opening) + " | " + " ".join(presses) + " | " + " ".join(outcome)


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    for _ in range(count):
        print(case(rng))


if __name__ == "__main__":
    main()
