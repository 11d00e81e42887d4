#!/usr/bin/env python3
"""Live heap bytes by allocation site at the soak's rounds, from a heaptrack recording of
the soak's client (soak.py --client-wrapper "heaptrack -o FILE"):

  heap_sites.py RUN_FOLDER RECORDING.zst [--rounds 100,150,200,250] [--depth 2] [--top 15]
                [--group REGEX]

For each listed round (the round of pages after game N) the recording is read at game N's
sample (home after game N, before the round), at the round's end (home again after the
round's last page: the last "page Home started" before the next game's page, or the
script's end after the last round) and at game N+1's sample (home after the next game).
Prints the live bytes in all at each, then, for each of the three, the sites whose live
bytes grew most and shrank most from the first round to the last; a site is the first
DEPTH frames of the project's own code above the allocation, or, with --group, the first
frame (of any code) whose name matches REGEX, such as "StoreResult" for the reply each
decoded record came from ("(no such frame)" for the rest). The
recording is heaptrack's interpreted text (s strings, i instruction pointers, t trace
nodes, a allocation kinds, + an allocation and - a free of a kind, c the time in ms),
read as a stream; a recording still being written is read up to its last whole line."""
import argparse
import collections
import json
import os
import re
import subprocess
import sys

STAMPED = re.compile(r"^(\d+(?:\.\d+)?) (.*)$")
OWN_CODE = re.compile(r"^(kiv|plat|nerolu)::|^main\b")


def round_marks(folder, rounds):
    """(label, seconds since the client's start) for each round's start and end."""
    lines = []
    with open(os.path.join(folder, "client.log"), errors="replace") as f:
        for raw in f:
            m = STAMPED.match(raw.rstrip("\n"))
            if m:
                lines.append((float(m.group(1)), m.group(2)))
    start = lines[0][0]
    game_starts = [t for t, text in lines if text.startswith("[log] page InGame started")]
    homes = [t for t, text in lines if text.startswith("[log] page Home started")]
    done = [t for t, text in lines if text.startswith("[log] input script done")]
    with open(os.path.join(folder, "samples.jsonl")) as f:
        samples = {s["game"]: s for s in map(json.loads, f)}
    # The recording's clock starts with the client, a moment after the log's first line:
    # a mark is taken a tenth of a second after its line, before the next page's work.
    marks = []
    for n in rounds:
        if n in samples:
            marks.append(("game", n, samples[n]["at"] - start + 0.1))
        if n < len(game_starts):
            end = max((t for t in homes if t < game_starts[n]), default=None)
        else:
            end = done[0] if done else None
        if end is not None:
            marks.append(("round end", n, end - start + 0.1))
        if n + 1 in samples:
            marks.append(("game+1", n, samples[n + 1]["at"] - start + 0.1))
    return marks


def snapshots(recording, times_s):
    """The live bytes of every trace at each time, and the trace's function names."""
    proc = subprocess.Popen(["zstdcat", recording], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    strings, ips, traces, kinds, live = [""], [None], [(0, 0)], [], []
    pending = sorted(t * 1000 for t in times_s)
    taken = []
    for raw in proc.stdout:
        if not raw.endswith(b"\n"):
            break
        c = raw[:1]
        if c == b"+":
            live[int(raw[2:], 16)] += 1
        elif c == b"-":
            live[int(raw[2:], 16)] -= 1
        elif c == b"c":
            now = int(raw[2:], 16)
            while pending and now >= pending[0]:
                pending.pop(0)
                by_trace = collections.Counter()
                for kind, count in enumerate(live):
                    if count:
                        size, trace = kinds[kind]
                        by_trace[trace] += count * size
                taken.append(by_trace)
        elif c == b"a":
            _, size, trace = raw.split()
            kinds.append((int(size, 16), int(trace, 16)))
            live.append(0)
        elif c == b"t":
            _, ip, parent = raw.split()
            traces.append((int(ip, 16), int(parent, 16)))
        elif c == b"i":
            ips.append([int(x, 16) for x in raw.split()[2:]])
        elif c == b"s":
            parts = raw.decode("utf-8", "replace").rstrip("\n").split(" ", 2)
            strings.append(parts[2] if len(parts) > 2 else "")
    proc.kill()
    proc.wait()

    def frames(trace):
        out = []
        while trace:
            ip, trace = traces[trace]
            info = ips[ip]
            # the module, then (function, file, line) for the frame and each frame inlined in it
            out += [strings[info[at]] for at in range(1, len(info), 3) if info[at] < len(strings)] or ["?"]
        return out

    return taken, frames


def short(name):
    """A function's name without its parameters."""
    depth, out = 0, []
    for ch in name:
        if ch == "(" and depth == 0 and out and not "".join(out).endswith("operator"):
            break
        depth += ch == "<"
        depth -= ch == ">"
        out.append(ch)
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("recording")
    parser.add_argument("--rounds", default="100,150,200,250")
    parser.add_argument("--depth", type=int, default=2)
    parser.add_argument("--top", type=int, default=15)
    parser.add_argument("--group", help="name a site by its first frame matching this regex")
    args = parser.parse_args()
    marks = round_marks(args.folder, [int(n) for n in args.rounds.split(",")])
    marks.sort(key=lambda m: m[2])
    taken, frames = snapshots(args.recording, [m[2] for m in marks])
    group = re.compile(args.group) if args.group else None
    marks = marks[:len(taken)]
    sites = collections.defaultdict(lambda: [0] * len(taken))
    names = {}
    for i, by_trace in enumerate(taken):
        for trace, size in by_trace.items():
            if trace not in names:
                if group:
                    names[trace] = next((short(f) for f in frames(trace) if group.search(f)), "(no such frame)")
                else:
                    own = [short(f) for f in frames(trace) if OWN_CODE.match(f)]
                    names[trace] = " <- ".join(own[:args.depth]) or "(outside the project's code)"
            sites[names[trace]][i] += size
    kinds = {"game": "game N (before the round)", "round end": "the round's end", "game+1": "game N+1"}
    rounds = sorted({n for _, n, _ in marks})
    print("live KiB at  " + " ".join("%9s" % ("round %d" % n) for n in rounds))
    for kind, title in kinds.items():
        row = {n: sum(taken[i].values()) / 1024 for i, (k, n, _) in enumerate(marks) if k == kind}
        print("  %-26s %s" % (title, " ".join("%9.1f" % row[n] if n in row else "%9s" % "-" for n in rounds)))
    for kind, title in kinds.items():
        at = [i for i, (k, _, _) in enumerate(marks) if k == kind]
        if len(at) < 2:
            continue
        first, last = at[0], at[-1]
        ranked = sorted(sites.items(), key=lambda kv: kv[1][last] - kv[1][first])
        print("\nKiB live at %s, rounds %s: grew most" % (title, ", ".join(str(marks[i][1]) for i in at)))
        for name, v in ranked[::-1][:args.top]:
            print("  %+8.1f | %s | %s" % ((v[last] - v[first]) / 1024, " ".join("%8.1f" % (v[i] / 1024) for i in at), name))
        print("shrank most:")
        for name, v in ranked[:5]:
            print("  %+8.1f | %s | %s" % ((v[last] - v[first]) / 1024, " ".join("%8.1f" % (v[i] / 1024) for i in at), name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
