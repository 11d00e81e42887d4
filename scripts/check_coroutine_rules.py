#!/usr/bin/env python3
"""Finds the two coroutine patterns that gcc 12 miscompiles or that dangle.

1. co_await of a braced temporary (`co_await Awaiter{state}`): gcc 12 destroys an
   aggregate temporary of co_await twice. Write `co_await Awaiter(state)` (the
   platform's awaiters all declare constructors) or name the awaiter first.
2. A lambda coroutine with captures called in place (`[&]() -> Task<> {...}()`) and not
   awaited in the same expression: the closure dies at the end of the statement while
   the coroutine still runs, so every capture dangles. Pass the state as parameters, or
   call it through plat::InvokeAsync, which keeps the closure in the coroutine frame.
3. A lambda that captures by copy inside a co_await expression
   (`co_await WaitUntil([request] {...})`): gcc 12 destroys the awaiter holding that
   closure twice (seen inside a try block), so a captured shared_ptr is released once
   too often. Capture by reference or by address: the coroutine frame outlives the wait.
4. A conditional expression inside a co_await operand (`co_await Load(flag ? x : y)`):
   gcc 12 miscompiles the temporary that the conditional creates. Hoist the conditional
   into a local first. A conditional outside the operand, or inside a lambda body within
   it, is fine.
5. Forget() outside platform/async (and outside tests/, bench/ and fuzz/, whose forgotten
   tasks are driven by the test itself): work belongs to its owner's TaskScope or a
   BindWeak member coroutine. A task that owns everything it uses may still be
   forgotten, with its reason in the marker form on the same line or the line above:
       DoWork(std::move(state)).Forget();  // forget: owns everything it uses (values only)

Usage: check_coroutine_rules.py ROOT            checks every .h/.cpp under ROOT's source folders
       check_coroutine_rules.py --expect FILE... each FILE must hold at least one violation
                                                 per line marked "// expect"; a planted file
                                                 whose first line says "// checked as: PATH"
                                                 is checked as if it were at PATH (for the
                                                 rules that depend on the folder)
Exit status 1 when a rule is broken (or, with --expect, when a marked line is missed).
"""

import os
import re
import sys

SOURCE_FOLDERS = ("platform", "framework", "game", "apps", "tests", "bench", "fuzz")
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")

BRACED_AWAIT = re.compile(r"\bco_await\s+(?:[A-Za-z_][\w:]*)(?:\s*<[^;{}()]*>)?\s*\{")
LAMBDA_TASK = re.compile(
    r"\[(?P<captures>[^\[\]]*)\]\s*"
    r"(?:\((?P<params>[^()]*(?:\([^()]*\)[^()]*)*)\)\s*)?"
    r"(?:mutable\s*)?(?:noexcept\s*)?->\s*(?:::)?(?:plat::)?Task\b"
)


def blank_comments_and_strings(text):
    """The text with comments and string/char literals replaced by spaces (lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching_brace(text, open_at):
    depth = 0
    for j in range(open_at, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return j
    return -1


def line_of(text, index):
    return text.count("\n", 0, index) + 1


FORGET_CALL = re.compile(r"\bForget\s*\(\s*\)")
FORGET_REASON = re.compile(r"//\s*forget:\s*\S.{2,}")
# Folders whose Forget() calls need no reason: the task library itself, and code that
# drives its own tasks to the end (tests, benchmarks, fuzz programs).
FORGET_EXEMPT = ("platform/async/", "tests/", "bench/", "fuzz/")


def forget_applies(relpath):
    """True when rule 5 holds for a file at `relpath` (None: a file of no folder)."""
    if relpath is None:
        return False
    relpath = relpath.replace(os.sep, "/")
    return not relpath.startswith(FORGET_EXEMPT)


def forgets_without_reason(text, code):
    found = []
    lines = text.splitlines()
    for m in FORGET_CALL.finditer(code):
        line = line_of(code, m.start())
        here = lines[line - 1] if line - 1 < len(lines) else ""
        above = lines[line - 2] if line >= 2 else ""
        if FORGET_REASON.search(here) or FORGET_REASON.search(above):
            continue
        found.append((line, "Forget() outside platform/async: start the work in its owner's TaskScope or "
                      "through BindWeak, or give the reason (`// forget: ...`) on this line or the line above"))
    return found


def await_operand_end(code, start):
    """End of the operand of a co_await that ends at `start`: a postfix expression (names,
    ::, ., ->, template arguments, calls and subscripts) or a parenthesised expression."""
    n = len(code)
    j = start
    while j < n and code[j].isspace():
        j += 1
    while j < n:
        c = code[j]
        if c.isalnum() or c == "_":
            j += 1
        elif code.startswith("::", j) or code.startswith("->", j):
            j += 2
        elif c == ".":
            j += 1
        elif c in "([{":
            close = matching_bracket(code, j)
            if close < 0:
                return n
            j = close + 1
        elif c == "<":
            close = template_close(code, j)
            if close < 0:
                return j
            j = close + 1
        else:
            return j
    return j


def matching_bracket(code, open_at):
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for j in range(open_at, len(code)):
        c = code[j]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            if not stack or stack.pop() != c:
                return -1
            if not stack:
                return j
        elif c == ";" and stack and stack[-1] != "}":
            return -1
    return -1


def template_close(code, open_at):
    """The '>' closing template arguments at `open_at`, when what follows them continues
    a postfix expression ('(', '::', '{'); else -1 (a comparison)."""
    depth = 0
    for j in range(open_at, len(code)):
        c = code[j]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
            if depth == 0:
                rest = code[j + 1 :].lstrip()
                return j if rest[:1] in ("(", "{") or rest.startswith("::") else -1
        elif c in ";{}":
            return -1
    return -1


def conditionals_in_await(code):
    found = []
    for m in re.finditer(r"\bco_await\b", code):
        end = await_operand_end(code, m.end())
        operand = code[m.end() : end]
        depth = 0  # braces: lambda bodies (and braced lists) inside the operand
        for k, c in enumerate(operand):
            if c == "{":
                depth += 1
            elif c == "}":
                depth -= 1
            elif c == "?" and depth == 0:
                found.append((line_of(code, m.start()), "conditional expression inside a co_await operand: "
                              "hoist it into a local first (gcc 12 miscompiles its temporary)"))
                break
    return found


def violations(text, relpath=None):
    """(line, message) for each broken rule in one source text; `relpath` (the file's path
    from the root, or None) decides the rules that depend on the folder."""
    code = blank_comments_and_strings(text)
    found = []
    for m in BRACED_AWAIT.finditer(code):
        found.append((line_of(code, m.start()), "co_await of a braced temporary: construct it with ( ) or name it"))
    for m in LAMBDA_TASK.finditer(code):
        if not m.group("captures").strip():
            continue  # a lambda without captures owns nothing that could dangle
        body = code.find("{", m.end())
        if body < 0:
            continue
        end = matching_brace(code, body)
        if end < 0:
            continue
        after = code[end + 1 :].lstrip()
        if not after.startswith("("):
            continue  # not called in place
        before = code[: m.start()].rstrip()
        if before.endswith("co_await") or before.endswith("co_await ("):
            continue  # awaited in the same full expression: the closure outlives the wait
        found.append(
            (line_of(code, m.start()), "lambda coroutine with captures called in place: pass its state as "
             "parameters or call it through plat::InvokeAsync")
        )
    found.extend(copy_captures_in_await(code))
    found.extend(conditionals_in_await(code))
    if forget_applies(relpath):
        found.extend(forgets_without_reason(text, code))
    return found


def statement_end(code, start):
    """Index of the ';' that ends the statement holding `start` (depth 0 of () [] {})."""
    depth = 0
    for j in range(start, len(code)):
        c = code[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                return j
        elif c == ";" and depth == 0:
            return j
    return len(code)


def copies_captures(captures):
    for capture in captures.split(","):
        capture = capture.strip()
        if capture and not capture.startswith("&") and capture != "this":
            return True
    return False


def copy_captures_in_await(code):
    found = []
    for m in re.finditer(r"\bco_await\b", code):
        end = statement_end(code, m.end())
        operand = code[m.end() : end]
        for lam in re.finditer(r"\[(?P<captures>[^\[\]]*)\]\s*(?:\([^()]*\)\s*)?(?:mutable\s*)?(?:->[^{]*)?\{", operand):
            before = operand[: lam.start()].rstrip()
            if before and (before[-1].isalnum() or before[-1] in "_)]"):
                continue  # a subscript, not a lambda
            if copies_captures(lam.group("captures")):
                found.append((line_of(code, m.end() + lam.start()),
                              "lambda capturing by copy inside co_await: capture by reference or address"))
    return found


def source_files(root):
    for folder in SOURCE_FOLDERS:
        base = os.path.join(root, folder)
        for directory, _, files in os.walk(base):
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.join(directory, name)


def check_tree(root):
    bad = 0
    for path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for line, message in violations(text, os.path.relpath(path, root)):
            print(f"{os.path.relpath(path, root)}:{line}: {message}")
            bad += 1
    if bad:
        print(f"{bad} coroutine rule violation(s)")
    return 1 if bad else 0


def check_expected(paths):
    missed = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        first = text.split("\n", 1)[0]
        checked_as = first.split("// checked as:", 1)[1].strip() if "// checked as:" in first else None
        expected = {i + 1 for i, line in enumerate(text.splitlines()) if "// expect" in line}
        found = {line for line, _ in violations(text, checked_as)}
        for line in sorted(expected - found):
            print(f"{path}:{line}: the planted violation was not found")
            missed += 1
        for line in sorted(found - expected):
            print(f"{path}:{line}: reported, but not marked as a violation")
            missed += 1
    return 1 if missed else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "--expect":
        return check_expected(argv[2:])
    if len(argv) != 2:
        print(__doc__)
        return 2
    return check_tree(argv[1])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
