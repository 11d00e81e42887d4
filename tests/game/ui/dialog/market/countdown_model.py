"""The payment count-down as the market confirmation shows it, for seeded random cases.

For each case: the deadline (milliseconds after the start), the offset in seconds, the clock
step in milliseconds and the number of frames; then the count-down after each frame, the
clock having moved on by one step before it: the whole seconds to the deadline rounded up,
less the offset, never below 0.

    python3 countdown_model.py SEED COUNT
prints COUNT lines "deadline_ms<TAB>offset<TAB>step_ms<TAB>v1,v2,...".
"""
import math
import random
import sys
from fractions import Fraction


def shown(deadline_ms, offset, now_ms):
    left = math.ceil(Fraction(deadline_ms - now_ms, 1000))
    return max(0, left - offset)


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    for _ in range(count):
        deadline = rng.randint(-3000, 120000)
        offset = rng.choice([0, 1, 5, 30, rng.randint(0, 90)])
        step = rng.choice([16, 20, 33, 100, 250, 1000, rng.randint(1, 1500)])
        frames = rng.randint(1, 400)
        values = [shown(deadline, offset, step * (i + 1)) for i in range(frames)]
        print("%d\t%d\t%d\t%s" % (deadline, offset, step, ",".join(str(v) for v in values)))


if __name__ == "__main__":
    main()
