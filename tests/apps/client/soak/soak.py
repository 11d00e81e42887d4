#!/usr/bin/env python3
"""The soak: the client plays many scripted games against the local game server and the
local chain, each behind a fault proxy, and the end check judges the run.

  soak.py --build DIR --source DIR --work DIR [--games N] [--players N] [--seed S]
          [--round-every N] [--rounds N] [--round-blocks NAMES] [--quiet-games N] [--rate R]
          [--rate-silence R] [--hold-ms MS] [--silence-limit-ms MS] [--game-length-ms MS]
          [--no-memory-bound] [--request-timeout-s S] [--retry-interval-s S]
          [--client-wrapper COMMAND]

DIR of --build is a build tree (release for the full soak, asan for the short one) holding
nerolu-client, nerolu-gameserver, nerolu-contentserver, nerolu-faultproxy,
nerolu-walletseed and the chain's compiled contracts. The run, in order:
  - the local chain (chain-peer.mjs, with the swap contracts) and a fault proxy before it,
    disarmed until every player's first game past the quiet ones, then armed by signal;
  - the content server and the game server (relaying the chain through its proxy, games of
    --game-length-ms);
  - the players (--players, default 1; --games is their total): each its own e-mail
    address, data folder, asset root and settings, wallet (the first player the test
    phrase's first account, each further one a phrase of its own, funded from it) and
    receiver of its sends, its own fault proxy before the game server (player k's schedule
    from the seed S + 2k, quiet for its first --quiet-games games) and its own script, its
    rounds placed apart from the others' (make_script.py);
  - each client's first run, side by side: an e-mail sign-up from the title to home; the
    data folder is then seeded with the player's wallet;
  - the clients' second runs at once on their soak scripts, the output stamped with the
    wall time, the resident size and CPU time read after every game (and the heap's live
    and held bytes, from the client's last line of them); --client-wrapper runs each under
    a profiler (for example "heaptrack -o FILE"), the samples still read from the client;
  - each process stopped by its pid, the server's report and the chain's balances read,
    and check.py run over the run folder, which writes figures.json there.
With one player its files are in the run folder; with more, each player's are in its
folder player-K there (run.json, client.log, samples.jsonl, figures.json, ...), beside the
run's shared ones (the report, the proxies' logs). Exit 0 when every end check passes.
"""
import argparse
import base64
import hashlib
import hmac
import json
import os
import shlex
import signal
import struct
import subprocess
import sys
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import make_script  # noqa: E402

# The test phrase's accounts: 0 is the player's wallet (it holds the test token), 1 the
# receiver of the sends.
CHAIN_PHRASE = "test test test test test test test test test test test junk"
OTP_SECRET = "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP"
PASSCODE = "246813"
MAIL_ADDRESS = "soak@example.test"


def totp(secret, at):
    key = base64.b32decode(secret)
    digest = hmac.new(key, struct.pack(">Q", int(at) // 30), hashlib.sha1).digest()
    offset = digest[-1] & 0x0F
    code = (struct.unpack(">I", digest[offset:offset + 4])[0] & 0x7FFFFFFF) % 1000000
    return "%06d" % code


def write_codes(path, secret, start, seconds):
    """The codes file of the input script's type-code: the first step's time, then each
    30-second step's code a line."""
    start = start - start % 30
    with open(path, "w") as out:
        out.write("%d\n" % start)
        for step in range(seconds // 30 + 2):
            out.write(totp(secret, start + 30 * step) + "\n")


class Peer:
    """A started process whose output lines are read by a thread; `first` is its first line."""

    def __init__(self, name, args, log_path, stdin=None, stamp=False, on_line=None):
        self.name = name
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=stdin,
                                     text=True, bufsize=1, errors="replace")
        self.lines = []
        self.first = None
        self.cond = threading.Condition()
        self.stamp = stamp
        self.on_line = on_line
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.proc.stdout:
            line = line.rstrip("\n")
            now = time.time()
            self.log.write(("%.3f %s\n" % (now, line)) if self.stamp else line + "\n")
            self.log.flush()
            if self.on_line:
                self.on_line(now, line)
            with self.cond:
                if self.first is None:
                    self.first = line
                self.lines.append(line)
                self.cond.notify_all()
        with self.cond:
            self.cond.notify_all()

    def wait_first(self, timeout):
        with self.cond:
            self.cond.wait_for(lambda: self.first is not None or self.proc.poll() is not None, timeout)
            return self.first

    def wait_line(self, predicate, timeout, start=0):
        with self.cond:
            found = []

            def seen():
                found[:] = [l for l in self.lines[start:] if predicate(l)]
                return bool(found) or self.proc.poll() is not None

            self.cond.wait_for(seen, timeout)
            return found[0] if found else None

    def stop(self, sig=signal.SIGTERM, timeout=60):
        if self.proc.poll() is None:
            self.proc.send_signal(sig)
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.thread.join(timeout=10)
        self.log.close()
        return self.proc.returncode


def listening_url(peer, timeout=60):
    line = peer.wait_first(timeout)
    if not line or not line.startswith("listening on "):
        raise RuntimeError("%s did not start: %r" % (peer.name, line))
    return line[len("listening on "):].rstrip("/")


class Chain:
    """chain-peer.mjs: its description line, then one JSON request and reply a line."""

    def __init__(self, source, contracts, log_path):
        self.proc = subprocess.Popen(["node", os.path.join(source, "tests/peers/chain/chain-peer.mjs"), contracts,
                                      "swaps"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=open(log_path, "w"), text=True, bufsize=1)
        line = self.proc.stdout.readline()
        if not line.startswith("{"):
            raise RuntimeError("the local chain did not start: %r" % line)
        self.info = json.loads(line)
        self.lock = threading.Lock()

    def request(self, **request):
        with self.lock:
            self.proc.stdin.write(json.dumps(request) + "\n")
            self.proc.stdin.flush()
            reply = json.loads(self.proc.stdout.readline())
        if "error" in reply:
            raise RuntimeError("the chain refused %s: %s" % (request, reply["error"]))
        return reply

    def token_balance(self, token, address):
        return int(self.request(op="call", to=token, signature="balanceOf(address) returns (uint256)",
                                args=[address])["result"][0])

    def native(self, address):
        """The address's native balance in wei and its transaction count."""
        reply = self.request(op="balance", address=address)
        return int(reply["balance"]), int(reply["nonce"])

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def game_contracts(chain, path):
    """The game's contracts on the started chain, as the game server's --contracts reads them
    (UT is the chain's test token)."""
    game = chain.info["game"]
    kinds = [("GT", game["token"], game["tokenAbi"]), ("UT", chain.info["token"], ""),
             ("NT", game["native"], game["nativeAbi"])]
    kinds += [(kind, game["nft"], game["nftAbi"]) for kind in ("TACKLE", "TACKLE_BOX", "ITEM")]
    # the payment contract of the shop's on-chain items
    kinds += [("SHOP_SERVICE", game["pay"], game["payAbi"])]
    with open(path, "w") as out:
        json.dump([{"kind": k, "address": a, "abiJson": abi} for k, a, abi in kinds], out)


def add_swap_pool(chain):
    """The swaps of the wallet's round (UT for the native coin and back) need a priced pool
    of the two: a V3 pool at 0.3 %, 1 ETH for 2,000 UT, from the deployer (account 0,
    the wallet), before the run's state is read."""
    chain.request(op="nativePool", token=chain.info["token"], tokenAmount=str(40_000 * 10 ** 6),
                  nativeAmount=str(20 * 10 ** 18), fee=3000)


def add_swap_settings(assets, chain):
    """The development chain's entry in the client's boot scene (in the run's copy of the
    assets) with the local chain's swap contracts and the UT/NT pair."""
    boot = os.path.join(assets, "Game", "Boot.scene")
    with open(boot) as f:
        scene = json.load(f)
    swaps = chain.info["swaps"]

    def entries(node):
        for component in node.get("components", []):
            if component.get("$type") == "EvmChainController":
                yield from component["chainControllerSettings"]["chainSettingsList"]
        for child in node.get("children", []):
            yield from entries(child)

    for entry in (e for root in scene.get("roots", []) for e in entries(root)):
        if entry.get("chainId") == str(chain.info["chainId"]):
            entry.update(uniSwapV2RouterAddress=swaps["v2Router"], uniSwapV3RouterAddress=swaps["v3Router"],
                         uniSwapV3QuoterAddress=swaps["quoter"], uniSwapV3FactoryAddress=swaps["v3Factory"],
                         wEthAddress=swaps["weth"],
                         swappableTokenList=[{"tokenNameA": "UT", "tokenNameAComment": "", "tokenNameB": "NT",
                                              "tokenNameBComment": ""}])
    with open(boot, "w") as out:
        json.dump(scene, out, indent=1)


def start_market_site(program, work):
    """The local market site (HTTPS with a certificate of its own, which the client trusts;
    it checks the web views' basic-auth header, whose credentials the settings file gets):
    the started peer, its address, its certificate file and the credentials."""
    user, password = "soak-market", os.urandom(12).hex()
    auth = os.path.join(work, "market-site-auth")
    with open(os.open(auth, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as out:
        out.write("%s:%s\n" % (user, password))
    certificate = os.path.join(work, "market-site.pem")
    site = Peer("the market site", [program, "--certificate", certificate, "--basic-auth", auth],
                os.path.join(work, "market-site.log"))
    try:
        url = listening_url(site)
    except RuntimeError:
        site.stop()
        raise
    finally:
        # read at its start, never needed again
        os.unlink(auth)
    return site, url, certificate, {"webViewUser": user, "webViewPassword": password}


def config_name(key):
    """The config's name of a key (the client's Kiv.H): FNV-1 64 over its UTF-16LE units,
    as a signed number."""
    h = 0xcbf29ce484222325
    for byte in key.encode("utf-16-le"):
        h = ((h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF) ^ byte
    return h - (1 << 64) if h >= 1 << 63 else h


def with_config_values(config_text, values):
    """The development config with `values` (key: text) set, each in place of the key's
    entry or added."""
    config = json.loads(config_text)
    names = {config_name(key): str(value) for key, value in values.items()}
    entries = [e for e in config["all"] if e["name"] not in names]
    config["all"] = entries + [{"name": name, "value": value} for name, value in names.items()]
    return json.dumps(config, indent=1)


def write_client_files(source, work, server_url, content_url, market_url="", web_credentials=None,
                       config_values=None):
    """The asset root (the sources' assets with a config asset of the servers' addresses and
    `config_values`, encrypted with the run's own settings) and the settings file."""
    assets = os.path.join(work, "assets")
    subprocess.run(["rm", "-rf", assets], check=True)
    subprocess.run(["cp", "-r", os.path.join(source, "assets"), assets], check=True)
    config_asset = os.path.join(assets, "Config", "Config.bytes")
    if os.path.exists(config_asset):
        os.unlink(config_asset)
    key, iv = os.urandom(16).hex(), os.urandom(8).hex()
    settings = os.path.join(work, "settings.json")
    with open(os.open(settings, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as out:
        json.dump({"aesKey": key, "configIv": iv, "dataApiIv": os.urandom(8).hex(),
                   "credentialIv": os.urandom(8).hex(), **(web_credentials or {})}, out)
    with open(os.path.join(source, "assets/Config/DevelopConfig.json")) as f:
        plain_text = f.read().replace("@GAME_SERVER_URL@", server_url).replace("@ASSET_SERVER_URL@", content_url)
        plain_text = plain_text.replace("@MARKET_SERVER_URL@", market_url)
    if config_values:
        plain_text = with_config_values(plain_text, config_values)
    plain = os.path.join(work, "config.json")
    with open(os.open(plain, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as out:
        out.write(plain_text)
    # The key goes through a pipe, never on a command line.
    subprocess.run(["bash", os.path.join(source, "scripts/encrypt_config.sh"), iv, plain, config_asset],
                   input=key, text=True, check=True)
    os.unlink(plain)
    return assets, settings


def player_games(args):
    """Each player's games: the run's total shared out, the first players taking one more
    where it does not divide."""
    return [args.games // args.players + (1 if k < args.games % args.players else 0) for k in range(args.players)]


def round_offset(args, k):
    """Where player k's rounds fall: after each game n with (n + offset) a multiple of
    --round-every, the players' offsets spread over it so that their rounds (the chain's
    busiest part) come at different times."""
    return k * args.round_every // args.players if args.round_every > 0 else 0


def rounds_walked(args):
    """How many rounds of pages a player's script walks, at most."""
    if args.round_every <= 0:
        return 0
    rounds = max((games + round_offset(args, k)) // args.round_every for k, games in enumerate(player_games(args)))
    return rounds if args.rounds is None else min(rounds, args.rounds)


class Player:
    """One client of the run: its folder (the run's own with one player, player-K in it with
    more), e-mail, games, fault seed, round offset, wallet phrase, sender and receiver; then
    its asset root and settings, data folder, script, sampler and client."""

    def __init__(self, k, folder, email, games, seed, offset):
        self.index, self.folder, self.email = k, folder, email
        self.games, self.seed, self.round_offset = games, seed, offset
        self.data = os.path.join(folder, "data")
        self.phrase = self.address = self.receiver = None
        self.assets = self.settings = None
        self.run = {}
        self.script = self.sampler = self.client = None


# What each further player's wallet gets from the deployer (account 0, the first player's
# wallet), as the first one holds from the chain's start: the native coin, UT and GT.
PLAYER_FUNDS_WEI = 100 * 10 ** 18
PLAYER_FUNDS_UT = 10_000 * 10 ** 6
PLAYER_FUNDS_GT = 100 * 10 ** 18


def make_players(args, work, chain):
    """The run's players. The first is the one of a run of one player: the run's seed, the
    test phrase's first account its wallet and the second its receiver (and with one player,
    its files in the run's folder). Each further player k has its folder player-K, an e-mail
    address of its own, the seed S + 2k for its fault proxy (the chain's proxy takes S + 1),
    a phrase of its own made from the run's seed and k (the client's wallet is the first
    account of its phrase), funded from the deployer, and the test phrase's account k + 2 as
    its receiver (account 2 is the game server's)."""
    players = []
    for k, games in enumerate(player_games(args)):
        folder = work if args.players == 1 else os.path.join(work, "player-%d" % (k + 1))
        os.makedirs(folder, exist_ok=True)
        player = Player(k, folder, MAIL_ADDRESS if k == 0 else "soak%d@example.test" % (k + 1), games,
                        args.seed + 2 * k, round_offset(args, k))
        if k == 0:
            player.phrase = CHAIN_PHRASE
            player.address, player.receiver = chain.info["accounts"][0], chain.info["accounts"][1]
        else:
            entropy = hashlib.sha256(b"soak %d player %d" % (args.seed, k)).hexdigest()[:32]
            player.phrase = chain.request(op="phrase", entropy="0x" + entropy)["phrase"]
            player.address = chain.request(op="wallet", phrase=player.phrase)["address"]
            player.receiver = chain.request(op="wallet", phrase=CHAIN_PHRASE, index=k + 2)["address"]
            chain.request(op="fund", to=player.address, native=str(PLAYER_FUNDS_WEI),
                          tokens=[{"token": chain.info["token"], "amount": str(PLAYER_FUNDS_UT)},
                                  {"token": chain.info["game"]["token"], "amount": str(PLAYER_FUNDS_GT)}])
        players.append(player)
    return players


def seed_wallet(walletseed, player):
    """The player's data folder seeded with its wallet: the phrase and the pass code (given to
    the tool in files, removed at once)."""
    phrase_file, passcode_file = os.path.join(player.folder, "phrase.txt"), os.path.join(player.folder, "passcode.txt")
    for path, text in ((phrase_file, player.phrase), (passcode_file, PASSCODE)):
        with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as out:
            out.write(text)
    try:
        seeded = subprocess.run([walletseed, "--data-dir", player.data, "--settings", player.settings, "--assets",
                                 player.assets, "seed", "--phrase-file", phrase_file, "--passcode-file", passcode_file],
                                capture_output=True, text=True)
    finally:
        os.unlink(phrase_file)
        os.unlink(passcode_file)
    if seeded.returncode != 0:
        raise RuntimeError("the wallet was not seeded: " + seeded.stdout + seeded.stderr)


class Sampler:
    """Reads the client's resident size (and its anonymous and file-backed parts: the
    heap's pages, and the program's and libraries' pages read in from their files) and CPU
    time after every game (home again after a game page), from /proc while it runs."""

    def __init__(self, path):
        self.out = open(path, "w")
        self.pid = None
        self.games = 0
        self.in_game = False
        self.ticks = os.sysconf("SC_CLK_TCK")
        self.heap = {}  # the client's last heap figures (its "heap live ..." line)

    def read(self):
        sizes = {}
        try:
            with open("/proc/%d/status" % self.pid) as f:
                for line in f:
                    name = line.split(":", 1)[0]
                    if name in ("VmRSS", "RssAnon", "RssFile"):
                        sizes[name] = int(line.split()[1])
            with open("/proc/%d/stat" % self.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            cpu = (int(fields[11]) + int(fields[12])) / self.ticks
        except (OSError, ValueError, IndexError):
            return None
        return sizes, cpu

    def on_line(self, now, line):
        if self.pid is None:
            return
        if line.startswith("[log] heap live "):
            self.heap = heap_figures(line)
        elif line.startswith("[log] page InGame started"):
            self.in_game = True
        elif line.startswith("[log] page Home started") and self.in_game:
            self.in_game = False
            self.games += 1
            sample = self.read()
            if sample:
                sizes, cpu = sample
                self.out.write(json.dumps({"game": self.games, "at": now, "rssKiB": sizes.get("VmRSS"),
                                           "anonKiB": sizes.get("RssAnon"), "fileKiB": sizes.get("RssFile"),
                                           "cpuS": cpu, **self.heap}) + "\n")
                self.out.flush()


def heap_figures(line):
    """The figures of the client's line "heap live L kB, held H kB, free F kB, top T kB,
    arenas N at frame X" as the samples keep them."""
    words = line.replace(",", "").split()
    names = {"live": "heapLiveKiB", "held": "heapHeldKiB", "free": "heapFreeKiB", "top": "heapTopKiB",
             "arenas": "arenas"}
    figures = {}
    for at, word in enumerate(words[:-1]):
        if word in names and words[at + 1].isdigit():
            figures[names[word]] = int(words[at + 1])
    return figures


def program_pid(proc, program, timeout=30):
    """The pid of `program` run by `proc` (itself, or a process under it when it is a
    wrapper such as a profiler's script); proc's own pid when none is found in time."""
    program = os.path.realpath(program)
    deadline = time.time() + timeout
    while time.time() < deadline and proc.poll() is None:
        pending = [proc.pid]
        while pending:
            pid = pending.pop()
            try:
                if os.path.realpath("/proc/%d/exe" % pid) == program:
                    return pid
                with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                    pending += [int(child) for child in f.read().split()]
            except (OSError, ValueError):
                continue
        time.sleep(0.1)
    return proc.pid


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--games", type=int, default=1000, help="the games played, all players together")
    parser.add_argument("--players", type=int, default=1,
                        help="clients playing at once, each its own player, data folder, wallet and script")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--round-every", type=int, default=50)
    parser.add_argument("--rounds", type=int, default=None, help="at most this many rounds of pages")
    parser.add_argument("--quiet-games", type=int, default=20)
    parser.add_argument("--rate", type=float, default=0.02)
    # The short soak's: fewer silences than the other kinds (each costs a request's time-out
    # or, at the chain, the relay's), held replies and silences cut short to match its
    # shorter time-out, and a round of a few blocks.
    parser.add_argument("--rate-silence", type=float, default=None, help="the silences' share (default --rate)")
    parser.add_argument("--hold-ms", type=int, default=2000, help="how long a held reply is held")
    parser.add_argument("--silence-limit-ms", type=int, default=None,
                        help="the longest a silence lasts before the proxy resets it")
    parser.add_argument("--round-blocks", default=None,
                        help="the round's blocks, by name, comma-separated (default every block)")
    parser.add_argument("--game-length-ms", type=int, default=2000)
    parser.add_argument("--no-memory-bound", action="store_true")
    parser.add_argument("--hang-margin-s", type=float, default=60.0,
                        help="a game goes home to home within its length and this (fault waits included)")
    # The game server's requests: how long the client waits for a reply (a silence costs
    # that much, each retry's wait one more time it) and the pause before a retry; the
    # client's own defaults, 10 s and 3 s, are a phone's on a mobile network, whose faults
    # last a while, where the proxy's fail one request at a time. The wait must stay above a
    # held reply (--hold-ms) plus the slowest reply (reply-times.log; under the sanitizers
    # the tackle list of the 300 seeded tackles, 0.7 s to 1.5 s on a busy machine) with half
    # a second to spare, so that a held reply is never taken for a silence: the short soak
    # holds replies 1 s and waits 3 s.
    parser.add_argument("--request-timeout-s", type=int, default=5)
    parser.add_argument("--retry-interval-s", type=int, default=0)
    parser.add_argument("--client-wrapper", default="",
                        help="a command each soak client runs under (split as a shell would), e.g. a heap profiler")
    args = parser.parse_args()
    if not 1 <= args.players <= args.games:
        parser.error("--players takes 1 up to the number of games")

    source, build, work = (os.path.abspath(p) for p in (args.source, args.build, args.work))
    subprocess.run(["rm", "-rf", work], check=True)
    os.makedirs(work)
    programs = {
        "client": os.path.join(build, "apps/client/nerolu-client"),
        "gameserver": os.path.join(build, "tests/peers/gameserver/server/nerolu-gameserver"),
        "contentserver": os.path.join(build, "tests/peers/gameserver/server/nerolu-contentserver"),
        "faultproxy": os.path.join(build, "tests/peers/faultproxy/server/nerolu-faultproxy"),
        "walletseed": os.path.join(build, "apps/walletseed/nerolu-walletseed"),
        "marketsite": os.path.join(build, "tests/peers/gameserver/server/nerolu-marketsite"),
    }
    for name, path in programs.items():
        if not os.access(path, os.X_OK):
            sys.exit("soak: no %s at %s" % (name, path))
    contracts = os.path.join(build, "tests/peers/chain/contracts.json")
    if not os.path.isfile(contracts):
        sys.exit("soak: no compiled test contracts at %s" % contracts)

    # A stop of the soak stops what it started (the finally below), the clients too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(128 + signal.SIGINT))
    run = {"games": args.games, "seed": args.seed, "roundEvery": args.round_every, "quietGames": args.quiet_games,
           "rate": args.rate, "gameLengthMs": args.game_length_ms, "memoryBound": not args.no_memory_bound, "hangMarginS": args.hang_margin_s,
           "requestTimeoutS": args.request_timeout_s, "retryIntervalS": args.retry_interval_s}
    peers, clients, players = [], [], []
    chain = None
    started = time.time()
    try:
        chain = Chain(source, contracts, os.path.join(work, "chain.log"))
        chain_url = chain.info["url"]
        rate_args = ["--rate", str(args.rate), "--hold-ms", str(args.hold_ms)]
        if args.rate_silence is not None:
            rate_args += ["--rate-silence", str(args.rate_silence)]
        if args.silence_limit_ms is not None:
            rate_args += ["--silence-limit-ms", str(args.silence_limit_ms)]
        chain_proxy = Peer("the chain's fault proxy",
                           [programs["faultproxy"], "--upstream", chain_url, "--seed", str(args.seed + 1), *rate_args,
                            "--disarmed", "--log", os.path.join(work, "chain-proxy-faults.log")],
                           os.path.join(work, "chain-proxy.log"))
        peers.append(chain_proxy)
        chain_proxy_url = listening_url(chain_proxy)
        content = Peer("the content server",
                       [programs["contentserver"], "--root", os.path.join(source, "tests/peers/gameserver/server/content"),
                        "--any-picture", os.path.join(source, "assets/Game/Deck/home_bg_common.png")],
                       os.path.join(work, "contentserver.log"))
        peers.append(content)
        content_url = listening_url(content)
        market, market_url, market_certificate, web_credentials = start_market_site(programs["marketsite"], work)
        peers.append(market)
        game_contracts(chain, os.path.join(work, "contracts.json"))
        hits = os.path.join(work, "hits.json")
        with open(hits, "w") as out:
            json.dump([{"afterMs": 0, "durationMs": args.game_length_ms, "position": 1, "zavoType": "S",
                        "weight": "1.5", "yield": "3"}], out)
        report = os.path.join(work, "report.json")
        mail_log = os.path.join(work, "mail.log")
        # the time of every reply (bench/soak_figures.py): a held reply plus the slowest
        # answer must stay under the request timeout
        reply_times = os.path.join(work, "reply-times.log")
        server = Peer("the game server",
                      [programs["gameserver"], "--starter-deck", "--picture-base", content_url + "/",
                       "--rpc-relay", str(chain.info["chainId"]), chain_proxy_url,
                       "--game-length-ms", str(args.game_length_ms), "--hits", hits, "--report", report,
                       # a game spends a point of the 20; one back every 5 s keeps a game
                       # of 10 s or more from running out
                       "--energy-refill-ms", "5000",
                       "--mail-log", mail_log, "--reply-times", reply_times, "--features", "wallet,wallet_swap,in_app_market", "--otp-secret",
                       OTP_SECRET,
                       "--contracts", os.path.join(work, "contracts.json"), "--inventory", "300",
                       # any seeded tackle may mint (level 5 and up, none listed): the round's
                       # mint takes one never minted from
                       "--inventory-level", "5", "--inventory-unlisted",
                       # GT: 4, and the withdrawal fee (1 GT) of each round, whose deposit
                       # brings back only 0.25
                       "--start-balance", str(4 + rounds_walked(args)), "0", "10",
                       # the shop's on-chain item, paid from the wallet in each round
                       "--on-chain-shop-item", "0.015",
                       "--social", os.path.join(source, "tests/apps/client/rankings_social.json")],
                      os.path.join(work, "gameserver.log"))
        peers.append(server)
        server_url = listening_url(server)
        add_swap_pool(chain)
        codes = os.path.join(work, "codes.txt")
        write_codes(codes, OTP_SECRET, int(time.time()), 60 * args.games + 3600)
        players = make_players(args, work, chain)
        if len(players) > 1:
            run["players"] = [{"folder": os.path.relpath(p.folder, work), "email": p.email, "games": p.games,
                               "seed": p.seed} for p in players]
        # Each player's fault proxy before the game server, on a schedule of its own seed
        # (the first player's is the run's), quiet for its own first games; its asset root,
        # whose config names that proxy, and its settings.
        for player in players:
            game_proxy = Peer("the game server's fault proxy",
                              [programs["faultproxy"], "--upstream", server_url, "--seed", str(player.seed), *rate_args,
                               "--quiet-games", str(args.quiet_games),
                               "--log", os.path.join(player.folder, "game-proxy-faults.log")],
                              os.path.join(player.folder, "game-proxy.log"))
            peers.append(game_proxy)
            player.assets, player.settings = write_client_files(
                source, player.folder, listening_url(game_proxy), content_url + "/", market_url, web_credentials,
                {"GraphQL.TimeOutSec": args.request_timeout_s, "GraphQL.RetryIntervalSec": args.retry_interval_s})
            add_swap_settings(player.assets, chain)

        def client_base(player):
            return [programs["client"], "--asset-root", player.assets, "--data-dir", player.data, "--settings",
                    player.settings, "--trust-certificates", market_certificate]

        # The first runs, side by side: a real sign-up by e-mail to home, one a player.
        sign_ups = []
        for player in players:
            sign_up = os.path.join(player.folder, "sign_up.script")
            with open(sign_up, "w") as out:
                out.write(make_script.sign_up_script(mail_log, player.email, codes))
            first = Peer("the client's sign-up", [*client_base(player), "--input-script", sign_up, "--frames", "20000"],
                         os.path.join(player.folder, "client-sign-up.log"), stamp=True)
            clients.append(first)
            sign_ups.append(first)
        for player, first in zip(players, sign_ups):
            first.proc.wait(timeout=600)
            if first.stop() != 0:
                raise RuntimeError("the sign-up run failed; see %s" % os.path.join(player.folder, "client-sign-up.log"))
        for player in players:
            seed_wallet(programs["walletseed"], player)

        # The soak itself: every player's client at once.
        for player in players:
            script, expected_pages = make_script.soak_script(
                player.games, args.round_every, codes=codes, receiver=player.receiver, rounds=args.rounds,
                only=args.round_blocks.split(",") if args.round_blocks else None, offset=player.round_offset)
            player.script = os.path.join(player.folder, "soak.script")
            with open(player.script, "w") as out:
                out.write(script)
            with open(os.path.join(player.folder, "expected-pages.json"), "w") as out:
                json.dump(expected_pages, out)
            player.run.update(run, games=player.games, email=player.email, seed=player.seed,
                              roundOffset=player.round_offset)
            player.run.pop("players", None)
            player.run["chainBefore"] = chain_state(chain, player.address, player.receiver)
        armer = threading.Thread(target=arm_chain_proxy, args=([p.folder for p in players], chain_proxy,
                                                               args.quiet_games), daemon=True)
        frames = str(2_000_000_000)
        for player in players:
            player.sampler = Sampler(os.path.join(player.folder, "samples.jsonl"))
            player.client = Peer("the client", [*shlex.split(args.client_wrapper), *client_base(player),
                                                "--input-script", player.script, "--frames", frames, "--log-rss", "1"],
                                 os.path.join(player.folder, "client.log"), stamp=True, on_line=player.sampler.on_line)
            clients.append(player.client)
            player.sampler.pid = (program_pid(player.client.proc, programs["client"]) if args.client_wrapper
                                  else player.client.proc.pid)
            player.run["clientPid"] = player.sampler.pid
        armer.start()
        for player in players:
            player.client.proc.wait()
            player.run["clientExit"] = player.client.stop()
        for player in players:
            player.run["chainAfter"] = chain_state(chain, player.address, player.receiver)
            read_wallet_history(chain, programs["walletseed"], player)
            player.sampler.out.close()
    finally:
        # Every process this run started, by its pid: the game server writes its report on
        # SIGTERM, the proxies their totals.
        for client in clients:
            if client.proc.poll() is None:
                client.stop()
        for peer in reversed(peers):
            peer.stop()
        if chain:
            chain.stop()
    run["durationS"] = time.time() - started
    for player in players:
        if player.folder != work:
            player.run["durationS"] = run["durationS"]
            with open(os.path.join(player.folder, "run.json"), "w") as out:
                json.dump(player.run, out, indent=2)
        else:
            run.update(player.run)
    with open(os.path.join(work, "run.json"), "w") as out:
        json.dump(run, out, indent=2)
    return subprocess.run([sys.executable, os.path.join(here, "check.py"), work]).returncode


def arm_chain_proxy(folders, chain_proxy, quiet_games):
    """The chain's proxy sees no games: it is armed once each game proxy has counted its
    quiet ones (each player's client log shows the game page that often)."""
    while chain_proxy.proc.poll() is None:
        games = []
        for folder in folders:
            try:
                with open(os.path.join(folder, "client.log")) as f:
                    games.append(sum(1 for line in f if " [log] page InGame started" in line))
            except OSError:
                games.append(0)
        if min(games) > quiet_games:
            chain_proxy.proc.send_signal(signal.SIGUSR1)
            return
        time.sleep(1)


def read_wallet_history(chain, walletseed, player):
    """The end check's view of the player's wallet history: the client's history file as the
    seeding tool reads it (wallet-history.json), and every transaction the wallet sent
    during the run with its receipt, as the chain has them (walletSent in run.json)."""
    run = player.run
    out = os.path.join(player.folder, "wallet-history.json")
    read = subprocess.run([walletseed, "--data-dir", player.data, "--settings", player.settings, "--assets", player.assets,
                           "read-history", "--out", out], capture_output=True, text=True)
    if read.returncode != 0:
        run["walletHistoryError"] = (read.stdout + read.stderr).strip()
    wallet = player.address
    try:
        run["walletSent"] = chain.request(op="sent", address=wallet,
                                          fromNonce=run["chainBefore"]["wallet"]["nonce"])["transactions"]
    except (RuntimeError, KeyError, ValueError) as e:
        run["walletSent"] = []
        run["walletHistoryError"] = "the chain's transactions were not read: %s" % e
    run["tokens"] = {"UT": chain.info["token"], "GT": chain.info["game"]["token"]}
    run["payContract"] = chain.info["game"]["pay"]


def chain_state(chain, wallet, receiver):
    info = chain.info
    tokens = {"UT": info["token"], "GT": info["game"]["token"]}
    state = {}
    for name, address in (("wallet", wallet), ("receiver", receiver)):
        wei, nonce = chain.native(address)
        state[name] = {"address": address, "native": str(wei), "nonce": nonce}
        for token, contract in tokens.items():
            state[name][token] = str(chain.token_balance(contract, address))
    return state


if __name__ == "__main__":
    sys.exit(main())
