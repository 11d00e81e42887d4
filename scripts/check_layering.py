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

A file that no target owns is checked as part of the targets that compile it (the
owners of the files that include it), or, when nothing includes it, of the nearest
program of its folder.

The same run checks the ways across a boundary: in framework/, game/ and apps/ (the layers
that have kiv::FacadeSlot; platform/ is the engine below it), a variable of static storage
duration (function-local or class `static`, `thread_local`, or any variable at file scope)
may not hold a service outside a slot: its type may not be a std::shared_ptr, weak_ptr or
unique_ptr, a raw pointer or a reference to a class type outside namespace std. A constant
that holds nothing (a const pointer left empty) is fine, and so are plain settings, tables
and the slots themselves. See static_holders().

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


IDENT = re.compile(r'[A-Za-z0-9_]')
RAW_PREFIX = re.compile(r'(?:^|[^A-Za-z0-9_])(?:u8|u|U|L)?R$')


class Scanner:
    """Follows the lexical state of a C++ source from line to line, far enough to tell
    code from comments: block and line comments, string and character literals (with
    their escapes and prefixes), raw strings (which may span lines) and digit
    separators. A "/*" or "//" inside a literal starts no comment."""

    CODE, BLOCK, LINE, RAW = 'code', 'block', 'line', 'raw'

    def __init__(self):
        self.state = self.CODE
        self.raw_end = ''

    def skip_to_code(self, line):
        """Consumes the part of `line` that continues a block comment or a raw string
        begun on an earlier line; returns the rest (None when the line ends inside)."""
        if self.state == self.BLOCK:
            end = line.find('*/')
            if end < 0:
                return None
            self.state = self.CODE
            return line[end + 2:]
        if self.state == self.RAW:
            end = line.find(self.raw_end)
            if end < 0:
                return None
            self.state = self.CODE
            return line[end + len(self.raw_end):]
        if self.state == self.LINE:  # a line comment continued by a backslash
            self.state = self.LINE if line.rstrip('\r\n').endswith('\\') else self.CODE
            return None
        return line

    def scan(self, text):
        """Moves through `text` (code, up to the end of a line) and keeps the state in
        which the line ends."""
        i, n = 0, len(text)
        while i < n:
            c = text[i]
            if c == '/' and text.startswith('/*', i):
                end = text.find('*/', i + 2)
                if end < 0:
                    self.state = self.BLOCK
                    return
                i = end + 2
            elif c == '/' and text.startswith('//', i):
                self.state = self.LINE if text.rstrip('\r\n').endswith('\\') else self.CODE
                return
            elif c == '"' and RAW_PREFIX.search(text[:i]):
                open_paren = text.find('(', i + 1)
                if open_paren < 0:
                    return  # not a well-formed raw string: give up on the line
                self.raw_end = ')' + text[i + 1:open_paren] + '"'
                end = text.find(self.raw_end, open_paren + 1)
                if end < 0:
                    self.state = self.RAW
                    return
                i = end + len(self.raw_end)
            elif c == '"' or (c == "'" and not self.digit_separator(text, i)):
                i = self.literal_end(text, i, c)
            else:
                i += 1

    @staticmethod
    def digit_separator(text, i):
        """Whether the quote at `i` separates digits of a number (1'000'000)."""
        start = i
        while start > 0 and (IDENT.match(text[start - 1]) or text[start - 1] in ".'"):
            start -= 1
        return start < i and text[start].isdigit()

    @staticmethod
    def literal_end(text, i, quote):
        """The index after the string or character literal that opens at `i`; the end of
        the line when it is not closed there."""
        j = i + 1
        while j < len(text):
            if text[j] == '\\':
                j += 2
                continue
            if text[j] == quote:
                return j + 1
            j += 1
        return len(text)


def includes(root, rel):
    """The #include lines of a file that are code (not inside a comment or a raw
    string): (line number, quote, name)."""
    scanner = Scanner()
    with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            rest = scanner.skip_to_code(line)
            if rest is None:
                continue
            m = INCLUDE.match(rest)
            if m:
                yield number, m.group(1), m.group(2)
                rest = rest[m.end():]
            scanner.scan(rest)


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


def nearest_programs(units, rel):
    """The targets of listed sources (programs, benchmarks, fuzz programs) nearest to
    `rel`: those with a source in its folder, else in the folder above, and so on."""
    folder = os.path.dirname(rel)
    while True:
        found = [u for u in units.values() if u.mode == 'files'
                 and any(os.path.dirname(p) == folder for p in u.paths)]
        if found or not folder:
            return found
        folder = os.path.dirname(folder)


def check(root, units):
    """Returns (problems, needed) where needed maps a target to the targets its files
    include directly.

    A file that no target of the map owns (a header beside a program's listed sources,
    the shared headers of fuzz programs or of tests/support) is checked as part of every
    target that compiles it: the owners of the files that include it, directly or
    through other such files. One that nothing includes is checked as part of the
    nearest program of its folder (its includes must fit one of them)."""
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

    files = {}
    for rel in source_files(root):
        files[rel] = [(number, target, resolve(root, rel, quote, target))
                      for number, quote, target in includes(root, rel)]

    # The targets that compile each file that no target owns.
    compilers = {}
    stack = [(rel, owner(rel)) for rel in files if owner(rel) is not None]
    while stack:
        rel, unit = stack.pop()
        for _, _, dest in files.get(rel, []):
            if dest is None or dest not in files or owner(dest) is not None:
                continue
            seen = compilers.setdefault(dest, set())
            if unit.name not in seen:
                seen.add(unit.name)
                stack.append((dest, unit))

    closures = {}

    def reaches(unit, provider):
        if unit.kind == 'test' and provider.kind == 'test':
            return True
        if unit.name not in closures:
            closures[unit.name] = closure(units, unit.name)
        return provider.name in closures[unit.name]

    problems, needed = [], {}
    for rel, found in files.items():
        user = owner(rel)
        if user is not None:
            users, all_of = [user], True
        elif rel in compilers:
            users, all_of = [units[n] for n in sorted(compilers[rel])], True
        else:
            users, all_of = nearest_programs(units, rel), False
        for number, target, dest in found:
            if dest is None:
                continue
            where = f'{rel}:{number}: includes "{target}"'
            if in_tests(dest) and not in_tests(rel):
                problems.append(f'{where}, a test file; nothing outside tests/ includes tests/')
                continue
            provider = owner(dest)
            if provider is None:
                continue
            checked = [u for u in users if u is not provider]
            for u in checked:
                needed.setdefault(u.name, set()).add(provider.name)
            missing = [u for u in checked if not reaches(u, provider)]
            if not missing or (not all_of and len(missing) < len(checked)):
                continue
            for u in missing if all_of else missing[:1]:
                note = '' if u is user else f'; {rel} is compiled as part of {u.name}'
                problems.append(f'{where} of {provider.name}, which {u.name} does not depend on '
                                f'(declared: {", ".join(u.deps) or "nothing"}{note})')
    return problems, needed


# --- static holders ---------------------------------------------------------------------

HOLDER_FOLDERS = ('framework', 'game', 'apps')
SMART_POINTER = re.compile(r'^(?:::)?std::(?:shared_ptr|weak_ptr|unique_ptr)\s*<(.*)>$', re.S)
SPECIFIERS = {'static', 'inline', 'thread_local', 'constexpr', 'constinit', 'const', 'extern', 'volatile',
              'mutable'}
BUILTIN = re.compile(r'^(?:void|bool|char|wchar_t|char8_t|char16_t|char32_t|short|int|long|float|double|'
                     r'signed|unsigned|(?:std::)?u?int(?:8|16|32|64|ptr|max)_t|(?:std::)?size_t|'
                     r'(?:std::)?ptrdiff_t)(?:\s+(?:int|long|char|short|double))*$')
LEADING_LABELS = re.compile(r'\s*(?:(?:public|private|protected)\s*:(?!:)\s*)*')
NOT_DECLARATIONS = re.compile(r'^(?:using|typedef|friend|return|namespace|template|class|struct|union|enum|'
                              r'static_assert|case|default|goto|co_return|co_yield|throw|delete|public|'
                              r'private|protected)\b')


def blank_code(text):
    """The text with comments, string and character literals and preprocessor lines
    blanked (line breaks kept), so that only code remains."""
    out, i, n = [], 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in ' \t':
            out.append(c)
            i += 1
            continue
        if line_start and c == '#':
            j = i
            while True:
                end = text.find('\n', j)
                end = n if end < 0 else end
                if end > 0 and text[end - 1] == '\\' and end < n:
                    j = end + 1
                    continue
                break
            out.append(re.sub(r'[^\n]', ' ', text[i:end]))
            i = end
            continue
        line_start = False
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == '"' and RAW_PREFIX.search(text[:i][-4:] if i >= 4 else text[:i]):
            open_paren = text.find('(', i + 1)
            end_mark = ')' + text[i + 1:open_paren] + '"' if open_paren >= 0 else '"'
            end = text.find(end_mark, open_paren + 1) if open_paren >= 0 else -1
            j = n if end < 0 else end + len(end_mark)
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not Scanner.digit_separator(text, i)):
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        else:
            if c == '\n':
                line_start = True
            out.append(c)
            i += 1
    return ''.join(out)


def split_top(text, stops):
    """The index of the first character of `stops` outside <>, () and [] in `text`, or -1."""
    depth = 0
    for i, c in enumerate(text):
        if depth == 0 and c in stops:
            return i
        if c in '<([':
            depth += 1
        elif c in '>)]':
            depth = max(0, depth - 1)
    return -1


def holder_type(statement, needs_static):
    """What a declaration holds when it is a variable whose type holds a service (the
    pointee's name), else None."""
    text = ' '.join(statement.split())
    text = re.sub(r'\[\[.*?\]\]\s*', '', text)
    text = re.sub(r'^(?:(?:public|private|protected)\s*:(?!:)\s*)+', '', text)
    words = text.split(' ')
    specifiers = set()
    while words and words[0] in SPECIFIERS:
        specifiers.add(words.pop(0))
    if needs_static and not ({'static', 'thread_local'} & specifiers):
        return None
    head = ' '.join(words)
    if not head or NOT_DECLARATIONS.match(head) or 'operator' in head:
        return None
    cut = split_top(head, '={(')
    if cut >= 0 and head[cut] == '(':
        return None  # a function (or a call): not a variable this check reads
    initializer = head[cut:].strip() if cut >= 0 else ''
    declarator = head[:cut].strip() if cut >= 0 else head.strip()
    m = re.match(r'^(.*?)([A-Za-z_][\w:]*)\s*(?:\[[^\]]*\])?$', declarator, re.S)
    if not m or not m.group(1).strip():
        return None
    type_text = m.group(1).strip()
    if type_text.endswith('::') or type_text in ('auto', 'auto&', 'auto*', 'decltype'):
        return None
    top_const = 'const' in specifiers and not type_text.rstrip().endswith(('*', '&'))
    if re.search(r'\*\s*const$', type_text):
        top_const = True
        type_text = re.sub(r'\s*const$', '', type_text)
    if 'auto' in type_text.split() or 'auto&' in type_text or 'auto*' in type_text:
        return None
    smart = SMART_POINTER.match(type_text)
    if smart:
        pointee = smart.group(1)
        pointee = pointee[:split_top(pointee, ',')] if split_top(pointee, ',') >= 0 else pointee
    elif type_text.endswith(('*', '&')) and '(' not in type_text:
        pointee = type_text.rstrip('*& ')
    else:
        return None
    pointee = re.sub(r'\b(?:const|volatile)\b', '', pointee).strip()
    if not pointee or BUILTIN.match(pointee) or re.match(r'^(?:::)?std::', pointee):
        return None
    if top_const and initializer in ('', '{}', '= nullptr', '= {}', '{nullptr}'):
        return None  # a constant that holds nothing
    return pointee


def holder_statements(text):
    """(offset, statement, scope) for each declaration-like statement of blanked code: the
    text before a `;`, or before the `{` of a brace initializer, with the scope it stands
    in (namespace, class, block, or init: inside a brace initializer)."""
    stack, start, out = [], 0, []
    for i, c in enumerate(text):
        if c not in ';{}':
            continue
        scope = stack[-1] if stack else 'namespace'
        if c == ';':
            stmt = text[start:i]
            lead = LEADING_LABELS.match(stmt).end()
            if stmt[lead:].strip():
                out.append((start + lead, stmt[lead:], scope))
            start = i + 1
        elif c == '{':
            head = text[start:i]
            flat = ' '.join(head.split())
            if re.search(r'\bnamespace\b[^()]*$', flat) or re.match(r'^extern\s+"\s*"$', flat) \
                    or re.match(r'^extern\b', flat) and flat.endswith('"'):
                kind = 'namespace'
            elif re.search(r'\b(?:class|struct|union|enum)\b[^=()]*$', flat) and not flat.endswith(')'):
                kind = 'class'
            elif scope in ('namespace', 'class') and flat and split_top(flat, '(') < 0 \
                    and not re.search(r'\b(?:else|do|try)$', flat):
                kind = 'init'  # a brace initializer of a declaration at file or class scope
                out.append((start + len(head) - len(head.lstrip()), head, scope))
            else:
                kind = 'block'
            stack.append(kind)
            start = i + 1
        else:
            if stack:
                stack.pop()
            start = i + 1
    return out


def static_holders(root):
    """The problems of the static-holder rule over the layers with slots."""
    problems = []
    for rel in source_files(root):
        if rel.split(os.sep)[0] not in HOLDER_FOLDERS:
            continue
        with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
            raw = f.read()
        code = blank_code(raw)
        for offset, statement, scope in holder_statements(code):
            if scope == 'init':
                continue
            pointee = holder_type(statement, needs_static=scope != 'namespace')
            if pointee is None:
                continue
            line = code.count('\n', 0, offset) + 1
            shown = ' '.join(statement.split())
            problems.append(f'{rel}:{line}: a static holds a service outside a slot ({shown}): keep {pointee} '
                            f'in a kiv::FacadeSlot, or a hook in a kiv::HookSlot')
    return problems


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
    problems += static_holders(os.path.abspath(args.root))
    if args.suggest:
        for name in sorted(needed):
            print(f'{name}: {" ".join(sorted(needed[name]))}')
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f'layering: {len(problems)} problem(s)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
