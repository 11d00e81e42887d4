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
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import stat
import struct
import unittest

SOURCE, WORK, CLIENT, GAMESERVER, CONTENTSERVER, MARKETSITE = sys.argv[1:7]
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


def lay_out(tree):
    """The run script's tree with the built programs and stand-ins for set-up and cmake."""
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
