#!/usr/bin/env python3
"""The setup texts of the in-game presentation kinds, checked against the kinds' own
readers: the key names, types and defaults below are written from the kinds' field
tables, not from the client's code.

usage: setup_model.py <test_game_ingame binary> <work folder> [cases]

Makes setup texts for every kind (empty, "{}", every key, random subsets with random
values, vectors and colours with some components left out), each parsed by Python's json
first, writes them as JSON, has the test program read each with its kind's SetupData (the
test SetupModelCasesTest.ReadsTheCasesOfTheModel reads NEROLU_SETUP_CASES and writes
NEROLU_SETUP_READS), and compares every field with the defaults overlaid by the keys present."""

import json
import os
import random
import subprocess
import sys

# kind -> [(key, type, default)]; enumerations are integers, vectors {"x","y","z"},
# colours {"r","g","b","a"}.
PLACEHOLDERS = [("stringValue", "text", "default"), ("colorValue", "colour", [1, 1, 1, 1]),
                ("enumId", "enum0", 0), ("isBoolFlag", "bool", False), ("floatValue", "float", 0.0)]
KINDS = {
    "DeckCellOffset": [("offset", "vector", [0, 0, 0]), ("easeType", "int", 1), ("sortLayer", "int", 0),
                       ("isSetDefaultSortLayer", "bool", False)],
    "SkillDeckCellOffset": [("offset", "vector", [0, 0, 0]), ("easeType", "int", 1), ("sortLayer", "int", 9),
                            ("isSetDefaultSortLayer", "bool", False), ("targetType", "int", 2)],
    "SetDeckCellState": [("isDeckSelectBlink", "bool", False)],
    "Skill": [("tackleActionKind", "int", 0), ("isForce", "bool", False), ("targetType", "int", 2)],
    "PlaySkillEffect": [("skillEffectType", "int", 8)],
    "PlaySound": [("sound", "int", 0), ("isControlByVariable", "bool", False)],
    "Seagull": [("seagullState", "int", 5)],
    "HitSignEffect": [("actionType", "int", 2)],
    "TackleAction": [("tackleActionKind", "int", 0), ("isForce", "bool", False)],
    "TackleActionWait": PLACEHOLDERS,
    "TackleMaterial": [("isDoReset", "bool", False), ("color", "colour", [1, 0, 0, 1]), ("isBlink", "bool", True),
                       ("isKeep", "bool", True)],
    "TackleCutScene": [("cutSceneType", "int", 0), ("isStay", "bool", False)],
    "TackleUI": PLACEHOLDERS,
    "Vibration": [("vibrationType", "int", 0)],
}
COMPONENTS = {"vector": "xyz", "colour": "rgba"}


def random_value(rng, kind):
    if kind == "bool":
        return rng.random() < 0.5
    if kind == "int":
        return rng.randint(0, 40)
    if kind == "enum0":
        return 0
    if kind == "float":
        return round(rng.uniform(-50, 50), 3)
    if kind == "text":
        return rng.choice(["", "x", "Default", "hit \"one\"", "\u00e9t\u00e9"])
    names = COMPONENTS[kind]
    return {c: round(rng.uniform(-2, 2), 3) for c in names if rng.random() < 0.75}


def expected(fields, present):
    out = {}
    for key, kind, default in fields:
        if kind in COMPONENTS:
            value = list(default)
            for i, c in enumerate(COMPONENTS[kind]):
                if key in present and c in present[key]:
                    value[i] = present[key][c]
            out[key] = value
        else:
            out[key] = present.get(key, default)
    return out


def make_cases(rng, count):
    cases = []
    for name, fields in KINDS.items():
        cases.append({"kind": name, "text": "", "expect": expected(fields, {})})
        cases.append({"kind": name, "text": "{}", "expect": expected(fields, {})})
        every = {key: random_value(rng, kind) for key, kind, _ in fields}
        for key, kind, _ in fields:
            if kind in COMPONENTS:
                every[key] = {c: round(rng.uniform(-2, 2), 3) for c in COMPONENTS[kind]}
        cases.append({"kind": name, "text": json.dumps(every), "expect": expected(fields, every)})
    names = list(KINDS)
    for _ in range(count):
        name = rng.choice(names)
        fields = KINDS[name]
        present = {key: random_value(rng, kind) for key, kind, _ in fields if rng.random() < 0.5}
        if rng.random() < 0.3:
            present["unreadKey"] = rng.randint(0, 9)  # keys a kind does not read are ignored
        text = json.dumps(present, indent=rng.choice([None, 2]))
        cases.append({"kind": name, "text": text, "expect": expected(fields, present)})
    for case in cases:
        if case["text"]:
            assert isinstance(json.loads(case["text"]), dict)
    return cases


def same(a, b):
    if isinstance(a, bool) or isinstance(b, bool):
        return a is b or a == b and type(a) is type(b)
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) <= 1e-5 * max(1.0, abs(a))
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


def main():
    binary, work = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    os.makedirs(work, exist_ok=True)
    rng = random.Random(46)
    cases = make_cases(rng, count)
    cases_path = os.path.join(work, "setup_cases.json")
    reads_path = os.path.join(work, "setup_reads.json")
    with open(cases_path, "w", encoding="utf-8") as f:
        json.dump(cases, f)
    env = dict(os.environ, NEROLU_SETUP_CASES=cases_path, NEROLU_SETUP_READS=reads_path)
    run = subprocess.run([binary, "--gtest_filter=SetupModelCasesTest.ReadsTheCasesOfTheModel"], env=env,
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stdout[-4000:], run.stderr[-4000:])
        return 1
    with open(reads_path, encoding="utf-8") as f:
        reads = json.load(f)
    if len(reads) != len(cases):
        print(f"{len(reads)} reads for {len(cases)} cases")
        return 1
    wrong = 0
    for case, read in zip(cases, reads):
        for key, value in case["expect"].items():
            if key not in read or not same(read[key], value):
                wrong += 1
                if wrong <= 10:
                    print(f"{case['kind']} {case['text']!r}: {key} read {read.get(key)!r}, expected {value!r}")
        extra = set(read) - set(case["expect"])
        if extra:
            wrong += 1
            print(f"{case['kind']}: fields the model does not know: {sorted(extra)}")
    print(f"{len(cases)} setup texts, {wrong} wrong")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
