#!/usr/bin/env python3
"""scripts/run.sh passes SIGINT and SIGTERM sent to it on to the client, both local
servers and the local market site, and ends once they have.

  run_script_test.py SOURCE_DIR WORK_DIR CLIENT GAMESERVER CONTENTSERVER MARKETSITE

Each case lays out a copy of the run script's tree under WORK_DIR/<signal>: the script
itself, its config encryption, the assets and the content folder, with the built
client and servers where the release build would put them and a no-op in place of the
machine set-up and of cmake (on PATH). It starts the script as a user does, waits for
the client's "client started" line, sends the signal to the script's process alone
(not to its group) and checks that the script exits with 128 + the signal's number and
that the client (which logs how it stopped) and both servers are gone.

Another case plays one game through the script with an input script and the game
server's options from NEROLU_SERVER_ARGS: the script exits 0 at the script's end and the
server's report shows the game.

A third runs the script on two data folders in turn: each folder's config asset lies in
the folder, under that folder's key, with its settings and secure-storage key beside it
(owner-only), nothing is written into the sources, and the AES key is never on a command
line (a stand-in python3 on PATH records the command lines it is given).

The last ones run the script as a newcomer does, with its default input script on a new
data folder and the local chain (tests/peers/chain, its compiled test contracts
CONTRACTS): "--until-page Title" ends the run with exit 0 though the default script is
still playing, naming it in a log line; a plain run skips the title's road at once on the
home page and walks on to the rankings, and SIGTERM then stops every program, each peer
once and quietly, so that the output ends with the client's own last lines; a second run
on that folder (its player unknown to the new game server) takes the title's road after
the refusal and walks on as well, stopped by SIGINT to its process group (Ctrl-C).
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import stat
import struct
import threading
import unittest

SOURCE, WORK, CLIENT, GAMESERVER, CONTENTSERVER, MARKETSITE, CONTRACTS = sys.argv[1:8]
# Every wait ends by itself.
TIMEOUT = 30


def children(pid):
    """The pids and program names of the processes whose parent is `pid`."""
    found = {}
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open(f'/proc/{entry}/stat', encoding='utf-8', errors='replace') as f:
                stat = f.read()
            with open(f'/proc/{entry}/cmdline', 'rb') as f:
                argv = [os.path.basename(a.decode(errors='replace')) for a in f.read().split(b'\0')[:2]]
        except OSError:
            continue
        ppid = int(stat.rsplit(')', 1)[1].split()[1])
        if ppid == pid:
            # The program's name (after its interpreter's, for a script).
            found[int(entry)] = next((a for a in argv if a.startswith('nerolu-')), argv[0])
    return found


def alive(pid):
    try:
        with open(f'/proc/{pid}/stat', encoding='utf-8') as f:
            return f.read().rsplit(')', 1)[1].split()[0] != 'Z'
    except OSError:
        return False


def lay_out(tree, chain=False):
    """The run script's tree with the built programs and stand-ins for set-up and cmake;
    with `chain`, the local chain's folder (its packages installed) and its contracts where
    the release build puts them."""
    shutil.rmtree(tree, ignore_errors=True)
    os.makedirs(os.path.join(tree, 'scripts'))
    for name in ('run.sh', 'encrypt_config.sh', 'guest_start.script'):
        shutil.copy(os.path.join(SOURCE, 'scripts', name), os.path.join(tree, 'scripts', name))
    with open(os.path.join(tree, 'scripts', 'setup.sh'), 'w', encoding='utf-8') as f:
        f.write('# the machine is set up\n')
    shutil.copytree(os.path.join(SOURCE, 'assets'), os.path.join(tree, 'assets'))
    content = 'tests/peers/gameserver/server/content'
    shutil.copytree(os.path.join(SOURCE, content), os.path.join(tree, content))
    for program, where in ((CLIENT, 'build/release/apps/client'),
                           (GAMESERVER, 'build/release/tests/peers/gameserver/server'),
                           (CONTENTSERVER, 'build/release/tests/peers/gameserver/server'),
                           (MARKETSITE, 'build/release/tests/peers/gameserver/server')):
        os.makedirs(os.path.join(tree, where), exist_ok=True)
        os.symlink(os.path.abspath(program), os.path.join(tree, where, os.path.basename(program)))
    if chain:
        os.symlink(os.path.join(SOURCE, 'tests/peers/chain'), os.path.join(tree, 'tests/peers/chain'))
        os.makedirs(os.path.join(tree, 'build/release/tests/peers/chain'))
        os.symlink(os.path.abspath(CONTRACTS), os.path.join(tree, 'build/release/tests/peers/chain/contracts.json'))
    bin_dir = os.path.join(tree, 'bin')
    os.makedirs(bin_dir)
    with open(os.path.join(bin_dir, 'cmake'), 'w', encoding='utf-8') as f:
        f.write('#!/bin/sh\nexit 0\n')
    os.chmod(os.path.join(bin_dir, 'cmake'), 0o755)
    return bin_dir


class RunScriptSignalTest(unittest.TestCase):
    def test_a_signal_to_the_script_stops_the_client_and_both_servers(self):
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                self.check_signal(sig)

    def check_signal(self, sig):
        tree = os.path.join(WORK, sig.name)
        bin_dir = lay_out(tree)
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ['PATH'],
                   NEROLU_DATA_DIR=os.path.join(tree, 'data'))
        script = subprocess.Popen(
            ['bash', os.path.join(tree, 'scripts', 'run.sh'), '--asset-root', os.path.join(tree, 'assets')],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
            text=True, start_new_session=True)
        output = []
        try:
            for line in script.stdout:
                output.append(line)
                if line.startswith('[log] client started'):
                    break
            else:
                self.fail('the client did not start:\n' + ''.join(output))
            programs = children(script.pid)
            self.assertEqual(sorted(programs.values()),
                             ['nerolu-client', 'nerolu-contentserver', 'nerolu-gameserver', 'nerolu-marketsite'],
                             ''.join(output))
            os.kill(script.pid, sig)
            rest, _ = script.communicate(timeout=TIMEOUT)
            output.append(rest)
        except subprocess.TimeoutExpired:
            os.killpg(script.pid, signal.SIGKILL)
            script.communicate()
            self.fail(f'the script did not end within {TIMEOUT} s of {sig.name}:\n' + ''.join(output))
        finally:
            if script.poll() is None:
                os.killpg(script.pid, signal.SIGKILL)
                script.communicate()
        text = ''.join(output)
        self.assertEqual(script.returncode, 128 + sig.value, text)
        self.assertRegex(text, r'\[log\] client stopped after [0-9]+ frames')
        for pid, name in programs.items():
            self.assertFalse(alive(pid), f'{name} ({pid}) still runs after {sig.name}')


class RunScriptPlayTest(unittest.TestCase):
    def test_an_input_script_plays_a_game_against_the_servers_options(self):
        tree = os.path.join(WORK, 'play')
        bin_dir = lay_out(tree)
        report = os.path.join(tree, 'report.json')
        here = os.path.dirname(os.path.abspath(__file__))
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ['PATH'],
                   NEROLU_DATA_DIR=os.path.join(tree, 'data'),
                   NEROLU_SERVER_ARGS=f"--game-length-ms 3000 --hits {os.path.join(here, 'one_game_hits.json')} "
                                      f"--report {report}")
        try:
            run = subprocess.run(
                ['bash', os.path.join(tree, 'scripts', 'run.sh'), '--asset-root', os.path.join(tree, 'assets'),
                 '--input-script', os.path.join(here, 'one_game.script'), '--frames', '9000'],
                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True,
                timeout=4 * TIMEOUT)
        except subprocess.TimeoutExpired as e:
            self.fail(f'the script did not end within {4 * TIMEOUT} s:\n{e.output}')
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertRegex(run.stdout, r'\[log\] input script done at frame [0-9]+')
        with open(report, encoding='utf-8') as f:
            players = json.load(f)['players']
        self.assertEqual(len(players), 1, players)
        self.assertEqual(len(players[0]['finishedGames']), 1, players)

    def test_the_market_opens_on_the_local_market_site(self):
        tree = os.path.join(WORK, 'market')
        bin_dir = lay_out(tree)
        here = os.path.dirname(os.path.abspath(__file__))
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ['PATH'],
                   NEROLU_DATA_DIR=os.path.join(tree, 'data'), NEROLU_SERVER_ARGS='--features in_app_market,show_in_app_market')
        try:
            run = subprocess.run(
                ['bash', os.path.join(tree, 'scripts', 'run.sh'), '--asset-root', os.path.join(tree, 'assets'),
                 '--input-script', os.path.join(here, 'market_open.script'), '--frames', '9000'],
                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True,
                timeout=4 * TIMEOUT)
        except subprocess.TimeoutExpired as e:
            self.fail(f'the script did not end within {4 * TIMEOUT} s:\n{e.output}')
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertRegex(run.stdout, r'market site at https://127\.0\.0\.1:[0-9]+/')
        self.assertRegex(run.stdout, r'\[log\] page Market started at frame [0-9]+')
        self.assertNotRegex(run.stdout, r'\[(error|exception)\]')
        self.assertRegex(run.stdout, r'\[log\] input script done at frame [0-9]+')


class RunScriptDefaultRunTest(unittest.TestCase):
    """The run as a newcomer starts it: the default input script on a new data folder."""

    def test_until_page_ends_the_run_at_the_title_whatever_the_script_plays(self):
        tree = os.path.join(WORK, 'until-title')
        bin_dir = lay_out(tree)
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ['PATH'], NEROLU_DATA_DIR=os.path.join(tree, 'data'))
        try:
            run = subprocess.run(
                ['bash', os.path.join(tree, 'scripts', 'run.sh'), '--asset-root', os.path.join(tree, 'assets'),
                 '--until-page', 'Title'],
                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True,
                timeout=4 * TIMEOUT)
        except subprocess.TimeoutExpired as e:
            self.fail(f'the script did not end within {4 * TIMEOUT} s:\n{e.output}')
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertRegex(run.stdout, r'\[log\] page Title reached at frame [0-9]+\n')
        self.assertRegex(run.stdout, r'\[log\] input script scripts/guest_start\.script left at its line [0-9]+, '
                                     r'before its end: the page Title ends the run\n')
        self.assertNotRegex(run.stdout, r'\[(error|exception)\]')

    def run_to_the_rankings_and_stop(self, tree, env, stop):
        """Runs the script with its default input script until the rankings page starts,
        then stops it with `stop` (SIGTERM to the script alone, or SIGINT to its process
        group as Ctrl-C sends it); checks that the run ended with 128 + the signal's
        number, every program with it, and that the output ends with the client's own
        lines, no peer's error or stack after them. Returns the output."""
        script = subprocess.Popen(
            ['bash', os.path.join(tree, 'scripts', 'run.sh'), '--asset-root', os.path.join(tree, 'assets')],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
            text=True, start_new_session=True)
        # The boot, the guest road and the walk to the rankings take seconds; the title's
        # road waiting out its steps on the home page would take minutes.
        watchdog = threading.Timer(8 * TIMEOUT, lambda: os.killpg(script.pid, signal.SIGKILL))
        watchdog.start()
        output = []
        try:
            for line in script.stdout:
                output.append(line)
                if line.startswith('[log] page Ranking started at frame'):
                    break
            else:
                self.fail('the rankings were not reached:\n' + ''.join(output))
            programs = children(script.pid)
            self.assertEqual(sorted(programs.values()),
                             ['nerolu-client', 'nerolu-contentserver', 'nerolu-gameserver', 'nerolu-marketsite', 'node'],
                             ''.join(output))
            if stop == signal.SIGINT:
                os.killpg(script.pid, stop)
            else:
                os.kill(script.pid, stop)
            rest, _ = script.communicate(timeout=TIMEOUT)
            output.append(rest)
        finally:
            watchdog.cancel()
            if script.poll() is None:
                os.killpg(script.pid, signal.SIGKILL)
                script.communicate()
        text = ''.join(output)
        self.assertRegex(text, r'local chain [0-9]+ at http://127\.0\.0\.1:[0-9]+')
        fps = int(re.search(r'boot end at frame [0-9]+; frame rate ([0-9]+) fps', text).group(1))
        home = int(re.search(r'^\[log\] page Home started at frame ([0-9]+)$', text, re.M).group(1))
        ranking = int(re.search(r'^\[log\] page Ranking started at frame ([0-9]+)$', text, re.M).group(1))
        self.assertLessEqual(ranking - home, 20 * fps, 'more than 20 s of frames from home to the rankings')
        self.assertEqual(script.returncode, 128 + stop.value, text)
        for pid, name in programs.items():
            self.assertFalse(alive(pid), f'{name} ({pid}) still runs after {stop.name}')
        self.assertNotIn('already closing', text)
        lines = [line for line in text.splitlines() if line.strip()]
        self.assertRegex(lines[-1], r'^\[log\] ', 'the output does not end with the client\'s lines:\n' +
                         '\n'.join(line[:200] for line in lines[-10:]))
        self.assertRegex(text, r'\[log\] client stopped after [0-9]+ frames')
        self.assertLess(max(len(line) for line in lines), 2000, 'a line of more than 2000 characters')
        return text

    def test_the_default_run_walks_from_home_to_the_rankings_and_a_stop_is_quiet(self):
        tree = os.path.join(WORK, 'default')
        bin_dir = lay_out(tree, chain=True)
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ['PATH'], NEROLU_DATA_DIR=os.path.join(tree, 'data'))
        with open(os.path.join(SOURCE, 'scripts', 'guest_start.script'), encoding='utf-8') as f:
            road = sorted(number for number, line in enumerate(f, 1) if line.startswith('optional in Title '))
        self.assertTrue(road)
        skip = re.compile(r'^\[log\] input script line ([0-9]+): optional (\S+) skipped at frame ([0-9]+) \((.*)\)$', re.M)

        # A new folder: the guest road of guest-start leads home, where the title's road for
        # a returning player (its steps "optional in Title") is skipped at once, all of it
        # in one frame.
        text = self.run_to_the_rankings_and_stop(tree, env, signal.SIGTERM)
        skips = {int(m.group(1)): (m.group(3), m.group(4)) for m in skip.finditer(text)}
        self.assertEqual([n for n in skips if n in road], road, text)
        self.assertEqual(len({skips[n][0] for n in road}), 1, f'the road took more than a frame: {skips}')
        for n in road:
            self.assertRegex(skips[n][1], r'^the page [A-Za-z]+ is current, not Title$')

        # The same folder again, before a new game server that does not know its player: the
        # refusal's alert is answered at once, the reboot ends guest-start's road, and the
        # title's road signs in as a guest anew; stopped as Ctrl-C stops it.
        text = self.run_to_the_rankings_and_stop(tree, env, signal.SIGINT)
        self.assertRegex(text, r'\[log\] input script rule of line [0-9]+: UIAlertDialog shown, Decision pressed at frame')
        skipped = {m.group(2): m.group(4) for m in skip.finditer(text)}
        self.assertEqual(skipped.get('StartAsGuest'), 'the page changed', text)
        self.assertRegex(text, rf'\[log\] input script line {road[0]} done at frame [0-9]+')
        self.assertRegex(text, r'\[log\] signed in as guest [0-9]+')


def decrypt_config(path, settings_path):
    """The JSON of a config asset under the settings' key and vector, or None."""
    from cryptography.hazmat.primitives import padding
    from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
    with open(settings_path, encoding='utf-8') as f:
        settings = json.load(f)
    with open(path, 'rb') as f:
        data = f.read()
    length, = struct.unpack_from('<I', data)
    decryptor = Cipher(algorithms.AES(settings['aesKey'].encode()), modes.CBC(settings['configIv'].encode())).decryptor()
    padded = decryptor.update(data[4:4 + length]) + decryptor.finalize()
    try:
        unpadder = padding.PKCS7(128).unpadder()
        return json.loads(unpadder.update(padded) + unpadder.finalize())
    except ValueError:
        return None


def listing(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names)


class RunScriptDataFolderTest(unittest.TestCase):
    def test_each_data_folder_keeps_its_own_config_and_the_sources_are_not_written(self):
        tree = os.path.join(WORK, 'folders')
        bin_dir = lay_out(tree)
        calls = os.path.join(tree, 'python3-calls.txt')
        with open(os.path.join(bin_dir, 'python3'), 'w', encoding='utf-8') as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{calls}"\nexec {shutil.which("python3")} "$@"\n')
        os.chmod(os.path.join(bin_dir, 'python3'), 0o755)
        assets_before = listing(os.path.join(tree, 'assets'))
        here = os.path.dirname(os.path.abspath(__file__))
        for name in ('one', 'two'):
            env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ['PATH'],
                       NEROLU_DATA_DIR=os.path.join(tree, name),
                       NEROLU_SERVER_ARGS=f"--game-length-ms 3000 --hits {os.path.join(here, 'one_game_hits.json')}")
            try:
                run = subprocess.run(
                    ['bash', os.path.join(tree, 'scripts', 'run.sh'), '--asset-root', os.path.join(tree, 'assets'),
                     '--input-script', os.path.join(here, 'one_game.script'), '--frames', '9000'],
                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True,
                    timeout=4 * TIMEOUT)
            except subprocess.TimeoutExpired as e:
                self.fail(f'the script did not end within {4 * TIMEOUT} s:\n{e.output}')
            self.assertEqual(run.returncode, 0, run.stdout)
        self.assertEqual(listing(os.path.join(tree, 'assets')), assets_before)
        self.assertFalse(os.path.exists(os.path.join(tree, 'assets', 'Config', 'Config.bytes')))
        keys = []
        for name, other in (('one', 'two'), ('two', 'one')):
            data = os.path.join(tree, name)
            settings = data + '.settings.json'
            storage_key = data + '.settings.storage-key'
            for path in (settings, storage_key):
                self.assertTrue(os.path.isfile(path), path)
                self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o600, path)
            self.assertFalse(os.path.exists(os.path.join(data, 'build-settings.json')))
            config = decrypt_config(os.path.join(data, 'Config.bytes'), settings)
            self.assertIsNotNone(config)
            self.assertIn('all', config)
            self.assertIsNone(decrypt_config(os.path.join(data, 'Config.bytes'), os.path.join(tree, other) + '.settings.json'))
            with open(settings, encoding='utf-8') as f:
                keys.append(json.load(f)['aesKey'])
            # The folder alone holds neither key.
            with open(storage_key, 'rb') as f:
                secret = f.read()
            for path in listing(data):
                with open(os.path.join(data, path), 'rb') as f:
                    content = f.read()
                self.assertNotIn(secret, content, path)
                self.assertNotIn(keys[-1].encode(), content, path)
        with open(calls, encoding='utf-8') as f:
            command_lines = f.read()
        self.assertTrue(command_lines, 'the config was not encrypted through python3')
        for key in keys:
            self.assertNotIn(key, command_lines)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
