#!/usr/bin/env python3
"""Which repository headers pull the heavy library headers (nlohmann JSON, msgpack-cxx,
cpp-httplib) into how many translation units, from gcc's include trace (-H) of every
command in compile_commands.json. A TU is counted under the nearest repository header
that includes the heavy header first; "(tu)" is a TU that includes it itself.

Usage: heavy_headers.py <build-dir> [-j N]"""
import argparse
import collections
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HEAVY = {'nlohmann': re.compile(r'/nlohmann/json\.hpp$'), 'msgpack': re.compile(r'/msgpack\.hpp$'),
         'httplib': re.compile(r'/httplib\.h$')}
TRACE = re.compile(r'^(\.+) (.*)$')


def trace(entry, root):
    args = shlex.split(entry['command'])
    start = next(i for i, a in enumerate(args) if os.path.basename(a) in ('c++', 'g++', 'clang++')
                 or os.path.basename(a).startswith('clang++'))
    kept, rest = [], args[start + 1:]
    i = 0
    while i < len(rest):
        a, following = rest[i], rest[i + 1] if i + 1 < len(rest) else ''
        if a in ('-o', '-MF', '-MT', '-MQ') or (a == '-include' and 'cmake_pch' in following):
            i += 2  # the output, or the precompiled header: trace the real headers
            continue
        if a not in ('-c', '-MD', '-MMD', '-Winvalid-pch'):
            kept.append(a)
        i += 1
    r = subprocess.run([args[start]] + kept + ['-E', '-H', '-o', '/dev/null'], cwd=entry['directory'],
                       capture_output=True, text=True)
    stack, pulled = [], {}
    for line in r.stderr.splitlines():
        m = TRACE.match(line)
        if not m:
            continue
        depth, path = len(m.group(1)), os.path.normpath(m.group(2))
        stack = stack[:depth - 1] + [path]
        for name, rx in HEAVY.items():
            if name not in pulled and rx.search(path):
                chain = [p for p in stack[:-1] if p.startswith(root + os.sep)]
                pulled[name] = os.path.relpath(chain[-1], root) if chain else '(tu)'
    return pulled


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('-j', type=int, default=os.cpu_count())
    args = parser.parse_args()
    root = os.path.dirname(os.path.abspath(__file__)).rsplit(os.sep, 1)[0]
    with open(os.path.join(args.build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = [e for e in json.load(f) if 'cmake_pch' not in e['file']]
    with ThreadPoolExecutor(args.j) as pool:
        results = list(pool.map(lambda e: trace(e, root), entries))
    totals, by_header = collections.Counter(), collections.Counter()
    for pulled in results:
        for name, header in pulled.items():
            totals[name] += 1
            by_header[(name, header)] += 1
    print(f'{len(results)} TUs; ' + ', '.join(f'{n}: {totals[n]}' for n in HEAVY))
    for (name, header), n in by_header.most_common():
        print(f'{n:5d} {name:9s} {header}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
