#!/usr/bin/env python3
"""Compile time (wall and CPU) and peak memory of single translation units, measured on their commands
from compile_commands.json without ccache (/usr/bin/time's wall time and maximum
resident set size).

Usage: compile_cost.py <build-dir> [-j N] [--add FLAG]... <source-substring>...
Each argument selects the TUs whose source path contains it. --add appends a flag to each
command (a later -g level or -O level wins: --add=-g1 measures line tables only). Run it after a build (a TU
that uses a precompiled header needs the header built)."""
import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

COMPILERS = ('c++', 'g++', 'gcc', 'clang++', 'cc')


def compiler_command(command):
    args = shlex.split(command)
    for i, a in enumerate(args):
        if os.path.basename(a).split('-')[0] in COMPILERS:
            return args[i:]  # drop the launcher (cmake -E env ... ccache)
    return args


def measure(entry, scratch, extra):
    args = compiler_command(entry['command'])
    c = args.index('-c') if '-c' in args else len(args)
    args = args[:c] + list(extra) + args[c:]
    out = os.path.join(scratch, os.path.basename(entry['file']) + '.o')
    args = [out if prev == '-o' else a for prev, a in zip([''] + args, args)]
    env = dict(os.environ, CCACHE_DISABLE='1')
    r = subprocess.run(['/usr/bin/time', '-f', '%M %e %U %S'] + args, cwd=entry['directory'],
                       env=env, capture_output=True, text=True)
    last = r.stderr.strip().splitlines()[-1] if r.stderr.strip() else '0 0 0 0'
    kb, seconds, user, system = last.split()
    return entry['file'], int(kb), float(seconds), float(user) + float(system), r.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('-j', type=int, default=1)
    parser.add_argument('--add', action='append', default=[], help='a flag to append to each command')
    parser.add_argument('patterns', nargs='+')
    args = parser.parse_args()
    with open(os.path.join(args.build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = [e for e in json.load(f) if any(p in e['file'] for p in args.patterns)]
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(args.j) as pool:
        results = list(pool.map(lambda e: measure(e, scratch, args.add), entries))
    root = os.path.commonpath([r[0] for r in results]) if results else ''
    print('   peak     wall      cpu  file')
    for file, kb, seconds, cpu, rc in sorted(results, key=lambda r: -r[1]):
        note = '' if rc == 0 else f'  (exit {rc})'
        print(f'{kb / 1024:5.0f} MB {seconds:6.1f} s {cpu:6.1f} s  {os.path.relpath(file, root)}{note}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
