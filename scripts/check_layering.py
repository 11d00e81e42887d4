#!/usr/bin/env python3
"""The layering check: every include of a source file that names a file of this
repository must resolve within the including file's own target or a target that one
declares as a dependency (directly or through its dependencies), and nothing outside
tests/ includes tests/.

The map of targets is written by CMake at configure time (cmake/Kiv.cmake), one line
per target: kind|name|mode|paths|deps, where mode is `folder` (the .cpp and header
files of one folder), `tree` (of a folder and its sub-folders) or `files` (the listed
sources only), paths are relative to the repository root and separated by commas.

Test programs may also include the headers of other test programs' folders and of
folders that belong to no target (shared test support under tests/support); a
library under tests/ (a test peer) must be declared like any other library.

Usage: check_layering.py --root <repo> --map <layering_map.txt> [--suggest]
Exit status 0 when clean, 1 with one line per wrong include on standard error.
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl', '.ipp')
SKIP_DIRS = {'build', '.git', 'node_modules', '.cache'}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Unit:
    def __init__(self, kind, name, mode, paths, deps):
        self.kind, self.name, self.mode = kind, name, mode
        self.paths = [os.path.normpath(p) for p in paths]
        self.deps = deps

    def owns(self, rel):
        """Length of the match by which this target owns `rel`, or -1."""
        folder = os.path.dirname(rel)
        best = -1
        for p in self.paths:
            if self.mode == 'files':
                if rel == p:
                    best = max(best, 1 << 20)
            elif self.mode == 'tree':
                if p == '.' or folder == p or folder.startswith(p + os.sep):
                    best = max(best, len(p))
            elif folder == p or (p == '.' and folder == ''):
                best = max(best, len(p) + 1)  # a folder target beats a tree above it
        return best


def read_map(path):
    units = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            kind, name, mode, paths, deps = (line.split('|') + [''] * 5)[:5]
            units[name] = Unit(kind, name, mode, [p for p in paths.split(',') if p],
                               [d for d in deps.split(',') if d])
    return units


def closure(units, name):
    """The target itself and everything it depends on, through targets of the map
    (outside targets such as fmt::fmt end the walk)."""
    seen, stack = set(), [name]
    while stack:
        n = stack.pop()
        if n in seen or n not in units:
            continue
        seen.add(n)
        stack.extend(units[n].deps)
    return seen


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIP_DIRS and not d.startswith('.'))
        for fn in sorted(filenames):
            if fn.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, fn), root)


def includes(root, rel):
    with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
        in_comment = False
        for number, line in enumerate(f, 1):
            if in_comment:
                if '*/' not in line:
                    continue
                in_comment = False
                line = line.split('*/', 1)[1]
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)
            elif '/*' in line and '*/' not in line.split('/*', 1)[1]:
                in_comment = True


def resolve(root, rel, quote, target):
    """The repository file an include names (relative to the includer's folder for a
    quoted include, then to the repository root), or None for an outside header."""
    candidates = []
    if quote == '"':
        candidates.append(os.path.join(os.path.dirname(rel), target))
    candidates.append(target)
    for c in candidates:
        c = os.path.normpath(c)
        if c.startswith('..'):
            continue
        if os.path.isfile(os.path.join(root, c)):
            return c
    return None


def in_tests(rel):
    return rel == 'tests' or rel.startswith('tests' + os.sep)


def check(root, units):
    """Returns (problems, needed) where needed maps a target to the targets its files
    include directly."""
    owner_cache = {}

    def owner(rel):
        if rel not in owner_cache:
            best, best_len = None, -1
            for u in units.values():
                n = u.owns(rel)
                if n > best_len:
                    best, best_len = u, n
            owner_cache[rel] = best
        return owner_cache[rel]

    problems, needed = [], {}
    closures = {}
    for rel in source_files(root):
        user = owner(rel)
        for number, quote, target in includes(root, rel):
            dest = resolve(root, rel, quote, target)
            if dest is None:
                continue
            where = f'{rel}:{number}: includes "{target}"'
            if in_tests(dest) and not in_tests(rel):
                problems.append(f'{where}, a test file; nothing outside tests/ includes tests/')
                continue
            if user is None:
                continue
            provider = owner(dest)
            if provider is None or provider is user:
                continue
            needed.setdefault(user.name, set()).add(provider.name)
            if user.kind == 'test' and provider.kind == 'test':
                continue
            if user.name not in closures:
                closures[user.name] = closure(units, user.name)
            if provider.name not in closures[user.name]:
                problems.append(f'{where} of {provider.name}, which {user.name} does not depend on '
                                f'(declared: {", ".join(user.deps) or "nothing"})')
    return problems, needed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--root', required=True)
    parser.add_argument('--map', required=True)
    parser.add_argument('--suggest', action='store_true',
                        help='print the targets each target includes directly')
    args = parser.parse_args(argv)
    units = read_map(args.map)
    if not units:
        print(f'layering: no targets in {args.map}', file=sys.stderr)
        return 1
    problems, needed = check(os.path.abspath(args.root), units)
    if args.suggest:
        for name in sorted(needed):
            print(f'{name}: {" ".join(sorted(needed[name]))}')
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f'layering: {len(problems)} wrong include(s)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
