#!/usr/bin/env python3
"""A model of the hit-sign and seagull decisions, written from their rules, run against
the client's decisions on random cases.

usage: sign_model.py <test_game_ingame binary> <work folder> [cases]

Writes the cases as JSON, has the test program decide them (the test
SignModelCasesTest.DecidesTheCasesOfTheModel reads NEROLU_SIGN_CASES and writes
NEROLU_SIGN_DECISIONS), and compares every decision and the number of draws it took.
Each case scripts its draws as uniform values u in [0, 1): a float percent is 100 u as a 32-bit float, a
whole percent floor(100 u), a one-in-two draw floor(2 u)."""

import json
import math
import os
import random
import struct
import subprocess
import sys

STATES = ["StartGame", "NoSign", "ZavoShadow", "ZavoPick"]
# Tackle actions by their numbers: WaitZavo 0, HitZavo 1, Fight 4, ZavoPick 9, MissTap 13, None 15.
WAIT, HIT, FIGHT, PICK, MISS, NONE = 0, 1, 4, 9, 13, 15
ACTIONS = [WAIT, WAIT, PICK, MISS, HIT, FIGHT, NONE]


def f32(x):
    """x as the 32-bit float the generator hands out."""
    return struct.unpack("f", struct.pack("f", x))[0]


class Draws:
    def __init__(self, values):
        self.values = values
        self.taken = 0

    def take(self):
        u = self.values[self.taken]
        self.taken += 1
        return u


def hit_sign_step(cell, rates, draws):
    """One cell of one check: (step, real sign or None)."""
    action = cell["action"]
    if action not in (WAIT, PICK, MISS):
        return "None", None
    t = cell["remain"]
    if t is not None:
        if 20 < t <= 30:
            return ("ClearShadow" if cell["exist"] else "None"), None
        if 10 < t <= 20:
            if math.floor(2 * draws.take()) == 1:
                return "ShowReal", real_sign(cell, t, rates["interval"])
            return "None", None
        if 0 < t <= 10:
            return "ShowReal", real_sign(cell, t, rates["interval"])
    if action == MISS:
        return "None", None
    state = cell["state"]
    if state == "StartGame":
        return "None", None
    r = f32(100 * draws.take())
    if state == "NoSign":
        return ("ShowFake" if r < rates["shadow"] else "None"), None
    if state == "ZavoShadow":
        if r < rates["pick"]:
            return "ToPick", None
        if r < rates["shadow"] + rates["shadowEnd"]:
            return "Finish", None
        return "None", None
    return ("Finish" if r < rates["pickEnd"] else "None"), None


def real_sign(cell, t, interval):
    if cell["action"] in (WAIT, MISS) and t > 2 * interval:
        return "Shadow"
    return "PickUnderTackle" if cell["state"] == "NoSign" else "Pick"


def seagull(case, draws):
    near = sum(1 for t in case["remains"] if t < 3 * case["interval"])
    rate = case["hitRate"] if near >= 1 else case["noHitRate"]
    a = math.floor(100 * draws.take())
    return {"entry": a < rate, "cross": a < min(10 * near, rate)}


def pick_remain(rng, interval):
    choice = rng.random()
    if choice < 0.3:
        return None
    if choice < 0.5:
        return rng.choice([0.0, -1.5, 10.0, 20.0, 30.0, 2 * interval, 2 * interval + 0.25])
    return round(rng.uniform(-5, 40), 2)


def make_cases(rng, count):
    cases = []
    for _ in range(count):
        interval = rng.choice([0.0, 0.5, 1.0, 2.0, 3.0, 7.5])
        rates = {"interval": interval,
                 "shadow": rng.choice([0, 5, 10, 25, 50, 100]),
                 "shadowEnd": rng.choice([0, 10, 20, 30]),
                 "pick": rng.choice([0, 10, 20, 40]),
                 "pickEnd": rng.choice([0, 5, 30, 60, 100])}
        cells = []
        for _ in range(16):
            cells.append({"state": rng.choice(STATES), "action": rng.choice(ACTIONS),
                          "exist": rng.random() < 0.5, "remain": pick_remain(rng, interval)})
        # Some draws sit on the thresholds exactly.
        draws = [rng.choice([rng.random(), rng.randrange(100) / 100.0]) for _ in range(16)]
        sea_interval = rng.choice([1.0, 2.0, 5.0, 10.0])
        remains = [rng.choice([round(rng.uniform(-5, 60), 2), 3 * sea_interval, 3 * sea_interval - 0.01])
                   for _ in range(rng.randrange(0, 10))]
        sea = {"interval": sea_interval, "hitRate": rng.choice([0, 20, 50, 80, 100]),
               "noHitRate": rng.choice([0, 5, 30, 100]), "remains": remains,
               "draw": rng.choice([rng.random(), rng.randrange(100) / 100.0])}
        cases.append({"rates": rates, "cells": cells, "draws": draws, "seagull": sea})
    return cases


def expected(case):
    draws = Draws(case["draws"])
    cells = []
    for cell in case["cells"]:
        before = draws.taken
        step, real = hit_sign_step(cell, case["rates"], draws)
        cells.append({"step": step, "real": real, "draws": draws.taken - before})
    sea = seagull(case["seagull"], Draws([case["seagull"]["draw"]]))
    return {"cells": cells, "seagull": sea}


def main():
    binary, work = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    os.makedirs(work, exist_ok=True)
    cases = make_cases(random.Random(20261228), count)
    cases_path = os.path.join(work, "sign_cases.json")
    decisions_path = os.path.join(work, "sign_decisions.json")
    with open(cases_path, "w", encoding="utf-8") as f:
        json.dump(cases, f)
    if os.path.exists(decisions_path):
        os.remove(decisions_path)
    env = dict(os.environ, NEROLU_SIGN_CASES=cases_path, NEROLU_SIGN_DECISIONS=decisions_path)
    run = subprocess.run([binary, "--gtest_filter=SignModelCasesTest.DecidesTheCasesOfTheModel"], env=env,
                         capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(decisions_path):
        print(run.stdout[-4000:], run.stderr[-4000:])
        print("the test program did not decide the cases")
        return 1
    with open(decisions_path, encoding="utf-8") as f:
        decided = json.load(f)
    if len(decided) != len(cases):
        print(f"{len(decided)} decisions for {len(cases)} cases")
        return 1
    mismatches = 0
    for i, (case, got) in enumerate(zip(cases, decided)):
        want = expected(case)
        if want != got:
            mismatches += 1
            if mismatches <= 5:
                print(f"case {i}: model {json.dumps(want)}\n        client {json.dumps(got)}\n        input {json.dumps(case)}")
    print(f"{len(cases)} cases, {mismatches} disagreements")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
