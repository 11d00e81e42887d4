#!/usr/bin/env python3
"""The soak's input script, made from blocks (the input script has no loops):

  game.script     one game of the main road, home to home;
  rules.script    the standing rules, given once at the start;
  round/*.script  the round of the other pages, one block a file, walked in the order of
                  their names after every --round-every games (a page built later joins
                  the round as a file of its own).

Every block names the pages it starts, in order, on a line "# pages: NAME NAME ..."; the
script's page list (what the end check compares the client's log with) is made of them.
Each round file is one block of the input script ("block NAME", its file's name without
".script"), which a fault may cut; its "then" steps are its way home, run after a cut as
well, and must end it (the game's steps that follow are no block's). In the page list a
round block's pages stand between "block NAME" and "end block" (BLOCK_BEGIN, BLOCK_END),
so that the end check can put a cut block's pages in place of its road.
Blocks may hold @CODES@ (the timed codes file of type-code) and @RECEIVER@ (the address
the wallet's sends go to), and @ODD_EVEN:A:B@, which reads A in the odd rounds and B in the
even ones (a round whose step must differ from the last round's: a deck edit that changes
the deck each time).

  make_script.py GAMES ROUND_EVERY CODES RECEIVER SCRIPT_OUT PAGES_OUT
"""
import json
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))


def read_block(path):
    """The block's steps and the pages it names."""
    with open(path) as f:
        text = f.read()
    pages = []
    for line in text.splitlines():
        if line.startswith("# pages:"):
            pages += line[len("# pages:"):].split()
    return text if text.endswith("\n") else text + "\n", pages


ODD_EVEN = re.compile(r"@ODD_EVEN:([^:@]*):([^:@]*)@")


def for_round(text, number):
    """A round block's text for round `number` (1 and up): each @ODD_EVEN:A:B@ made A or B."""
    return ODD_EVEN.sub(lambda m: m.group(1) if number % 2 else m.group(2), text)


BLOCK_BEGIN = "block "
BLOCK_END = "end block"


def block_name(path):
    return os.path.basename(path)[:-len(".script")]


def as_block(path, text):
    """A round file's text as a block of the input script: its block line first. A round
    file without then steps is refused: the game after the round would join its block."""
    if not any(line.split()[:1] == ["then"] for line in text.splitlines()):
        raise ValueError("%s: a round block ends in its then steps (its way home)" % path)
    return "block %s\n%s" % (block_name(path), text)


def round_blocks(folder=None):
    folder = folder or os.path.join(here, "round")
    return [os.path.join(folder, name) for name in sorted(os.listdir(folder)) if name.endswith(".script")]


def sign_up_script(mail_log, address, codes):
    """The first run: a real sign-up by e-mail, from the title to home: the address, the
    mailed code, the authenticator code (the server gives new accounts codes), the name."""
    return "\n".join([
        "wait-page Title",
        "press StartButton 120",
        "type Email " + address,
        "press SendCode 60",
        "type-mailed Code %s %s 60" % (mail_log, address),
        "press LoginDecision",
        "type-code AuthCode %s 30" % codes,
        "press LoginDecision",
        "type Name Angler",
        "press Agree",
        "press LoginDecision 30",
        "optional press Decision 30",
        "wait-page Home 120",
        "",
    ])


def soak_script(games, round_every, codes, receiver, rounds=None, folder=None, only=None, offset=0):
    """The whole script and its page list: a round after each game n with n + `offset` a
    multiple of `round_every`; `rounds` limits how many rounds are walked (none: every
    one); `only` names the round's blocks (none: every block of the round folder)."""
    folder = folder or here
    rules, _ = read_block(os.path.join(folder, "rules.script"))
    start, start_pages = read_block(os.path.join(folder, "start.script"))
    game, game_pages = read_block(os.path.join(folder, "game.script"))
    blocks = []
    paths = round_blocks(os.path.join(folder, "round"))
    if only is not None:
        unknown = set(only) - {block_name(path) for path in paths}
        if unknown:
            raise ValueError("no round block named %s" % ", ".join(sorted(unknown)))
        paths = [path for path in paths if block_name(path) in only]
    for path in paths:
        text, block_pages = read_block(path)
        blocks.append((block_name(path), as_block(path, text), block_pages))
    parts, pages = [rules, start], list(start_pages)
    walked = 0
    for number in range(1, games + 1):
        parts.append("# game %d\n" % number)
        parts.append(game)
        pages += game_pages
        if round_every > 0 and (number + offset) % round_every == 0 and (rounds is None or walked < rounds):
            walked += 1
            parts.append("# round %d of the other pages\n" % walked)
            for name, text, block_pages in blocks:
                parts.append(for_round(text, walked))
                pages += [BLOCK_BEGIN + name] + block_pages + [BLOCK_END]
    script = "".join(parts).replace("@CODES@", codes).replace("@RECEIVER@", receiver)
    return script, pages


def main():
    games, round_every, codes, receiver, script_out, pages_out = sys.argv[1:7]
    script, pages = soak_script(int(games), int(round_every), codes, receiver)
    with open(script_out, "w") as out:
        out.write(script)
    with open(pages_out, "w") as out:
        json.dump(pages, out)


if __name__ == "__main__":
    main()
