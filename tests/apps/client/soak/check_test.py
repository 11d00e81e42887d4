#!/usr/bin/env python3
"""The soak's end check on small recorded runs: one good run of 60 games (a round of pages
after game 50, network faults on the way), and a table of bad ones, each the good run with
one fault put in, which the check must name."""
import copy
import json
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check  # noqa: E402
import make_script  # noqa: E402

GAME_PAGES = ["InGame", "InGameResult", "Home"]
RECOVERED_GAME = 12  # its finish's reply was lost, the repeat refused
ROUND_PAGES = ["Ranking", "RankingDetail", "Home"]
# log lines of the wallet tab: a chain read lost on the network, the tab's load, the tab shown
LOST_CHAIN_READ = (0, "log", "network failure: eth_call at http://127.0.0.1:1/rpc/1337: HTTP/1.1 502 Bad Gateway; "
                   "not retried")
WALLET_LOAD = (0, "log", "UIWalletV2Top state LoadWalletTop")
WALLET_SHOWN = (0, "log", "UIWalletV2Top state WalletTop")
WALLET_PAGE = "WalletV2Top"


def good_run(games=60):
    """The pieces of a run folder: run.json, the client's log lines (time, type, text), the
    report, the samples, the fault logs and the expected pages."""
    t = 1000.0
    lines = [(t, "log", "page Title started at frame 10"), (t + 1, "log", "header balances UT 10, GT 4, NT 0 at frame 20"),
             (t + 2, "log", "page Home started at frame 30")]
    pages = ["Title", "Home"]
    frame, t, ut = 30, t + 2, 10
    ledger, samples = [], []
    for number in range(1, games + 1):
        game_id = str(9007199254740993 + number)
        t += 1
        frame += 60
        lines.append((t, "log", "page InGame started at frame %d" % frame))
        if number == 7:
            lines.append((t + 0.5, "error", "Http returend 0"))
            lines.append((t + 0.5, "log", "network failure: startGame at http://127.0.0.1:1/graphql: Http returend 0; "
                                           "retry 1 of 3 in 3 s"))
        if number == 8:  # the start's reply lost: the repeat finds the game running
            lines.append((t + 0.6, "exception", "kiv::KivException: APP_IN_GAME"))
        if number == 9:
            lines.append((t + 0.7, "log", "input script rule of line 3: UIProjectConfirmDialog shown, Decision pressed at frame %d"
                          % (frame + 5)))
        t += 8
        frame += 480
        ut += 3
        if number == RECOVERED_GAME:
            # the finish's reply lost: the result page opens without its record
            lines.append((t - 1, "log", "network failure: finishGame at http://127.0.0.1:1/graphql: Http returend 0; "
                                        "retry 1 of 3 in 3 s"))
        else:
            lines.append((t, "log", "game result %s: 1 hits, 1 caught, 3 points" % game_id))
        lines.append((t, "log", "page InGameResult started at frame %d" % frame))
        lines.append((t + 0.5, "log", "header balances UT %d, GT 4, NT 0 at frame %d" % (ut, frame + 20)))
        if number == RECOVERED_GAME:
            # the repeat refused: the alert, the reboot, the title again on the way home
            lines.append((t, "exception", "kiv::KivException: APP_"))
            lines.append((t, "log", "dialog Alert opened at frame %d" % frame))
            lines.append((t, "log", "input script rule of line 2: UIAlertDialog shown, Decision pressed at frame %d"
                          % frame))
            lines.append((t, "warning", "rebooting after a failure (1 of 3 in a row): kiv::KivException: APP_"))
            # changes under way end during the reboot
            lines.append((t + 0.2, "log", "page InGameResult started at frame %d" % (frame + 10)))
            lines.append((t + 0.3, "log", "page Home started at frame %d" % (frame + 20)))
            lines.append((t + 0.5, "log", "page Title started at frame %d" % (frame + 30)))
        t += 1
        frame += 60
        lines.append((t, "log", "page Home started at frame %d" % frame))
        lines.append((t + 0.1, "log", "rss %d kB at frame %d" % (50000 + number, frame + 6)))
        pages += GAME_PAGES
        ledger.append({"gameId": game_id, "startedAtMs": int(t * 1000), "turbo": False, "settlements": 1,
                       "finishRepeats": 1 if number == RECOVERED_GAME else 0, "catchRepeats": 0})
        samples.append({"game": number, "at": t, "rssKiB": 50000 + (number % 3), "cpuS": 0.1 * number})
        if number == 50:
            for page in ROUND_PAGES:
                t += 2
                frame += 120
                lines.append((t, "log", "page %s started at frame %d" % (page, frame)))
                if page == "Ranking":  # stands for the wallet's send and deposit, and a withdrawal
                    lines.append((t + 0.4, "log", "UIWalletV2Top state WalletTop"))
                    lines.append((t + 0.5, "log", "dialog TransactionSubmit opened at frame %d" % (frame + 10)))
                    lines.append((t + 0.6, "log", "dialog TransactionSubmit opened at frame %d" % (frame + 20)))
                    lines.append((t + 0.7, "log", "UIWalletV2Top state WalletTop"))
                    lines.append((t + 0.8, "log", "texts of TokenListArea: UT | 1.0 | GT | 0"))
                    lines.append((t + 0.9, "log", "UIWalletV2Top state LoadSpendingTop"))
                    lines.append((t + 0.9, "log", "texts of TokenListArea: UT | 190 | GT | 4"))
                    lines.append((t + 0.9, "log", "UIWalletV2Top state SpendingTop_Withdrawal"))
                    lines.append((t + 0.9, "log", "dialog TransactionSubmit opened at frame %d" % (frame + 30)))
                if page == "RankingDetail":  # stands for the shop's item paid on chain
                    lines.append((t + 0.5, "log", "dialog MarketPurchase opened at frame %d" % (frame + 10)))
            pages += ROUND_PAGES
    lines.append((t + 1, "log", "input script done at frame %d" % frame))
    report = {"players": [
        {"userId": "1", "guest": False, "balance": {"ut": str(ut), "gt": "4", "nt": "0"}, "games": ledger,
         "finishedGames": [{"gameId": g["gameId"]} for g in ledger], "gameOpen": False, "registeredHashes": ["0xaa", "0xbb", "0xdd"],
         "purchases": [{"kind": "onChain", "shopItemId": 3, "transactionHash": "0xdd"}],
         "transfers": [{"kind": "GT", "direction": "CHAIN_TO_SPENDING", "status": "DONE", "value": "0.25"}] * 2},
        {"userId": "2", "guest": False, "balance": {"ut": "0", "gt": "0", "nt": "0"}, "games": [], "gameOpen": False,
         "registeredHashes": []}], "requests": []}
    chain = {"wallet": {"address": "0x1", "native": "1000", "nonce": 3, "UT": "1000000", "GT": "0"}}
    after = copy.deepcopy(chain)
    after["wallet"]["nonce"] = 6
    # What the wallet sent: the two GT deposits of 0.25 (to the game server's account) and
    # the shop's payment; the history has the deposits, newest first.
    gt, pay, server = "0x6A", "0x9F", "0x3C"
    deposit = {"token": gt, "from": "0x1", "to": server, "value": str(25 * 10 ** 16)}
    sent = [{"hash": "0xaa", "nonce": 3, "to": gt, "value": "0", "status": 1, "transfers": [deposit]},
            {"hash": "0xbb", "nonce": 4, "to": gt, "value": "0", "status": 1, "transfers": [deposit]},
            {"hash": "0xdd", "nonce": 5, "to": pay, "value": str(15 * 10 ** 15), "status": 1, "transfers": []}]
    history = {"TransactionDataList": [
        {"transactionHash": hash_, "paymentTokenType": 1, "paymentAmount": "0.25", "getTokenType": 4, "nftType": 4,
         "sendWalletDirection": 2, "walletTransactionStatus": 1} for hash_ in ("0xbb", "0xaa")]}
    run = {"games": games, "gameLengthMs": 2000, "memoryBound": True, "clientExit": 0, "durationS": t - 1000,
           "chainBefore": chain, "chainAfter": after, "walletSent": sent, "tokens": {"UT": "0x5B", "GT": gt},
           "payContract": pay}
    faults = ["fault #40 reset-before startGame", "fault #41 error-status 503 balance", "fault #52 hold me",
              "requests 900 games 60 reset-before 1 reset-after 0 error-status 1 silence 0 hold 1"]
    return {"run": run, "lines": lines, "report": report, "samples": samples, "faults": faults, "pages": pages,
            "history": history}


def write(folder, parts):
    with open(os.path.join(folder, "run.json"), "w") as out:
        json.dump(parts["run"], out)
    with open(os.path.join(folder, "client.log"), "w") as out:
        for at, kind, text in parts["lines"]:
            out.write("%.3f [%s] %s\n" % (at, kind, text))
    with open(os.path.join(folder, "report.json"), "w") as out:
        json.dump(parts["report"], out)
    with open(os.path.join(folder, "samples.jsonl"), "w") as out:
        out.writelines(json.dumps(s) + "\n" for s in parts["samples"])
    with open(os.path.join(folder, "game-proxy-faults.log"), "w") as out:
        out.writelines(line + "\n" for line in parts["faults"])
    with open(os.path.join(folder, "chain-proxy-faults.log"), "w") as out:
        out.writelines(line + "\n" for line in parts.get("chainFaults", []))
    with open(os.path.join(folder, "expected-pages.json"), "w") as out:
        json.dump(parts["pages"], out)
    with open(os.path.join(folder, "wallet-history.json"), "w") as out:
        json.dump(parts["history"], out)


def player(parts):
    return parts["report"]["players"][0]


def drop_line(parts, predicate):
    parts["lines"] = [line for line in parts["lines"] if not predicate(line[2])]


def shift_after(parts, start_text, seconds):
    """Moves every line from the first one reading `start_text` on by `seconds`."""
    index = next(i for i, line in enumerate(parts["lines"]) if line[2].startswith(start_text))
    parts["lines"] = parts["lines"][:index] + [(at + seconds, kind, text) for at, kind, text in parts["lines"][index:]]


def history_rows(parts):
    return parts["history"]["TransactionDataList"]


def grow_memory(parts, per_game):
    for s in parts["samples"]:
        s["rssKiB"] = 50000 + int(per_game * s["game"])


def reboot_before(lines, home, failure, reboot_cause):
    """A failure that reaches the exception handler on the way home from a game: the fatal
    dialog answered, the reboot, the title, then the home at index `home` of `lines`."""
    at = lines[home][0]
    lines[home:home] = [
        (at, "exception", failure),
        (at, "log", "dialog FatalError opened at frame 1"),
        (at, "log", "input script rule of line 13: UIFatalErrorDialog shown, Decision pressed at frame 1"),
        (at, "warning", "rebooting after a failure (1 of 3 in a row): " + reboot_cause),
        (at, "log", "page Title started at frame 2"),
    ]


# Each bad run: its name, the change to the good run, and the check that must fail with a
# word of what it found.
BAD_RUNS = [
    ("a game settled twice", lambda p: player(p)["games"][4].update(settlements=2), "settlement", "settled 2 times"),
    ("a game never settled", lambda p: player(p)["games"][4].update(settlements=0), "settlement", "settled 0 times"),
    ("a game left open", lambda p: player(p).update(gameOpen=True), "settlement", "game open"),
    ("a game the client did not see", lambda p: player(p)["games"].append(
        dict(player(p)["games"][0], gameId="77")), "settlement", "started 61 games"),
    ("no result for a game", lambda p: drop_line(p, lambda t: t.startswith("game result 9007199254741000:")),
     "settlement", "logged 0 results"),
    ("a lost finish the server did not see repeated", lambda p: player(p)["games"][RECOVERED_GAME - 1].update(
        finishRepeats=0), "settlement", "logged 0 results"),
    ("a header that is not the server's", lambda p: player(p)["balance"].update(ut="999"), "balances", "last UT"),
    ("a hash registered twice", lambda p: player(p).update(registeredHashes=["0xaa", "0xAA"]), "balances",
     "more than once"),
    ("a submitted transaction never mined", lambda p: p["run"]["chainAfter"]["wallet"].update(nonce=4), "balances",
     "the chain mined 1"),
    ("a deposit never credited", lambda p: player(p)["transfers"].__setitem__(
        1, {"kind": "GT", "direction": "CHAIN_TO_SPENDING", "status": "TRANSACTING", "value": "0.25"}), "balances",
     "ended TRANSACTING"),
    ("a deposit's hash never registered", lambda p: player(p).update(registeredHashes=["0xaa", "0xdd"]), "balances",
     "2 deposits, 2 hashes registered (1 of them payments)"),
    ("a payment's hash taken for a deposit", lambda p: player(p)["transfers"].append(
        {"kind": "UT", "direction": "CHAIN_TO_SPENDING", "status": "REVERTED", "value": ""}), "balances",
     "3 deposits, 3 hashes registered (1 of them payments)"),
    ("a wallet that is not the chain's", lambda p: p["run"]["chainAfter"]["wallet"].update(UT="1200000"), "balances",
     "the wallet shows 1.0 UT"),
    ("a header NT neither the wallet's nor spending's", lambda p: (p["run"]["chainAfter"]["wallet"].update(
        native=str(3 * 10 ** 18)), player(p)["balance"].update(nt="1")), "balances", "last NT"),
    ("a history row missing", lambda p: history_rows(p).pop(0), "balances", "has no row of it"),
    ("a history row of no transaction", lambda p: history_rows(p).append(
        dict(history_rows(p)[0], transactionHash="0xcc")), "balances", "no transaction the wallet sent"),
    ("a history row twice", lambda p: history_rows(p).append(dict(history_rows(p)[0])), "balances",
     "more than once"),
    ("a history amount not the chain's", lambda p: history_rows(p)[1].update(paymentAmount="0.5"), "balances",
     "0.5 GT paid in 0xaa"),
    ("a history kind not the chain's", lambda p: history_rows(p)[1].update(paymentTokenType=0), "balances",
     "0.25 UT paid in 0xaa"),
    ("a history status not the receipt's", lambda p: history_rows(p)[0].update(walletTransactionStatus=0),
     "balances", "0xbb as Pending"),
    ("a reverted transaction shown as a success", lambda p: p["run"]["walletSent"][0].update(status=0), "balances",
     "0xaa as Success, its receipt as Fail"),
    ("a wallet history that could not be read", lambda p: p["run"].update(walletHistoryError="unreadable"),
     "balances", "not read"),
    ("a crash", lambda p: p["run"].update(clientExit=-11), "run", "exited with -11"),
    ("a script cut short", lambda p: drop_line(p, lambda t: t.startswith("input script done")), "run",
     "script's end"),
    ("a hang in a game", lambda p: shift_after(p, "game result 9007199254741006:", 70), "run", "took"),
    ("a failure not of the network", lambda p: p["lines"].insert(20, (1050.0, "error", "null pointer in deck")), "run",
     "not of the network"),
    ("an exception", lambda p: p["lines"].insert(20, (1050.0, "exception", "std::out_of_range")), "run",
     "not of the network"),
    ("a page the road does not walk", lambda p: p["lines"].insert(
        30, (p["lines"][30][0], "log", "page Title started at frame 1")), "run", "pages differ"),
    ("a reboot of no lost finish", lambda p: p["lines"].insert(
        40, (p["lines"][40][0], "warning", "rebooting after a failure (1 of 3 in a row): deck")), "run",
     "rebooted 2 times"),
    ("a server error nobody was shown", lambda p: p["lines"].insert(
        40, (p["lines"][40][0], "exception", "kiv::KivException: APP_")), "run", "not of the network"),
    ("memory growing 20 KiB a game", lambda p: grow_memory(p, 20), "memory", "KiB a game"),
    ("memory growing past 10 %", lambda p: p["samples"][-1].update(rssKiB=56000), "memory", "at the end"),
]


class RunFolder(unittest.TestCase):
    """A recorded run written to a scratch folder and checked there."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def run_check(self, parts):
        write(self.folder, parts)
        failures = check.check(self.folder)
        with open(os.path.join(self.folder, "figures.json")) as f:
            return failures, json.load(f)


class EndCheck(RunFolder):
    def test_a_good_run_passes_with_its_figures(self):
        failures, figures = self.run_check(good_run())
        self.assertEqual(failures, [])
        self.assertEqual((figures["games"], figures["recoveredSettlements"]), (60, 1))
        self.assertEqual(figures["faults"]["gameServer"], {"reset-before": 1, "error-status": 1, "hold": 1})
        self.assertEqual((figures["retries"], figures["dialogs"], figures["networkErrorsLogged"]),
                         (2, {"UIProjectConfirmDialog": 1, "UIAlertDialog": 1}, 1))
        self.assertEqual((figures["serverErrorsShown"], figures["reboots"], figures["inGameReturns"]), (1, 1, 1))
        self.assertEqual(figures["rssKiB"], {"afterGame1": 50001, "markGame": 50, "atMark": 50002, "atEnd": 50000})
        self.assertAlmostEqual(figures["cpuSPerGame"]["all"], 0.1)
        self.assertIsNotNone(figures["frameTimeMs"]["p99"])

    def test_each_bad_run_is_named(self):
        for name, spoil, check_name, word in BAD_RUNS:
            with self.subTest(name):
                parts = good_run()
                spoil(parts)
                failures, figures = self.run_check(parts)
                self.assertTrue(any(f.startswith("FAIL %s:" % check_name) and word in f for f in failures),
                                "%s: %s" % (name, failures))
                self.assertEqual(figures["failures"], failures)

    def test_a_send_cancelled_on_its_error_row_is_counted_not_failed(self):
        parts = good_run()
        middle = len(parts["lines"]) // 2
        at = parts["lines"][middle][0]
        parts["lines"][middle:middle] = [
            (at, "log", "network failure: eth_gasPrice at http://127.0.0.1:1/: HTTP/1.1 502 Bad Gateway; not retried"),
            (at, "log", "input script rule of line 12: FeeError shown, Cancel pressed at frame 1"),
        ]
        failures, figures = self.run_check(parts)
        self.assertEqual(failures, [])
        self.assertEqual(figures["sendsLostToFaults"], 1)
        self.assertEqual(figures["dialogs"].get("FeeError"), 1)

    def test_a_chain_transport_failure_is_of_the_network_and_its_reboot_counted(self):
        failure = ("std::_Nested_exception<kiv::RpcClientUnknownException>: Error occurred when trying to send rpc "
                   "requests(s): eth_call")
        for reboot_cause, passes in ((failure, True), ("kiv::KivException: deck", False)):
            with self.subTest(reboot_cause):
                parts = good_run()
                lines = parts["lines"]
                home = next(i for i in range(len(lines) // 2, len(lines)) if lines[i][2].startswith("page Home started"))
                reboot_before(lines, home, failure, reboot_cause)
                failures, figures = self.run_check(parts)
                if passes:
                    self.assertEqual(failures, [])
                    self.assertEqual((figures["networkErrorsLogged"], figures["rebootsAfterNetworkFailures"]), (2, 1))
                else:
                    self.assertTrue(any("rebooted 2 times" in f for f in failures), failures)

    def test_memory_is_marked_after_the_first_round_of_pages(self):
        # the round after game 50 fills caches: 7 MB more from game 51 on
        for every, passes in ((50, True), (0, False)):
            with self.subTest(round_every=every):
                parts = good_run()
                parts["run"]["roundEvery"] = every
                for sample in parts["samples"]:
                    sample["rssKiB"] += 7000 if sample["game"] > 50 else 0
                    sample.update(anonKiB=9000, fileKiB=sample["rssKiB"] - 9000)
                failures, figures = self.run_check(parts)
                if passes:
                    self.assertEqual(failures, [])
                    self.assertEqual((figures["rssKiB"]["markGame"], figures["rssKiB"]["atMark"]), (51, 57000))
                    self.assertEqual(figures["rssPartsKiB"]["atEnd"], {"anon": 9000, "file": 48000})
                else:
                    self.assertTrue(any("at game 50" in f and "at the end" in f for f in failures), failures)

    def test_the_live_heap_is_judged_at_the_level_of_the_pages_walked_since_the_start(self):
        # The data model store keeps the latest record of each reply type until a reboot
        # empties it: a level per set of round pages walked since the start. Here a reboot
        # at game 55 empties it, a second round after game 100 fills it again.
        def store_refilled(game):
            return 2000 if game < 55 or game > 100 else 0

        cases = [
            # name, the live heap's KiB over 7,000 at each game, events, heap figures, the failure
            ("the store emptied by a reboot and filled by the next round", store_refilled, True, True, None),
            ("a page's objects kept after it, with no page walked", lambda g: 2000 if g > 75 else 0, False, True,
             "live heap grows"),
            ("the live heap growing 10 KiB a game", lambda g: 10 * g, False, True, "live heap grows"),
            ("the refilled store without heap figures: the resident size's slope", store_refilled, True, False,
             "resident size grows"),
        ]
        for name, extra, events, heap, failure in cases:
            with self.subTest(name):
                parts = good_run(games=120)
                parts["run"]["roundEvery"] = 50
                lines = parts["lines"]
                if events:
                    # a reboot on the way home from game 55
                    at = next(s["at"] for s in parts["samples"] if s["game"] == 55)
                    home_55 = next(i for i, line in enumerate(lines)
                                   if line[0] == at and line[2].startswith("page Home started"))
                    chain_failure = "std::_Nested_exception<kiv::RpcClientUnknownException>: eth_call"
                    reboot_before(lines, home_55, chain_failure, chain_failure)
                    game_101 = [i for i, line in enumerate(lines) if line[2].startswith("page InGame started")][100]
                    at = lines[game_101 - 1][0]
                    lines[game_101:game_101] = [(at + 0.2 * (k + 1), "log", "page %s started at frame 1" % page)
                                                for k, page in enumerate(ROUND_PAGES)]
                    after_100 = 2 + 100 * len(GAME_PAGES) + len(ROUND_PAGES)
                    parts["pages"][after_100:after_100] = ROUND_PAGES
                for sample in parts["samples"]:
                    sample["rssKiB"] = 50000 + extra(sample["game"])
                    if heap:
                        sample["heapLiveKiB"] = 7000 + extra(sample["game"])
                failures, figures = self.run_check(parts)
                if failure is None:
                    self.assertEqual(failures, [])
                    self.assertLess(abs(figures["heapLiveSlopeKiBPerGame"]), 1)
                    self.assertGreater(figures["rssSlopeKiBPerGame"], check.MEMORY_SLOPE_KIB)
                else:
                    self.assertTrue(any(f.startswith("FAIL memory") and failure in f for f in failures), failures)

    def assert_counted_or_failed(self, parts, counted, figure, failure):
        """The run passes with one reading counted in `figure` as lost to faults, or, when
        `counted` is false, fails with `failure` (the reading compared)."""
        failures, figures = self.run_check(parts)
        if counted:
            self.assertEqual(failures, [])
            self.assertEqual(figures[figure], 1)
        else:
            self.assertTrue(any(failure in f for f in failures), failures)

    def assert_read_lost_or_shown(self, parts, lost, failure):
        """The run passes with one wallet reading counted as lost to faults, or, when `lost`
        is false, fails with `failure` (the wallet's reading compared with the chain)."""
        self.assert_counted_or_failed(parts, lost, "walletReadsLostToFaults", failure)

    def test_an_unknown_wallet_balance_passes_only_when_its_read_failed_on_the_network(self):
        failure, load = LOST_CHAIN_READ, WALLET_LOAD
        for name, before, passes in (("read failed in the load", [load, failure], True),
                                     ("no failure", [load], False),
                                     ("failed in an earlier load", [failure, load], False)):
            with self.subTest(name):
                parts = good_run()
                lines = parts["lines"]
                at = next(i for i, line in enumerate(lines) if line[2] == "texts of TokenListArea: UT | 1.0 | GT | 0")
                t = lines[at][0]
                lines[at:at + 1] = [(t, kind, text) for _, kind, text in before] + [
                    (t, "log", "UIWalletV2Top state WalletTop"), (t, "log", "texts of TokenListArea: UT | --- | GT | 0")]
                self.assert_read_lost_or_shown(parts, passes, "the wallet shows --- UT")

    def test_a_reading_behind_the_last_transaction_passes_only_when_every_later_load_failed(self):
        # the chain holds 0.1 UT less than the tab's last list (a later send), which no later
        # load could show
        failure, load, shown = LOST_CHAIN_READ, WALLET_LOAD, WALLET_SHOWN
        cut = (0, "log", "input script line 9: block 57-swap cut at frame 9: no pressable button FooterCenterBtn on the "
               "page WalletV2Top")
        for name, after, passes in (("each later load failed", [load, failure, shown, load, failure], True),
                                    ("a later load read the chain", [load, failure, shown, load], False),
                                    ("no later load", [], False),
                                    ("no later load, a block cut", [cut], True),
                                    ("a block cut, then a load read the chain", [cut, load, shown], False)):
            with self.subTest(name):
                parts = good_run()
                parts["run"]["chainAfter"]["wallet"]["UT"] = "900000"
                lines = parts["lines"]
                at = next(i for i, line in enumerate(lines) if line[2].startswith("dialog MarketPurchase opened"))
                t = lines[at][0]
                lines[at + 1:at + 1] = [(t, kind, text) for _, kind, text in after]
                self.assert_read_lost_or_shown(parts, passes, "the wallet shows 1.0 UT")

    def test_a_header_behind_the_last_transaction_passes_only_when_a_later_balance_read_failed(self):
        # the chain holds 5 NT (as spending does) that the header's last line (0) does not
        # show: a swap into NT submitted after it, whose balance the home's later read lost
        submitted = (0, "log", "dialog TransactionSubmit opened at frame 9")
        lost = (0, "log", "network failure: eth_getBalance at http://127.0.0.1:1/rpc/1337: HTTP/1.1 502 Bad "
                "Gateway; not retried")
        header = (0, "log", None)  # the last header line again, read after the transaction
        for name, after, passes in (("the read after the transaction failed", [submitted, lost], True),
                                    ("no read failed", [submitted], False),
                                    ("the read failed before the transaction", [lost, submitted], False),
                                    ("a later header line read the chain", [submitted, lost, header], False),
                                    ("another read failed", [submitted, LOST_CHAIN_READ], False)):
            with self.subTest(name):
                parts = good_run()
                parts["run"]["chainAfter"]["wallet"]["native"] = str(5 * 10 ** 18)
                parts["report"]["players"][0]["balance"]["nt"] = "5"
                lines = parts["lines"]
                at = next(i for i in range(len(lines) - 1, -1, -1) if lines[i][2].startswith("header balances"))
                t = lines[at][0]
                lines[at + 1:at + 1] = [(t, kind, text or lines[at][2]) for _, kind, text in after]
                self.assert_counted_or_failed(parts, passes, "headerReadsLostToFaults", "the header's last NT is 0")

    def test_an_unsettled_history_row_passes_only_when_the_faults_kept_its_status_to_the_end(self):
        # the deposit 0xbb left Error: its status read after the send was lost
        lost_read = (0, "log", "network failure: eth_getTransactionReceipt at http://127.0.0.1:1/rpc/1337: HTTP/1.1 502 "
                     "Bad Gateway; not retried")
        cut = (0, "log", "input script line 9: block 55-deposit cut at frame 9: the game rebooted")
        for name, after, stay, passes in (("its read lost, the wallet page not current again", [lost_read], 0, True),
                                          ("a block cut after it", [cut], 0, True),
                                          ("no read lost", [], 0, False),
                                          ("the wallet page current a whole interval since", [lost_read], 6, False),
                                          ("the wallet page current less than an interval", [lost_read], 3, True)):
            with self.subTest(name):
                parts = good_run()
                lines = parts["lines"]
                at = next(i for i, line in enumerate(lines) if line[2].startswith("dialog TransactionSubmit opened"))
                t = lines[at][0]
                history_rows(parts)[0].update(walletTransactionStatus=3, dateString=time.strftime(
                    "%Y-%m-%dT%H:%M:%SZ", time.gmtime(t)))
                added = [(t + 0.1, kind, text) for _, kind, text in after]
                if stay:
                    # the wallet page again for `stay` seconds, then back to the round's page
                    added += [(t + 0.2, "log", "page %s started at frame 9" % WALLET_PAGE),
                              (t + 0.2 + stay, "log", "page Ranking started at frame 9")]
                    ranking = len(parts["pages"]) - 1 - parts["pages"][::-1].index("Ranking")
                    parts["pages"][ranking + 1:ranking + 1] = [WALLET_PAGE, "Ranking"]
                lines[at + 1:at + 1] = added
                self.assert_counted_or_failed(parts, passes, "historyStatusesLostToFaults", "0xbb as Error")

    def test_without_the_memory_bound_growth_is_only_a_figure(self):
        parts = good_run()
        grow_memory(parts, 20)
        parts["run"]["memoryBound"] = False
        failures, figures = self.run_check(parts)
        self.assertEqual(failures, [])
        self.assertGreater(figures["rssSlopeKiBPerGame"], 19)


def other_player(parts, number):
    """A good run's pieces as another player's: its own game ids, transaction hashes, wallet,
    e-mail and user id."""
    text = json.dumps(parts)
    for mine, theirs in (("9007199254", "%d007199254" % number), ('"0xaa"', '"0xa%d"' % number),
                         ('"0xAA"', '"0xa%d"' % number), ('"0xbb"', '"0xb%d"' % number),
                         ('"0xdd"', '"0xd%d"' % number), ('"0x1"', '"0x%d"' % (number + 10))):
        text = text.replace(mine, theirs)
    other = json.loads(text)
    other["lines"] = [tuple(line) for line in other["lines"]]
    player(other).update(userId=str(number), email="soak%d@example.test" % number)
    other["run"]["email"] = player(other)["email"]
    return other


def players_run():
    """A good run of two players: each one's pieces (the first named by the soak's e-mail)."""
    first = good_run()
    player(first)["email"] = first["run"]["email"] = "soak@example.test"
    return [first, other_player(good_run(), 2)]


def write_players(folder, runs):
    """A run folder of several players: each one's folder player-K, the run's report (every
    player's, then the seeded angler) and fault logs shared."""
    for k, parts in enumerate(runs, 1):
        player_folder = os.path.join(folder, "player-%d" % k)
        os.makedirs(player_folder, exist_ok=True)
        write(player_folder, parts)
        os.unlink(os.path.join(player_folder, "report.json"))
    report = {"players": [player(parts) for parts in runs] + runs[0]["report"]["players"][1:], "requests": []}
    shared = dict(runs[0], report=report, run={
        "players": [{"folder": "player-%d" % k, "email": parts["run"]["email"], "games": parts["run"]["games"]}
                    for k, parts in enumerate(runs, 1)], "durationS": 100})
    write(folder, shared)


def first_game(parts):
    return player(parts)["games"][0]


def show_result_of(parts, game_id):
    """The player's first game logged with the result of the game `game_id`."""
    at = next(i for i, line in enumerate(parts["lines"]) if line[2].startswith("game result "))
    t, kind, text = parts["lines"][at]
    parts["lines"][at] = (t, kind, "game result %s:%s" % (game_id, text.split(":", 1)[1]))


# Each bad run of two players: its name, the change to the good one, and the words the
# server's check must fail with.
BAD_PLAYERS_RUNS = [
    ("a game settled twice", lambda r: player(r[1])["games"][3].update(settlements=2), "was settled 2 times"),
    ("a game the server started for no script", lambda r: player(r[1])["games"].append(
        dict(first_game(r[1]), gameId="5")), "started 121 games, the players' scripts play 120"),
    ("a game in two players' ledgers", lambda r: player(r[1])["games"].append(dict(first_game(r[0]))),
     "in the ledgers of players 1 and 2"),
    ("a balance touched by another player's game", lambda r: player(r[1])["finishedGames"].append(
        {"gameId": first_game(r[0])["gameId"]}), "player-2: its balance took the yield of game 9007199254740994"),
    ("a result shown of another player's game", lambda r: show_result_of(r[1], first_game(r[0])["gameId"]),
     "player-2: its client showed the result of game 9007199254740994, player 1's"),
    ("two players on one wallet", lambda r: r[1]["run"]["chainBefore"]["wallet"].update(address="0x1"),
     "player-1 and player-2 share the wallet 0x1"),
    ("a nonce clash", lambda r: r[1]["run"]["walletSent"].append(dict(r[0]["run"]["walletSent"][0])),
     "0xaa (nonce 3) is among the sends of player-1 and of player-2"),
]


class PlayersEndCheck(RunFolder):
    def run_players(self, runs):
        write_players(self.folder, runs)
        failures = check.check(self.folder)
        with open(os.path.join(self.folder, "figures.json")) as f:
            return failures, json.load(f)

    def test_a_good_run_of_two_players_passes_with_each_ones_figures(self):
        failures, figures = self.run_players(players_run())
        self.assertEqual(failures, [])
        self.assertEqual((figures["players"], figures["games"]), (2, 120))
        self.assertEqual([figures["byPlayer"][name]["recoveredSettlements"] for name in ("player-1", "player-2")], [1, 1])

    def test_each_bad_run_of_two_players_is_named_by_the_server_check(self):
        for name, spoil, words in BAD_PLAYERS_RUNS:
            with self.subTest(name):
                runs = players_run()
                spoil(runs)
                failures, figures = self.run_players(runs)
                self.assertTrue(any(f.startswith("FAIL server:") and words in f for f in failures),
                                "%s: %s" % (name, failures))
                self.assertEqual(figures["failures"], failures)

    def test_a_players_own_failure_is_named_by_it(self):
        runs = players_run()
        runs[1]["run"]["clientExit"] = -11
        failures, _ = self.run_players(runs)
        self.assertEqual(failures, ["FAIL run: player-2: the client exited with -11"])


class PlayersScripts(unittest.TestCase):
    """Each player's script: its rounds placed by its offset, of the blocks named."""

    def rounds_after(self, pages):
        """The games after which a round begins."""
        games, after = 0, []
        for page in pages:
            games += page == "InGame"
            if page.startswith(make_script.BLOCK_BEGIN) and (not after or after[-1] != games):
                after.append(games)
        return after

    def test_rounds_fall_after_the_games_of_the_offset(self):
        for offset, rounds, after in ((0, None, [50, 100]), (12, None, [38, 88]), (25, 1, [25])):
            with self.subTest(offset=offset):
                _, pages = make_script.soak_script(120, 50, "codes", "0x2", rounds=rounds, offset=offset)
                self.assertEqual(self.rounds_after(pages), after)
                self.assertEqual(check.memory_mark_game({"roundEvery": 50, "roundOffset": offset}),
                                 {0: 51, 12: 89, 25: 76}[offset])

    def test_a_round_of_the_blocks_named(self):
        _, pages = make_script.soak_script(2, 2, "codes", "0x2", only=["30-ranking", "10-inventory"])
        self.assertEqual([p for p in pages if p.startswith(make_script.BLOCK_BEGIN)],
                         ["block 10-inventory", "block 30-ranking"])
        with self.assertRaises(ValueError):
            make_script.soak_script(2, 2, "codes", "0x2", only=["99-nothing"])


def cpu_run(cost, games=200, rounds=(50, 100), missing=()):
    """Samples and log lines of a run whose game g costs cost(g) s of CPU, with a round of
    pages (5 s of CPU) after each game in `rounds`, and no sample after the games in
    `missing`."""
    samples, lines, cpu, t = [], [], 0.0, 1000.0
    for game in range(1, games + 1):
        t += 10
        cpu += cost(game)
        lines.append((t - 9, "log", "page InGame started at frame %d" % game))
        lines.append((t, "log", "page Home started at frame %d" % game))
        if game not in missing:
            samples.append({"game": game, "at": t, "rssKiB": 50000, "cpuS": cpu})
        if game in rounds:
            lines.append((t + 1, "log", "page Ranking started at frame %d" % game))
            cpu += 5.0
    return samples, lines


ROUND_BLOCK = "30-ranking"


def as_block(parts):
    """The good run with its round of pages as a block: marked in the expected pages, begun
    and ended in the client's log. Returns the log index of the block's first page line."""
    pages = parts["pages"]
    at = next(i for i in range(len(pages)) if pages[i:i + len(ROUND_PAGES)] == ROUND_PAGES and pages[i] == "Ranking")
    pages[at:at + len(ROUND_PAGES)] = ["block " + ROUND_BLOCK] + ROUND_PAGES + ["end block"]
    lines = parts["lines"]
    first = next(i for i, line in enumerate(lines) if line[2].startswith("page Ranking started"))
    home = next(i for i in range(first, len(lines)) if lines[i][2].startswith("page Home started"))
    lines.insert(home + 1, (lines[home][0] + 0.1, "log", "input script line 90: block %s ended at frame 9999" % ROUND_BLOCK))
    lines.insert(first, (lines[first][0] - 0.5, "log", "input script line 90: block %s begins at frame 9000" % ROUND_BLOCK))
    return first + 1


def cut_block(parts, fault, reboot=False):
    """The round block cut on its detail page's way (that page never started): a step failed
    or, with `reboot`, the game rebooted; `fault(parts, begin, cut)` puts in the fault."""
    first = as_block(parts)
    lines = parts["lines"]
    detail = next(i for i in range(first, len(lines)) if lines[i][2].startswith("page RankingDetail started"))
    begin, at = lines[first - 1][0], lines[detail][0]
    reason = "the game rebooted" if reboot else "no pressable button RowBtn on the page Ranking"
    cut = [(at, "log", "input script line 95: block %s cut at frame 9100: %s" % (ROUND_BLOCK, reason))]
    if reboot:
        # the alert of a refused repeat, the reboot, the title on the way home
        cut = [(at - 0.2, "exception", "kiv::KivException: APP_"),
               (at - 0.2, "log", "dialog Alert opened at frame 9090"),
               (at - 0.2, "warning", "rebooting after a failure (1 of 3 in a row): kiv::KivException: APP_"),
               (at - 0.1, "log", "page Title started at frame 9095")] + cut
    lines[detail:detail + 1] = cut
    fault(parts, begin, at)


def game_fault(when):
    return lambda p, begin, cut: p["faults"].insert(0, "fault #700 reset-after joinCommunity at %.3f" % when(begin, cut))


def chain_fault(when):
    return lambda p, begin, cut: p.setdefault("chainFaults", []).append(
        "fault #30 error-status 502 eth_gasPrice at %.3f" % when(begin, cut))


def client_failure(p, begin, cut):
    p["lines"].append((begin + 0.1, "log", "network failure: communityDetail at http://127.0.0.1:1/graphql: Http returend 0; "
                                          "retries used up"))
    p["lines"].sort(key=lambda line: line[0])


def between(begin, cut):
    return (begin + cut) / 2


def before(begin, cut):
    return begin - 5


class CutBlocks(RunFolder):
    """A round block cut by a fault is accepted and counted; one cut with no fault in it, or
    whose pages left its road, fails the run."""
    # name, the fault put in, a reboot, the failure's words (none: the run passes)
    CASES = [
        ("a game server fault in the block", game_fault(between), False, None),
        ("a chain fault in the block", chain_fault(between), False, None),
        ("a network failure the client logged", client_failure, False, None),
        ("a reboot after a lost reply", game_fault(between), True, None),
        ("no fault", lambda p, begin, cut: None, False, "block 30-ranking cut with no fault: no pressable button RowBtn"),
        ("a fault before the block began", game_fault(before), False, "cut with no fault"),
        ("a chain fault before the block began", chain_fault(before), False, "cut with no fault"),
        ("a reboot with no fault", lambda p, begin, cut: None, True, "cut with no fault: the game rebooted"),
    ]

    def test_a_block_not_cut_compares_its_road(self):
        parts = good_run()
        as_block(parts)
        failures, figures = self.run_check(parts)
        self.assertEqual((failures, figures["blocksCut"]), ([], {}))
        # its pages are still the road's
        parts = good_run()
        as_block(parts)
        drop_line(parts, lambda t: t.startswith("page RankingDetail started"))
        failures, _ = self.run_check(parts)
        self.assertTrue(any("pages differ" in f for f in failures), failures)

    def test_a_cut_is_accepted_only_with_a_fault_in_it(self):
        for name, fault, reboot, words in self.CASES:
            with self.subTest(name):
                parts = good_run()
                cut_block(parts, fault, reboot)
                failures, figures = self.run_check(parts)
                reason = "the game rebooted" if reboot else "no pressable button RowBtn on the page Ranking"
                self.assertEqual(figures["blocksCut"], {ROUND_BLOCK: [reason]})
                if words is None:
                    self.assertEqual(failures, [])
                else:
                    self.assertTrue(any(f.startswith("FAIL run:") and words in f for f in failures), failures)

    def test_a_cut_block_off_its_road_fails(self):
        parts = good_run()
        cut_block(parts, game_fault(between))
        lines = parts["lines"]
        cut = next(i for i, line in enumerate(lines) if " cut at frame " in line[2])
        lines.insert(cut, (lines[cut][0], "log", "page Shop started at frame 9099"))
        failures, _ = self.run_check(parts)
        self.assertTrue(any("block 30-ranking was cut, its pages ['Ranking', 'Shop', 'Home']" in f for f in failures),
                        failures)


class CpuBench(unittest.TestCase):
    # name, the cost of game g, the samples missing, the spans' means, the two ratios
    CASES = [
        ("flat, the rounds left out", lambda g: 0.1, (), (0.1, 0.1, 0.1), (1.0, 1.0)),
        ("slower as the history grows", lambda g: 0.1 + 0.001 * g, (), (0.111, 0.20048, 0.251), (1.25196, 2.26126)),
        ("dearer once the faults start", lambda g: 0.1 if g <= 20 else 0.2, (), (0.1, 0.2, 0.2), (1.0, 2.0)),
        ("a missing sample spans no two games", lambda g: 0.1, (120,), (0.1, 0.1, 0.1), (1.0, 1.0)),
    ]

    def test_spans_and_ratios(self):
        for name, cost, missing, means, ratios in self.CASES:
            with self.subTest(name):
                samples, lines = cpu_run(cost, missing=missing)
                bench = check.cpu_bench(samples, lines)
                self.assertEqual(bench["leftOut"], [51, 101])
                for span, want in zip(("games2to20", "games50to150", "last100"), means):
                    self.assertAlmostEqual(bench[span], want, places=3, msg=span)
                for ratio, want in zip(("last100/games50to150", "last100/games2to20"), ratios):
                    self.assertAlmostEqual(bench["ratios"][ratio], want, places=3, msg=ratio)
                self.assertEqual(bench["games"], 199 - 2 - 2 * len(missing))

    def test_a_short_run_has_no_history_ratio(self):
        samples, lines = cpu_run(lambda g: 0.1, games=20, rounds=(2,))
        bench = check.cpu_bench(samples, lines)
        self.assertEqual(bench["leftOut"], [3])
        self.assertIsNone(bench["games50to150"])
        self.assertIsNone(bench["ratios"]["last100/games50to150"])
        self.assertAlmostEqual(bench["ratios"]["last100/games2to20"], 1.0)


if __name__ == "__main__":
    unittest.main()
