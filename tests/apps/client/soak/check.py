#!/usr/bin/env python3
"""The soak's end check over a run folder (soak.py writes one):

  run.json                the run's settings, the client's exit, the chain's state before
                          and after (balances, the wallet's transaction count)
  client.log              the client's output, each line stamped with its wall time
  report.json             the game server's report, written when it stopped
  game-proxy-faults.log,  the fault proxies' logs (one line a fault, then their totals)
  chain-proxy-faults.log
  samples.jsonl           the client's resident size (and its anonymous and file-backed
                          parts) and CPU time after each game
  expected-pages.json     the pages the soak script starts, in order

  check.py RUN_FOLDER

Checks (each failure is a line "FAIL <check>: <what>"):
  settlement  every game the server started was settled exactly once, none is open, and
              the client logged one result (or one recovered settlement) per game;
  balances    the client's last header balances are the server's; the wallet's balances
              are the chain's (a balance or a whole reading the faults kept from the wallet
              tab is counted, figure walletReadsLostToFaults, not compared, and so is the
              header's native balance when every read after the last transaction failed,
              figure headerReadsLostToFaults); every hash the
              server registered is there once, as many as the wallet sent; the wallet's
              history is the chain's receipts (when the run read them: wallet-history.json,
              walletSent in run.json): every transaction the wallet sent but the
              server-signed payments (which the history leaves out) is one row of its hash,
              kind, amount and status, and no row is more (a row left Pending or Error
              because the faults kept every read of its status, up to the run's end, is
              counted, figure historyStatusesLostToFaults, not compared);
  run         the client ended its script with exit 0; each game went home to home within
              its length plus 60 s; every error the client logged is a network failure;
              the pages the client started are the script's; a round block the client cut
              (a step failed, or the game rebooted) had a fault in it: a proxy logged one,
              or the client a network failure, from the block's start to its cut; its
              pages are then its road up to the cut and home (figure blocksCut);
  memory      (unless the run has no memory bound) the resident size after the last game is
              within 10 % of its value at the mark (game 50, or the game after the first
              round of pages from there), and the live heap's least-squares slope from
              there is below 8 KiB per game, with a level of its own for each set of round
              pages started since the client's start or its last reboot (the data model
              store keeps the latest record of each reply type for the app's life, a reboot
              empties it, so those pages set what it holds); samples without heap figures
              bound the resident size's slope instead (the mark's sample and every tenth
              game's).
A run of several players (run.json's "players") has each player's files in its folder
player-K (its game proxy's log among them), the report and the chain proxy's log in the
run's folder: each player is judged as
above, its own games for settlement (its failures name it: "FAIL run: player-2: ..."), and
the server as a whole:
  server      every game it started was settled exactly once, none is open, as many as the
              players' scripts play; each game is in one player's ledger, its yield in that
              player's balance and its result in that player's client; no two players share
              a wallet, and no transaction (by hash, or by sender and nonce) is among two
              players' sends.
The figures go to figures.json in the folder (with several players, each one's in its own
folder and all of them in the run's). Exit 0 when every check passes.
"""
import bisect
import calendar
import decimal
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_script import BLOCK_BEGIN, BLOCK_END  # noqa: E402

MEMORY_MARK_GAME = 50
MEMORY_TOLERANCE = 0.10
MEMORY_SLOPE_KIB = 8.0
HANG_MARGIN_S = 60.0
# The soak's bench aims (bench/soak_figures.py): CPU time per game over the last 100 games
# within 10 % of games 50 to 150, and within 1.5 times games 2 to 20 (before the faults).
CPU_HISTORY_RATIO = 1.10
CPU_FAULTS_RATIO = 1.5
# The pages of a game on the main road; any other page started between two games is a round.
ROAD_PAGES = ("InGame", "InGameResult", "Home", "Title")

LINE = re.compile(r"^(\d+(?:\.\d+)?) \[(\w+)\] (.*)$")
PAGE = re.compile(r"^page (\S+) started at frame (\d+)$")
RESULT = re.compile(r"^game result (\d+):")
FINISH_LOST = re.compile(r"^network failure: finishGame at ")
HEADER = re.compile(r"^header balances UT (\S+), GT (\S+), NT (\S+) at frame")
RSS = re.compile(r"^rss (\d+) kB at frame (\d+)$")
RETRY = re.compile(r"^network failure: (\S+) at .*; (retry \d+ of \d+|retries used up|not retried)")
RULE = re.compile(r"^input script rule of line \d+: (\S+) shown, (\S+) pressed at frame")
FAULT = re.compile(r"^fault #\d+ (\S+)")
TOTALS = re.compile(r"^requests (\d+) games (\d+)")
WALLET_TEXTS = re.compile(r"^texts of TokenListArea: (.*)$")
WALLET_STATE = re.compile(r"^UIWalletV2Top state (\S+)$")
SERVER_ERROR = re.compile(r"^kiv::KivException: APP_")
ALERT = re.compile(r"^dialog Alert opened")
IN_GAME = re.compile(r"^kiv::KivException: APP_IN_GAME$")
REBOOT = re.compile(r"^rebooting after a failure")
SUBMITTED = re.compile(r"^dialog TransactionSubmit opened")
PAYMENT_DONE = re.compile(r"^dialog MarketPurchase opened")
# What a failed request may leave in the log as an error: the network's own kinds.
# The chain client's transport failure (no usable reply from the node) is one of them.
NETWORK_ERRORS = re.compile(r"^Http returend \d+$|network|connection|timed out|timeout|F0002|status 50[23]|reset|no reply|"
                            r"RpcClientUnknownException", re.I)
# The wallet's text for a balance it could not read.
UNKNOWN_AMOUNT = "---"
REBOOT_CAUSE = re.compile(r"^rebooting after a failure \(\d+ of \d+ in a row\): (.*)$")
# The input script's blocks: each begins and ends, and a failed step or a reboot cuts it.
BLOCK_BEGINS = re.compile(r"^input script line \d+: block (\S+) begins at frame \d+$")
BLOCK_CUT = re.compile(r"^input script line \d+: block (\S+) cut at frame \d+: (.*)$")
BLOCK_ENDED = re.compile(r"^input script line \d+: block (\S+) ended at frame \d+$")
# The wallet's settings in the run folder: how often the wallet page reads the chain status
# of its pending and failed history rows (the client's default when the file is not there).
WALLET_SETTINGS = os.path.join("assets", "Assets", "Project", "Runtime", "Asset", "Local", "Wallet",
                               "LocalUserWalletSettings.asset")
WALLET_UPDATE_INTERVAL_S = 5.0
WALLET_PAGE = "WalletV2Top"
RECEIPT_READ = "eth_getTransactionReceipt"
# A fault proxy's line ends in its wall time.
FAULT_AT = re.compile(r"^fault #\d+ .* at (\d+(?:\.\d+)?)$")


def read_log(path):
    """The client's lines as (time, type, text)."""
    lines = []
    with open(path, errors="replace") as f:
        for raw in f:
            m = LINE.match(raw.rstrip("\n"))
            if m:
                lines.append((float(m.group(1)), m.group(2), m.group(3)))
    return lines


def read_jsonl(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def read_faults(path):
    kinds, totals = {}, None
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                m = FAULT.match(line)
                if m:
                    kinds[m.group(1)] = kinds.get(m.group(1), 0) + 1
                m = TOTALS.match(line)
                if m:
                    totals = {"requests": int(m.group(1)), "games": int(m.group(2))}
    return kinds, totals


def read_fault_times(path):
    """The wall times of the faults a proxy logged."""
    times = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                m = FAULT_AT.match(line.rstrip("\n"))
                if m:
                    times.append(float(m.group(1)))
    return times


def split_blocks(expected):
    """The expected pages without the block marks, and each block's name and span in them."""
    pages, blocks, open_block = [], [], None
    for page in expected:
        if page.startswith(BLOCK_BEGIN):
            open_block = {"name": page[len(BLOCK_BEGIN):], "start": len(pages)}
        elif page == BLOCK_END and open_block is not None:
            open_block["end"] = len(pages)
            blocks.append(open_block)
            open_block = None
        else:
            pages.append(page)
    return pages, blocks


def fault_in(log, fault_times, begin, end):
    """Whether a proxy logged a fault, or the client a network failure, from `begin` to
    `end` (wall times)."""
    if any(begin <= t <= end for t in fault_times):
        return True
    return any(begin <= at <= end and (text.startswith("network failure") or
                                       (kind in ("error", "exception") and NETWORK_ERRORS.search(text)))
               for at, kind, text in log)


def walked_then_home(walked, road):
    """Whether a cut block's pages are its road's up to the cut, then home (none when the
    block stopped at home)."""
    for tail in ([], ["Home"]):
        head = walked[:len(walked) - len(tail)]
        if walked[len(head):] == tail and road[:len(head)] == head:
            return True
    return False


def dec(text):
    try:
        return decimal.Decimal(text.replace(",", ""))
    except decimal.InvalidOperation:
        return None


def near(shown_text, base_units, places):
    """Whether a shown amount is the chain's (base units of `places` decimals), as far as
    the places shown tell."""
    shown = dec(shown_text)
    if shown is None:
        return False
    exact = decimal.Decimal(int(base_units)) / (decimal.Decimal(10) ** places)
    shown_places = max(0, -shown.as_tuple().exponent)
    return abs(shown - exact) < decimal.Decimal(10) ** -shown_places


def wallet_tab_texts(log):
    """The wallet tab's last logged token list (the texts logged while the wallet tab showed);
    whether a chain read failed on the network since that tab's load began (a balance lost
    so is shown as unknown, "---"); and whether that list is behind a later transaction of
    the wallet's while each load of the wallet tab since that transaction lost a chain read
    to the network, or, with no load since, a block was cut after it (the list no longer
    shows what the chain holds, and no later one could be read: a cut's fault is judged with
    the blocks)."""
    state, last, read_failed, last_failed = None, None, False, False
    behind, loads_since, loads_failed, cut_since = False, 0, 0, False
    load_open = False  # a load of the wallet tab begun since the last transaction, not yet ended

    def end_load():
        nonlocal load_open, loads_failed
        if load_open and read_failed:
            loads_failed += 1
        load_open = False

    for _, _, text in log:
        m = WALLET_STATE.match(text)
        if m:
            state = m.group(1)
            if state == "LoadWalletTop":
                end_load()
                read_failed = False
                if behind:
                    loads_since, load_open = loads_since + 1, True
            elif not state.startswith("WalletTop"):
                end_load()
        m = RETRY.match(text)
        if m and m.group(1).startswith("eth_"):
            read_failed = True
        if SUBMITTED.match(text) or PAYMENT_DONE.match(text):
            end_load()
            behind, loads_since, loads_failed, cut_since = True, 0, 0, False
        if behind and BLOCK_CUT.match(text):
            cut_since = True
        m = WALLET_TEXTS.match(text)
        if m and state and state.startswith("WalletTop"):
            last, last_failed = m.group(1).split(" | "), read_failed
            behind, load_open = False, False
    end_load()
    lost = loads_failed == loads_since if loads_since > 0 else cut_since
    return last, last_failed, behind and lost


def header_native_lost(log):
    """Whether the header's last logged balances are behind a later transaction of the
    wallet's whose native balance no later read could show: no header line was logged
    after that transaction (a read that came back would have logged the balance the gas
    changed), and a native balance read after it failed on the network."""
    behind, read_failed = False, False
    for _, _, text in log:
        if HEADER.match(text):
            behind, read_failed = False, False
        elif SUBMITTED.match(text) or PAYMENT_DONE.match(text):
            behind, read_failed = True, False
        else:
            m = RETRY.match(text)
            if behind and m and m.group(1) == "eth_getBalance":
                read_failed = True
    return behind and read_failed


def rss_parts(sample):
    """A sample's anonymous and file-backed resident sizes, when it has them."""
    if not sample or sample.get("anonKiB") is None:
        return None
    return {"anon": sample["anonKiB"], "file": sample.get("fileKiB")}


def memory_mark_game(run):
    """The game whose resident size is the memory check's start: game 50, or, when rounds of
    pages are walked, the game after the first round that follows game 50 (its caches
    filled; the sample after a game is taken before the round that follows it)."""
    every, offset = run.get("roundEvery", 0), run.get("roundOffset", 0)
    if every <= 0:
        return MEMORY_MARK_GAME
    return -(-(MEMORY_MARK_GAME + offset) // every) * every - offset + 1


def drop_results(pages, games):
    """The page list without the result page that follows the game page of each game (by
    number from 0) in `games`."""
    kept, number, dropping = [], -1, False
    for page in pages:
        if page == "InGame":
            number += 1
            dropping = number in games
        elif page == "InGameResult" and dropping:
            dropping = False
            continue
        elif page != "Title":
            dropping = dropping and page not in ("Home",)
        kept.append(page)
    return kept


# The error row of a wallet confirmation whose chain call failed: the standing rule that
# cancels it (the send is lost to the fault).
LOST_SEND_ROW = "FeeError"


def sends_lost_to_faults(log):
    """The wallet sends and deposits cancelled on their confirmation's error row."""
    return sum(1 for _, _, text in log for m in [RULE.match(text)] if m and m.group(1) == LOST_SEND_ROW)


def reboots_after_network_failures(log):
    """The reboots whose cause is a network failure that reached the exception handler (its
    error dialog confirmed by the standing rule), e.g. a chain read of the wallet tab's load."""
    return sum(1 for _, _, text in log for m in [REBOOT_CAUSE.match(text)] if m and NETWORK_ERRORS.search(m.group(1)))


def wallet_submissions(log):
    """The transactions the wallet itself sent: the submitted dialogs of the wallet tab (a
    withdrawal's, from the spending tab, is the server's to send)."""
    state, count = None, 0
    for _, _, text in log:
        m = WALLET_STATE.match(text)
        if m:
            state = m.group(1)
        if SUBMITTED.match(text) and state and state.startswith("WalletTop"):
            count += 1
    return count


# The wallet history's enumerations, as the client stores them.
HISTORY_TOKENS = {0: "UT", 1: "GT", 2: "NT"}
TOKEN_PLACES = {"UT": 6, "GT": 18, "NT": 18}
HISTORY_STATUS = {0: "Pending", 1: "Success", 2: "Fail", 3: "Error"}
NO_TOKEN = 4
NO_NFT = 4
SAME_WALLET = 3


def is_approval(row):
    """A swap's approval: the swap's own kind of row without amounts."""
    return (row.get("sendWalletDirection") == SAME_WALLET and not row.get("paymentAmount") and
            row.get("getTokenType", NO_TOKEN) == NO_TOKEN)


def sent_amount(tx, kind, wallet, tokens):
    """What the transaction took from the wallet in `kind`, in base units: the native value,
    or the receipt's Transfer logs of the kind's token out of the wallet."""
    if kind == "NT":
        return int(tx.get("value", "0"))
    token = (tokens.get(kind) or "").lower()
    return sum(int(t["value"]) for t in tx.get("transfers", [])
               if t["token"].lower() == token and t["from"].lower() == wallet)


def history_amount_matches(shown_text, base_units, places):
    """Whether a row's amount is the chain's: exact, or as far as a row's own rounding to
    fewer places (a swap's four) tells."""
    shown = dec(shown_text)
    if shown is None:
        return False
    exact = decimal.Decimal(base_units) / (decimal.Decimal(10) ** places)
    shown_places = max(0, -shown.as_tuple().exponent)
    if shown_places >= places:
        return shown == exact
    return abs(shown - exact) <= decimal.Decimal(5) * decimal.Decimal(10) ** -(shown_places + 1)


def wallet_update_interval(folder):
    """The seconds between the wallet page's passes over its unsettled history rows."""
    try:
        with open(os.path.join(folder, WALLET_SETTINGS)) as f:
            return float(json.load(f).get("updateIntervalSec", WALLET_UPDATE_INTERVAL_S))
    except (OSError, ValueError):
        return WALLET_UPDATE_INTERVAL_S


def row_time(row):
    """A history row's wall time (its dateString, whole seconds of UTC), or None."""
    try:
        return calendar.timegm(time.strptime(row.get("dateString", ""), "%Y-%m-%dT%H:%M:%SZ"))
    except ValueError:
        return None


def page_spans(log, name):
    """The wall-time spans (start, end) while the page `name` was current, the last one
    ending with the log."""
    spans, began = [], None
    for at, _, text in log:
        m = PAGE.match(text)
        if not m:
            continue
        if began is not None:
            spans.append((began, at))
        began = at if m.group(1) == name else None
    if began is not None and log:
        spans.append((began, log[-1][0]))
    return spans


def status_reads_lost(log, since, interval, wallet_spans):
    """Whether the faults kept a row saved at `since` (wall time) from its chain status: a
    receipt read failed on the network, or a block was cut, after it, and from the last of
    these on the wallet page (its spans `wallet_spans`) was never current for a whole update
    interval (its pass over the unsettled rows would have read the status, or logged the
    read's failure)."""
    last = None
    for at, _, text in log:
        if at < since:
            continue
        m = RETRY.match(text)
        if (m and m.group(1) == RECEIPT_READ) or BLOCK_CUT.match(text):
            last = at
    return last is not None and not any(end - max(begin, last) >= interval for begin, end in wallet_spans)


def wallet_history_failures(run, history, wallet, log, interval):
    """The wallet history against the chain's receipts of what the wallet sent in the run,
    and the number of rows left unsettled (Pending or Error) because the faults kept every
    read of their status (not compared)."""
    failures, statuses_lost = [], 0
    wallet_spans = page_spans(log, WALLET_PAGE)
    rows = history.get("TransactionDataList", [])
    sent = run.get("walletSent", [])
    tokens = run.get("tokens", {})
    pay = (run.get("payContract") or "").lower()
    by_hash = {tx["hash"].lower(): tx for tx in sent}
    seen = {}
    for row in rows:
        hash_ = row.get("transactionHash", "").lower()
        seen[hash_] = seen.get(hash_, 0) + 1
        if seen[hash_] == 2:
            failures.append("the wallet history holds %s more than once" % hash_)
        tx = by_hash.get(hash_)
        if tx is None:
            failures.append("the wallet history's row %s is no transaction the wallet sent" % (hash_ or "without a hash"))
            continue
        status = HISTORY_STATUS.get(row.get("walletTransactionStatus"), str(row.get("walletTransactionStatus")))
        mined = "Success" if int(tx.get("status", 0)) == 1 else "Fail"
        since = row_time(row)
        if status in ("Pending", "Error") and since is not None and status_reads_lost(log, since, interval, wallet_spans):
            statuses_lost += 1
        elif status != mined:
            failures.append("the wallet history shows %s as %s, its receipt as %s" % (hash_, status, mined))
        if row.get("nftType", NO_NFT) != NO_NFT:
            continue  # an NFT's row: its hash and status
        if is_approval(row):
            taken = sum(int(t["value"]) for t in tx.get("transfers", []) if t["from"].lower() == wallet)
            if taken or int(tx.get("value", "0")):
                failures.append("the wallet history's approval %s moved tokens on the chain" % hash_)
            continue
        kind = HISTORY_TOKENS.get(row.get("paymentTokenType"))
        if kind is None:
            failures.append("the wallet history's row %s names no token it paid" % hash_)
            continue
        taken = sent_amount(tx, kind, wallet, tokens)
        if not history_amount_matches(row.get("paymentAmount", ""), taken, TOKEN_PLACES[kind]):
            failures.append("the wallet history shows %s %s paid in %s, the chain %s base units" %
                            (row.get("paymentAmount"), kind, hash_, taken))
    for tx in sent:
        if (tx.get("to") or "").lower() == pay:
            continue  # a server-signed payment: no history row is written for it
        if tx["hash"].lower() not in seen:
            failures.append("the wallet sent %s (nonce %s), the wallet history has no row of it" % (tx["hash"], tx.get("nonce")))
    return failures, statuses_lost


def slope(points):
    """The least-squares slope of (x, y) points."""
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def live_heap_slope(samples, log, mark_game):
    """The live heap's least-squares slope (KiB a game) over the samples from the mark, with a
    level of its own for each set of round pages started since the client's start or its last
    reboot (figure heapLiveSlopeKiBPerGame): the data model store keeps the latest record of
    each reply type for the whole app, and a reboot rebuilds it empty, so the pages walked
    since then set what it holds (the wallet's spending NFTs alone are about 1.8 MB), and a
    reboot or a round that fills the store again moves the level without anything growing.
    Growth within a level (a game's objects kept, a page's objects kept after it, a store
    record that grows) counts. None when the samples have no heap figures."""
    heap = sorted((s["at"], s["game"], s["heapLiveKiB"]) for s in samples
                  if s.get("heapLiveKiB") is not None and s["game"] >= mark_game)
    if not heap:
        return None
    # (time, the round page started, or None for a reboot), in the log's order
    events = [(at, None if REBOOT.match(text) else m.group(1)) for at, _, text in log
              for m in [PAGE.match(text)] if REBOOT.match(text) or (m and m.group(1) not in ROAD_PAGES)]
    walked, levels, at_event = set(), {}, 0
    for at, game, live in heap:
        while at_event < len(events) and events[at_event][0] <= at:
            page = events[at_event][1]
            walked = walked | {page} if page else set()
            at_event += 1
        levels.setdefault(frozenset(walked), []).append((game, live))
    # Each level's points about their own means, then one least-squares slope over them all.
    centered = []
    for points in levels.values():
        mx = sum(x for x, _ in points) / len(points)
        my = sum(y for _, y in points) / len(points)
        centered += [(x - mx, y - my) for x, y in points]
    return slope(centered)


def percentile(values, fraction):
    if not values:
        return None
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def cpu_bench(samples, log):
    """CPU seconds per game: a game's is the CPU time from the sample after the game before
    to the sample after it. A game whose span held a round of the other pages (a page
    started that is not the road's) is left out, its CPU being mostly the round's. Means
    over games 2 to 20, 50 to 150 and the last 100 played, and the ratios of the last
    100 to the other two (None where a span has no game)."""
    round_starts = sorted(at for at, _, text in log for m in [PAGE.match(text)] if m and m.group(1) not in ROAD_PAGES)
    ordered = sorted(samples, key=lambda s: s["game"])
    per_game, left_out = {}, []
    for a, b in zip(ordered, ordered[1:]):
        if b["game"] != a["game"] + 1:
            continue
        at = bisect.bisect_right(round_starts, a["at"])
        if at < len(round_starts) and round_starts[at] <= b["at"]:
            left_out.append(b["game"])
            continue
        per_game[b["game"]] = b["cpuS"] - a["cpuS"]
    played = ordered[-1]["game"] if ordered else 0

    def mean(first, last):
        values = [v for g, v in per_game.items() if first <= g <= last]
        return sum(values) / len(values) if values else None

    spans = {"games2to20": mean(2, 20), "games50to150": mean(50, 150), "last100": mean(max(1, played - 99), played)}

    def ratio(over, under):
        return spans[over] / spans[under] if spans[over] is not None and spans[under] else None

    return dict(spans, games=len(per_game), leftOut=left_out,
                ratios={"last100/games50to150": ratio("last100", "games50to150"),
                        "last100/games2to20": ratio("last100", "games2to20")})


def games_of(log):
    """Each game the client played: the game page's start to home again, with the results
    and recoveries it logged."""
    games, current, home = [], None, None
    for at, _, text in log:
        m = PAGE.match(text)
        if m and m.group(1) == "Home" and current is None:
            home = at
        if m and m.group(1) == "InGame" and current is None:
            current = {"home": home if home is not None else at, "start": at, "results": [], "recovered": [],
                       "finishLost": False, "end": None}
        elif m and m.group(1) == "Home" and current is not None:
            current["end"] = at
            home = at
            games.append(current)
            current = None
        elif current is not None:
            r = RESULT.match(text)
            if r:
                current["results"].append(r.group(1))
            if FINISH_LOST.match(text):
                current["finishLost"] = True
    if current is not None:
        games.append(current)
    return games


def report_player(report, run):
    """The run's player in the server's report: the one of the run's e-mail address, or,
    for a run that names none, the one that played (the others are the seeded anglers)."""
    players = report.get("players", [])
    if run.get("email"):
        return next((p for p in players if p.get("email") == run["email"]), None)
    return max(players, key=lambda p: len(p.get("games", [])), default=None)


def check(folder):
    """The end check of the run in `folder`: of its one player, or of each player and of the
    server as a whole when it had more (run.json's "players")."""
    with open(os.path.join(folder, "run.json")) as f:
        run = json.load(f)
    if run.get("players"):
        return check_players(folder, run)
    failures, _ = check_player(folder, run, folder, whole_server=True)
    return failures


def check_player(folder, run, shared, whole_server):
    """One player's checks over its folder (its client's log, samples, pages, history, its
    game proxy's faults) and the run's shared files in `shared` (the server's report, the
    chain proxy's faults); with
    `whole_server`, the settlement checks take every game the server started (a run of one
    player). Writes figures.json in the folder; the failures, and the game ids the client
    logged a result or a recovery of."""
    failures = []

    def fail(name, what):
        failures.append("FAIL %s: %s" % (name, what))

    log = read_log(os.path.join(folder, "client.log"))
    with open(os.path.join(shared, "report.json")) as f:
        report = json.load(f)
    samples = read_jsonl(os.path.join(folder, "samples.jsonl"))
    with open(os.path.join(folder, "expected-pages.json")) as f:
        expected_pages = json.load(f)
    length_s = run.get("gameLengthMs", 2000) / 1000.0
    hang_margin_s = run.get("hangMarginS", HANG_MARGIN_S)

    # 1. Settlement.
    player = report_player(report, run)
    players = report.get("players", []) if whole_server else [p for p in [player] if p]
    if player is None and run.get("email"):
        fail("settlement", "the report has no player of %s" % run["email"])
    server_games = [g for p in players for g in p.get("games", [])]
    for g in server_games:
        if g.get("settlements") != 1:
            fail("settlement", "game %s was settled %s times" % (g["gameId"], g.get("settlements")))
    for p in players:
        if p.get("gameOpen"):
            fail("settlement", "player %s has a game open" % p.get("userId"))
    client_games = games_of(log)
    if len(server_games) != run["games"]:
        fail("settlement", "the server started %d games, the script plays %d" % (len(server_games), run["games"]))
    if len(client_games) != run["games"]:
        fail("settlement", "the client played %d games, the script plays %d" % (len(client_games), run["games"]))
    # A game whose finish reply was lost and whose repeat the server refused was settled by
    # the first finish: the client shows the result page without the finish's record and
    # reads the settled state again (balances, the running game). It counts as recovered
    # when the server's game of the same order was settled once and refused a repeat of its
    # finish (the client need not have logged the loss: a reset of a kept-alive connection
    # may be sent again below the data API's retries).
    for index, g in enumerate(client_games):
        if not g["results"] and index < len(server_games):
            ledger = server_games[index]
            if ledger.get("finishRepeats", 0) > 0 and ledger.get("settlements") == 1:
                g["recovered"].append(ledger["gameId"])
    shown = {}
    for g in client_games:
        for game_id in g["results"] + g["recovered"]:
            shown[game_id] = shown.get(game_id, 0) + 1
    for g in client_games:
        if len(g["results"]) + len(g["recovered"]) != 1:
            fail("settlement", "the game page opened at %.3f logged %d results and %d recoveries" %
                 (g["start"], len(g["results"]), len(g["recovered"])))
    for g in server_games:
        if shown.get(g["gameId"], 0) != 1:
            fail("settlement", "game %s: the client logged %d results for it" % (g["gameId"], shown.get(g["gameId"], 0)))

    # 2. Balances: the header's spending balances (UT, GT) are the server's, its NT the
    # wallet's native balance on the chain; the wallet tab's tokens are the chain's.
    chain_after = run.get("chainAfter")
    header_reads_lost = 0
    headers = [h for h in (HEADER.match(text) for _, _, text in log) if h]
    if not player:
        fail("balances", "the report has no player")
    elif not headers:
        fail("balances", "the client logged no header balances")
    else:
        ut, gt, nt = headers[-1].groups()
        for kind, shown_text in (("ut", ut), ("gt", gt)):
            if dec(shown_text) != dec(player["balance"][kind]):
                fail("balances", "the header's last %s is %s, the server's %s" %
                     (kind.upper(), shown_text, player["balance"][kind]))
        # NT: the wallet's native balance once the wallet has read it, the spending NT before;
        # a reading the faults kept behind the last transaction is counted, not compared
        if (chain_after and nt != "---" and not near(nt, chain_after["wallet"]["native"], 18) and
                dec(nt) != dec(player["balance"]["nt"])):
            if header_native_lost(log):
                header_reads_lost += 1
            else:
                fail("balances", "the header's last NT is %s, the wallet holds %s wei, spending %s" %
                     (nt, chain_after["wallet"]["native"], player["balance"]["nt"]))
    wallet_texts, wallet_read_failed, wallet_read_lost = wallet_tab_texts(log)
    wallet_reads_lost, history_statuses_lost = 0, 0
    if chain_after and wallet_texts and wallet_read_lost:
        wallet_reads_lost += 1  # every read after the last transaction was lost to a fault
    elif chain_after and wallet_texts:
        wallet = chain_after["wallet"]
        for kind, places in (("UT", 6), ("GT", 18)):
            if kind not in wallet_texts:
                continue
            index = wallet_texts.index(kind)
            shown_text = wallet_texts[index + 1] if index + 1 < len(wallet_texts) else ""
            if shown_text == UNKNOWN_AMOUNT and wallet_read_failed:
                wallet_reads_lost += 1  # the balance's read was lost to a fault: nothing wrong is shown
            elif not near(shown_text, wallet[kind], places):
                fail("balances", "the wallet shows %s %s, the chain holds %s base units" % (shown_text, kind, wallet[kind]))
    if player is not None:
        hashes = [h.lower() for h in player.get("registeredHashes", [])]
        if len(set(hashes)) != len(hashes):
            fail("balances", "a transaction hash was registered more than once")
        deposits = [t for t in player.get("transfers", []) if t.get("direction") == "CHAIN_TO_SPENDING"]
        # a server-signed payment's hash is registered too, and delivers its purchase
        paid = {pu["transactionHash"].lower() for pu in player.get("purchases", []) if pu.get("transactionHash")}
        if len(deposits) != len(set(hashes) - paid):
            fail("balances", "%d deposits, %d hashes registered (%d of them payments)" %
                 (len(deposits), len(set(hashes)), len(set(hashes) & paid)))
        for t in deposits:
            if t.get("status") != "DONE":
                fail("balances", "a deposit of %s %s ended %s" % (t.get("value"), t.get("kind"), t.get("status")))
        submitted = wallet_submissions(log)
        # the server-signed payments (shop, market) and a swap's approvals go out without
        # the wallet tab's submitted dialog
        submitted += sum(1 for _, _, text in log if PAYMENT_DONE.match(text))
        history = None
        history_path = os.path.join(folder, "wallet-history.json")
        if os.path.exists(history_path):
            with open(history_path) as f:
                history = json.load(f)
            submitted += sum(1 for row in history.get("TransactionDataList", []) if is_approval(row))
        if run.get("chainBefore") and chain_after and "nonce" in chain_after["wallet"]:
            sent = int(chain_after["wallet"]["nonce"]) - int(run["chainBefore"]["wallet"]["nonce"])
            if sent != submitted:
                fail("balances", "the client submitted %d transactions, the chain mined %d" % (submitted, sent))
        if "walletSent" in run:
            if run.get("walletHistoryError"):
                fail("balances", "the wallet history was not read: %s" % run["walletHistoryError"])
            elif history is None:
                fail("balances", "the run has no wallet history")
            else:
                wallet = run["chainBefore"]["wallet"]["address"].lower()
                history_failures, history_statuses_lost = wallet_history_failures(run, history, wallet, log,
                                                                                   wallet_update_interval(folder))
                for what in history_failures:
                    fail("balances", what)

    # 3. The run: no crash, no hang, only network failures, the pages.
    if run.get("clientExit") != 0:
        fail("run", "the client exited with %s" % run.get("clientExit"))
    if not any(text.startswith("input script done") for _, _, text in log):
        fail("run", "the client did not reach the script's end")
    for g in client_games:
        if g["end"] is None:
            fail("run", "the game page opened at %.3f never came home" % g["start"])
    for i, g in enumerate(client_games):
        if g["end"] is not None and g["end"] - g["home"] > length_s + hang_margin_s:
            fail("run", "game %d took %.1f s home to home" % (i + 1, g["end"] - g["home"]))
    network_errors, alerts, in_game_returns = 0, 0, 0
    for index, (_, kind, text) in enumerate(log):
        if kind in ("error", "exception", "assert"):
            if NETWORK_ERRORS.search(text):
                network_errors += 1
            elif SERVER_ERROR.match(text) and any(ALERT.match(t) for _, _, t in log[index + 1:index + 3]):
                alerts += 1  # a server error shown to the player in the alert: observed
            elif IN_GAME.match(text):
                # a start repeated after its reply was lost: the server's game runs, and the
                # game's reaction returns into it (the game's result follows)
                in_game_returns += 1
            else:
                fail("run", "the client logged a failure not of the network: [%s] %s" % (kind, text))
    # A reboot (the recovery of a lost finish) starts the title once more on the way home;
    # the pages whose changes were under way end meanwhile and are not the road's.
    pages, rebooted, reboots = [], False, 0
    expected_pages, expected_blocks = split_blocks(expected_pages)
    # The blocks as the client ran them: their start, their cut, their pages' span.
    log_blocks, block = [], None
    for at, _, text in log:
        if REBOOT.match(text):
            rebooted, reboots = True, reboots + 1
            cause = REBOOT_CAUSE.match(text)
            if block is not None and not (cause and NETWORK_ERRORS.search(cause.group(1))):
                block["reboots"] += 1
        m = BLOCK_BEGINS.match(text)
        if m:
            block = {"name": m.group(1), "begin": at, "start": len(pages), "cut": None, "reason": None, "end": None,
                     "reboots": 0}
            log_blocks.append(block)
        m = BLOCK_CUT.match(text)
        if m and block is not None:
            block["cut"], block["reason"] = at, m.group(2)
        m = BLOCK_ENDED.match(text)
        if m and block is not None:
            block["end"], block = len(pages), None
        m = PAGE.match(text)
        if m:
            if rebooted:
                # changes that were under way end during the reboot, up to its title
                rebooted = m.group(1) != "Title"
                continue
            pages.append(m.group(1))
    if block is not None:
        block["end"] = len(pages)
    # A block cut by a fault: its expected pages become the ones it walked up to the cut,
    # then home (a reboot's title is left out of both lists, as on the road).
    fault_times = sorted(read_fault_times(os.path.join(folder, "game-proxy-faults.log")) +
                         read_fault_times(os.path.join(shared, "chain-proxy-faults.log")))
    blocks_cut, block_reboots, walked_blocks = {}, 0, []
    for want, got in zip(expected_blocks, log_blocks):
        if want["name"] != got["name"]:
            fail("run", "the client ran the block %s where the script has %s" % (got["name"], want["name"]))
            break
        if got["cut"] is None:
            continue
        blocks_cut.setdefault(got["name"], []).append(got["reason"])
        if fault_in(log, fault_times, got["begin"], got["cut"]):
            block_reboots += got["reboots"]
        else:
            fail("run", "block %s cut with no fault: %s" % (got["name"], got["reason"]))
        road, walked = expected_pages[want["start"]:want["end"]], pages[got["start"]:got["end"]]
        if not walked_then_home(walked, road):
            fail("run", "block %s was cut, its pages %s are not its road %s up to the cut, then home" %
                 (got["name"], walked, road))
            continue
        walked_blocks.append((want, walked))
    for want, walked in reversed(walked_blocks):
        expected_pages[want["start"]:want["end"]] = walked
    # A recovered game's result page may never start (the reboot comes first): neither list
    # keeps the result page of such a game.
    recovered_numbers = {i for i, g in enumerate(client_games) if g["recovered"]}
    pages = drop_results(pages, recovered_numbers)
    expected_pages = drop_results(expected_pages, recovered_numbers)
    recovered = sum(len(g["recovered"]) for g in client_games)
    network_reboots = reboots_after_network_failures(log)
    if reboots > recovered + network_reboots + block_reboots:
        fail("run", "the client rebooted %d times, %d of them for lost finishes, %d after network failures, %d in "
             "blocks cut by faults" % (reboots, recovered, network_reboots, block_reboots))
    if pages != expected_pages:
        at = next((i for i, (a, b) in enumerate(zip(pages, expected_pages)) if a != b), min(len(pages), len(expected_pages)))
        fail("run", "the pages differ from the script's at page %d: started %s, the script's %s" %
             (at + 1, pages[at:at + 3], expected_pages[at:at + 3]))

    # 4. Memory.
    by_game = {s["game"]: s for s in samples}
    mark_game = memory_mark_game(run)
    mark = by_game.get(mark_game)
    end = samples[-1] if samples else None
    memory_slope = heap_slope = None
    if mark and end:
        points = [(s["game"], s["rssKiB"]) for s in samples
                  if s["game"] == mark_game or (s["game"] > mark_game and s["game"] % 10 == 0)]
        memory_slope = slope(points + ([(end["game"], end["rssKiB"])] if points[-1][0] != end["game"] else []))
        heap_slope = live_heap_slope(samples, log, mark_game)
    if run.get("memoryBound", True):
        if not mark or not end:
            fail("memory", "no resident size at game %d and at the end" % mark_game)
        else:
            if abs(end["rssKiB"] - mark["rssKiB"]) > MEMORY_TOLERANCE * mark["rssKiB"]:
                fail("memory", "the resident size went from %d KiB at game %d to %d KiB at the end" %
                     (mark["rssKiB"], mark_game, end["rssKiB"]))
            if heap_slope is not None:
                if heap_slope >= MEMORY_SLOPE_KIB:
                    fail("memory", "the live heap grows by %.1f KiB a game from game %d (a level for each set of "
                         "pages walked since the client's start)" % (heap_slope, mark_game))
            elif memory_slope >= MEMORY_SLOPE_KIB:
                fail("memory", "the resident size grows by %.1f KiB a game from game %d" % (memory_slope, mark_game))

    # 5. The figures.
    game_faults, game_totals = read_faults(os.path.join(folder, "game-proxy-faults.log"))
    chain_faults, chain_totals = read_faults(os.path.join(shared, "chain-proxy-faults.log"))
    retries, dialogs, used_up = 0, {}, 0
    for _, _, text in log:
        m = RETRY.match(text)
        if m:
            retries += m.group(2).startswith("retry")
            used_up += m.group(2) == "retries used up"
        m = RULE.match(text)
        if m:
            dialogs[m.group(1)] = dialogs.get(m.group(1), 0) + 1
    cpu = [(s["game"], s["cpuS"]) for s in samples]
    per_game = {b[0]: b[1] - a[1] for a, b in zip(cpu, cpu[1:]) if b[0] == a[0] + 1}

    def cpu_mean(first, last):
        values = [v for g, v in per_game.items() if first <= g <= last]
        return sum(values) / len(values) if values else None

    frame_times = []
    rss_lines = [(at, int(m.group(2))) for at, _, text in log for m in [RSS.match(text)] if m]
    for (t0, f0), (t1, f1) in zip(rss_lines, rss_lines[1:]):
        if f1 > f0:
            frame_times.append((t1 - t0) / (f1 - f0) * 1000.0)
    games_played = len(client_games)
    figures = {
        "games": games_played,
        "recoveredSettlements": sum(len(g["recovered"]) for g in client_games),
        "reboots": sum(1 for _, _, text in log if REBOOT.match(text)),
        "rebootsAfterNetworkFailures": reboots_after_network_failures(log),
        "durationS": round(run.get("durationS", 0), 1),
        "faults": {"gameServer": game_faults, "chain": chain_faults},
        "proxyTotals": {"gameServer": game_totals, "chain": chain_totals},
        "retries": retries,
        "retriesUsedUp": used_up,
        "dialogs": dialogs,
        "sendsLostToFaults": sends_lost_to_faults(log),
        "walletReadsLostToFaults": wallet_reads_lost,
        "headerReadsLostToFaults": header_reads_lost,
        "historyStatusesLostToFaults": history_statuses_lost,
        "blocksCut": blocks_cut,
        "networkErrorsLogged": network_errors,
        "serverErrorsShown": alerts,
        "inGameReturns": in_game_returns,
        "rssKiB": {"afterGame1": by_game.get(1, {}).get("rssKiB"), "markGame": mark_game,
                   "atMark": mark["rssKiB"] if mark else None, "atEnd": end["rssKiB"] if end else None},
        # the resident size's parts (older runs have none): anonymous (the heap) and file-backed
        "rssPartsKiB": {"atMark": rss_parts(mark), "atEnd": rss_parts(end)},
        "rssSlopeKiBPerGame": None if memory_slope is None else round(memory_slope, 2),
        "heapLiveSlopeKiBPerGame": None if heap_slope is None else round(heap_slope, 2),
        "cpuSPerGame": {"all": cpu_mean(1, games_played), "games2to20": cpu_mean(2, 20),
                        "games50to150": cpu_mean(50, 150), "last100": cpu_mean(max(1, games_played - 99), games_played)},
        "frameTimeMs": {"p50": percentile(frame_times, 0.50), "p99": percentile(frame_times, 0.99)},
        "failures": failures,
    }
    figures["cpuBench"] = cpu_bench(samples, log)
    with open(os.path.join(folder, "figures.json"), "w") as out:
        json.dump(figures, out, indent=2)
    return failures, set(shown)


def server_failures(report, players):
    """The server as a whole over a run of several players, each given as (name, its run, the
    game ids its client logged a result or a recovery of): every game it started settled
    exactly once and none open, as many as the players' scripts play; each game in one
    player's ledger only, its yield in that player's balance (finished games) and its result
    in that player's client; each player's wallet its own, and no transaction (by hash, or
    by sender and nonce) in two players' sends."""
    failures = []

    def fail(what):
        failures.append("FAIL server: %s" % what)

    in_report = report.get("players", [])
    started = [g for p in in_report for g in p.get("games", [])]
    for g in started:
        if g.get("settlements") != 1:
            fail("game %s was settled %s times" % (g["gameId"], g.get("settlements")))
    for p in in_report:
        if p.get("gameOpen"):
            fail("player %s has a game open" % p.get("userId"))
    scripted = sum(run.get("games", 0) for _, run, _ in players)
    if len(started) != scripted:
        fail("the server started %d games, the players' scripts play %d" % (len(started), scripted))
    owner = {}
    for p in in_report:
        for g in p.get("games", []):
            if g["gameId"] in owner and owner[g["gameId"]] != p.get("userId"):
                fail("game %s is in the ledgers of players %s and %s" % (g["gameId"], owner[g["gameId"]], p.get("userId")))
            owner.setdefault(g["gameId"], p.get("userId"))
    wallets, sends = {}, {}
    for name, run, shown in players:
        mine = report_player(report, run)
        if mine is None:
            fail("%s: the report has no player of %s" % (name, run.get("email")))
            continue
        user = mine.get("userId")
        for g in mine.get("finishedGames", []):
            if owner.get(g["gameId"], user) != user:
                fail("%s: its balance took the yield of game %s, player %s's" % (name, g["gameId"], owner[g["gameId"]]))
        for game_id in sorted(shown):
            if owner.get(game_id, user) != user:
                fail("%s: its client showed the result of game %s, player %s's" % (name, game_id, owner[game_id]))
        address = ((run.get("chainBefore") or {}).get("wallet") or {}).get("address", "").lower()
        if address in wallets:
            fail("%s and %s share the wallet %s" % (wallets[address], name, address))
        wallets.setdefault(address, name)
        for tx in run.get("walletSent", []):
            for key in (tx["hash"].lower(), (address, int(tx.get("nonce", -1)))):
                if key in sends and sends[key] != name:
                    fail("the transaction %s (nonce %s) is among the sends of %s and of %s" %
                         (tx["hash"], tx.get("nonce"), sends[key], name))
                sends.setdefault(key, name)
    return failures


def check_players(folder, run):
    """A run of several players: each player's checks in its folder (its failures named by
    it), then the server's; figures.json in the run's folder holds each player's figures and
    the run's."""
    failures, checked, figures = [], [], {}
    for entry in run["players"]:
        name = entry["folder"]
        player_folder = os.path.join(folder, name)
        with open(os.path.join(player_folder, "run.json")) as f:
            player_run = json.load(f)
        found, shown = check_player(player_folder, player_run, folder, whole_server=False)
        failures += [line.replace(": ", ": %s: " % name, 1) for line in found]
        checked.append((name, player_run, shown))
        with open(os.path.join(player_folder, "figures.json")) as f:
            figures[name] = json.load(f)
    with open(os.path.join(folder, "report.json")) as f:
        report = json.load(f)
    failures += server_failures(report, checked)
    game_faults = {}
    for player_figures in figures.values():
        for kind, count in player_figures["faults"]["gameServer"].items():
            game_faults[kind] = game_faults.get(kind, 0) + count
    chain_faults, chain_totals = read_faults(os.path.join(folder, "chain-proxy-faults.log"))
    summary = {
        "players": len(checked),
        "games": sum(f["games"] for f in figures.values()),
        "durationS": round(run.get("durationS", 0), 1),
        "faults": {"gameServer": game_faults, "chain": chain_faults},
        "proxyTotals": {"chain": chain_totals},
        "byPlayer": figures,
        "failures": failures,
    }
    with open(os.path.join(folder, "figures.json"), "w") as out:
        json.dump(summary, out, indent=2)
    return failures


def main():
    failures = check(sys.argv[1])
    for line in failures:
        print(line)
    print("soak end check: %s (figures in %s)" % ("passed" if not failures else "%d failures" % len(failures),
                                                  os.path.join(sys.argv[1], "figures.json")))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
