#!/usr/bin/env python3
"""The soak's bench figures, from one run's folder (scripts/soak.sh writes build/soak/run):

  python3 bench/soak_figures.py [RUN_FOLDER]      (default build/soak/run)

Prints, as the other benches do, figures and their ratios (a bench is a target, not a gate:
the exit is 0 whatever the figures, 2 when the folder is not a run's):
  - CPU time per game (the client's, read after every game), over games 2 to 20 (no faults
    yet), games 50 to 150 and the last 100, and the two ratios the soak aims at: the last
    100 within 10 % of games 50 to 150 (no slowdown as the history grows) and within 1.5x
    of games 2 to 20 (the faults' recovery included); games that held a round of the other
    pages are left out (check.py's cpu_bench);
  - where a game's wall time goes: each step of the game's block (game.script), from the
    previous step's end to its own, over every game; the phases home to the game page's
    start, the game to its result page, the result page to the home button, back home;
  - the fault waits the client's log shows, by kind: requests that timed out (the proxy's
    silence), connection failures (its resets), 5xx replies, the retries' pauses, the
    network-error dialogs, and the reboots after a lost finish to home again;
  - the game server's reply times (its --reply-times log: a held reply's hold left out)
    with the slowest root fields, and the client's time-outs against the game proxy's
    silences by root field (a time-out beyond a field's silences is a reply the client gave
    up on: a held reply plus the answer's time over the request timeout);
  - each block of the first round of the other pages, with the time from each wallet
    verification's passcode to the next verification's request (a correct passcode counts
    for 30 s, so these must stay above it).
"""
import json
import os
import re
import statistics
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "apps", "client", "soak"))
import check  # noqa: E402

STEP_DONE = re.compile(r"^input script line (\d+)(?: done|: optional .* skipped) at frame")
FAILURE = re.compile(r"^network failure: (\S+) at \S+: (.*); (retry \d+ of \d+ in (\d+) s|retries used up|not retried)")
HOLD_S = 2.0
TIMED_OUT = re.compile(r"^GraphQL request timeout\.$")


def script_lines(path):
    """Each line of the soak script with the block it belongs to: ("game", K, index in the
    block) or ("other", None, None)."""
    owner = {}
    block, number, index = "other", None, 0
    with open(path) as f:
        for line_number, raw in enumerate(f, start=1):
            text = raw.rstrip("\n")
            m = re.match(r"^# game (\d+)$", text)
            if m:
                block, number, index = "game", int(m.group(1)), 0
                continue
            if text.startswith("# round"):
                block, number = "round", None
                continue
            if not text.strip() or text.startswith("#"):
                continue
            owner[line_number] = (block, number, index, text.strip())
            index += 1
    return owner


def summary(values):
    if not values:
        return "-"
    return "mean %6.2f  p50 %6.2f  max %6.2f  total %8.1f" % (statistics.mean(values), statistics.median(values),
                                                                max(values), sum(values))


def step_times(log, owner):
    """The wall time of every step of the game blocks, by its index in the block."""
    by_index, texts = {}, {}
    previous = None
    for at, _, text in log:
        m = STEP_DONE.match(text)
        if not m:
            continue
        line = int(m.group(1))
        if previous is not None and line in owner and owner[line][0] == "game":
            _, _, index, step = owner[line]
            by_index.setdefault(index, []).append(at - previous)
            texts[index] = step
        previous = at
    return [(texts[i], by_index[i]) for i in sorted(by_index)]


def phases(log):
    """Per game: home to the game page's start, the game page to the result page, the result
    page to home again (the result page and the way home)."""
    to_game, game, back = [], [], []
    home, in_game, result = None, None, None
    for at, _, text in log:
        m = check.PAGE.match(text)
        if not m:
            continue
        page = m.group(1)
        if page == "Home":
            if in_game is not None:
                if result is not None:
                    game.append(result - in_game)
                    back.append(at - result)
                in_game, result = None, None
            home = at
        elif page == "InGame" and in_game is None:
            in_game = at
            if home is not None:
                to_game.append(at - home)
        elif page == "InGameResult" and in_game is not None and result is None:
            result = at
    return to_game, game, back


def fault_waits(log, timeout_s):
    """The client's own view of the faults: the failed requests by what failed (a timed-out
    attempt waited the request timeout times its number, as the client lengthens it on each
    retry), the retries' pauses, the dialogs, the reboots to home again."""
    kinds = {"timed out": 0, "connection failed": 0, "5xx reply": 0, "other": 0}
    pauses, used_up, timed_out, silence_s = 0.0, 0, 0, 0.0
    reboots, rebooted_at = [], None
    for at, _, text in log:
        if TIMED_OUT.match(text):
            timed_out += 1
        m = FAILURE.match(text)
        if m:
            what = m.group(2)
            if "timeout" in what.lower() or (timed_out and what == "Http returend 0"):
                kinds["timed out"] += 1
                timed_out = max(0, timed_out - 1)
                attempt = re.match(r"retry (\d+)", m.group(3))
                silence_s += timeout_s * (int(attempt.group(1)) if attempt else 4)
            elif re.search(r"returend 5\d\d", what):
                kinds["5xx reply"] += 1
            elif what == "Http returend 0" or "no reply" in what:
                kinds["connection failed"] += 1
            else:
                kinds["other"] += 1
            if m.group(4):
                pauses += float(m.group(4))
            elif m.group(3) == "retries used up":
                used_up += 1
        if check.REBOOT.match(text):
            rebooted_at = at
        page = check.PAGE.match(text)
        if page and page.group(1) == "Home" and rebooted_at is not None:
            reboots.append(at - rebooted_at)
            rebooted_at = None
    return kinds, silence_s, pauses, used_up, reboots


def reply_times(path):
    """(root fields, milliseconds) of every reply the game server's --reply-times log holds."""
    times = []
    if os.path.isfile(path):
        with open(path) as f:
            for line in f:
                fields, _, ms = line.rpartition(" ")
                try:
                    times.append((fields, float(ms)))
                except ValueError:
                    pass
    return times


def timeouts_by_field(log):
    """The client's timed-out GraphQL requests by root field."""
    counts, pending = {}, 0
    for _, _, text in log:
        if TIMED_OUT.match(text):
            pending += 1
            continue
        m = FAILURE.match(text)
        if m and "/graphql" in text and ("timeout" in m.group(2).lower() or (pending and m.group(2) == "Http returend 0")):
            counts[m.group(1)] = counts.get(m.group(1), 0) + 1
            pending = max(0, pending - 1)
    return counts


def silences_by_field(path):
    counts = {}
    if os.path.isfile(path):
        with open(path) as f:
            for line in f:
                m = re.match(r"^fault #\d+ silence (\S+)", line)
                if m:
                    counts[m.group(1)] = counts.get(m.group(1), 0) + 1
    return counts


VERIFY = re.compile(r"^press Verify\b")
CODE = re.compile(r"^type-code Code\b")


def round_blocks(log, script):
    """The first round's blocks (each from a "# pages:" line to the next) with their wall
    time, and the time from each verification's last passcode digit to the next
    verification's request (the step before its type-code)."""
    with open(script) as f:
        lines = f.read().split("\n")
    done = {}
    for at, _, text in log:
        m = STEP_DONE.match(text)
        if m:
            done.setdefault(int(m.group(1)), at)
    try:
        first = next(i for i, line in enumerate(lines) if line.startswith("# round 1 "))
    except StopIteration:
        return [], []
    starts = [i for i, line in enumerate(lines) if line.startswith("# pages:") and i > first]
    steps_of = lambda a, b: [n + 1 for n in range(a + 1, b) if lines[n].strip() and not lines[n].startswith("#")]
    blocks, previous_end = [], None
    for k, start in enumerate(starts):
        end = starts[k + 1] if k + 1 < len(starts) else len(lines)
        steps = steps_of(start, end)
        if not steps or "InGame" in lines[start]:
            break
        finished = done.get(steps[-1])
        if previous_end is not None and finished is not None:
            blocks.append((lines[steps[0] - 1], finished - previous_end))
        previous_end = finished if finished is not None else previous_end
        if k == 0 and finished is not None:
            # the round's first block: from the last step before it
            before = [n for n in done if n < steps[0]]
            if before:
                blocks.append((lines[steps[0] - 1], finished - done[max(before)]))
    gaps, verified = [], None
    round_end = starts[len(blocks)] if len(blocks) < len(starts) else len(lines)
    for n in range(first + 1, round_end + 1):
        text = lines[n - 1]
        if CODE.match(text) and verified is not None and done.get(n - 1) is not None:
            gaps.append((lines[n - 2], done[n - 1] - verified))
        if VERIFY.match(text) and done.get(n + 6) is not None:
            verified = done[n + 6]
    return blocks, gaps


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/soak/run"
    log_path, samples_path = os.path.join(folder, "client.log"), os.path.join(folder, "samples.jsonl")
    if not os.path.isfile(log_path) or not os.path.isfile(samples_path):
        print("soak_figures: %s holds no soak run (client.log, samples.jsonl)" % folder)
        return 2
    log = check.read_log(log_path)
    samples = check.read_jsonl(samples_path)

    bench = check.cpu_bench(samples, log)
    print("CPU time per game, %d games (%d left out: a round of pages)" % (bench["games"], len(bench["leftOut"])))
    for name in ("games2to20", "games50to150", "last100"):
        value = bench[name]
        print("  %-14s %s" % (name, "-" if value is None else "%.3f s" % value))
    for name, bound in (("last100/games50to150", check.CPU_HISTORY_RATIO), ("last100/games2to20", check.CPU_FAULTS_RATIO)):
        value = bench["ratios"][name]
        print("  %-22s %s (aim: at most %.2f)" % (name, "-" if value is None else "%.3f" % value, bound))

    script = os.path.join(folder, "soak.script")
    print("\nWall time of a game's steps (seconds, over every game)")
    if os.path.isfile(script):
        for text, values in step_times(log, script_lines(script)):
            print("  %-34s %s" % (text[:34], summary(values)))
    to_game, game, back = phases(log)
    print("\nPhases (seconds)")
    for name, values in (("home to the game page", to_game), ("game page to result page", game),
                         ("result page to home", back)):
        print("  %-26s %s" % (name, summary(values)))
    whole = [g["end"] - g["home"] for g in check.games_of(log) if g["end"] is not None]
    print("  %-26s %s" % ("home to home", summary(whole)))

    run, holds = {}, 0
    if os.path.isfile(os.path.join(folder, "run.json")):
        with open(os.path.join(folder, "run.json")) as f:
            run = json.load(f)
    for name in ("game-proxy-faults.log", "chain-proxy-faults.log"):
        holds += check.read_faults(os.path.join(folder, name))[0].get("hold", 0)
    timeout_s = run.get("requestTimeoutS", 10)
    kinds, silence_s, pauses, used_up, reboots = fault_waits(log, timeout_s)
    print("\nFault waits the client saw (game server requests: a %d s timeout)" % timeout_s)
    for name, count in kinds.items():
        print("  %-26s %d" % (name, count))
    print("  %-26s %.0f s" % ("timed-out waits", silence_s))
    print("  %-26s %d, %.0f s" % ("replies held (proxies)", holds, holds * HOLD_S))
    print("  %-26s %.0f s" % ("retries' pauses", pauses))
    print("  %-26s %d" % ("retries used up (dialog)", used_up))
    print("  %-26s %d, %s" % ("reboots to home", len(reboots), summary(reboots)))

    times = reply_times(os.path.join(folder, "reply-times.log"))
    if times:
        print("\nGame server replies (ms, a hold left out)")
        print("  %-26s %s" % ("every reply", summary([ms for _, ms in times])))
        slowest = {}
        for fields, ms in times:
            slowest[fields] = max(ms, slowest.get(fields, 0.0))
        for fields, ms in sorted(slowest.items(), key=lambda x: -x[1])[:5]:
            print("  slowest %-18s %.0f" % (fields[:18], ms))
    timeouts = timeouts_by_field(log)
    silences = silences_by_field(os.path.join(folder, "game-proxy-faults.log"))
    extra = {f: n - silences.get(f, 0) for f, n in timeouts.items() if n > silences.get(f, 0)}
    print("\nTime-outs against silences (game server requests)")
    print("  %-26s %d" % ("client time-outs", sum(timeouts.values())))
    print("  %-26s %d" % ("proxy silences", sum(silences.values())))
    print("  %-26s %s" % ("time-outs beyond silences", ", ".join("%s %d" % x for x in sorted(extra.items())) or "none"))

    if os.path.isfile(script):
        blocks, gaps = round_blocks(log, script)
        if blocks:
            print("\nThe first round's blocks (seconds, by first step)")
            for text, seconds in blocks:
                print("  %-34s %6.1f" % (text[:34], seconds))
            print("  %-34s %6.1f" % ("the round", sum(s for _, s in blocks)))
        for text, seconds in gaps:
            print("  verified to %-22s %6.1f (a passcode counts for 30 s)" % (text[:22], seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
