#!/usr/bin/env python3
"""The local chain stops once and quietly however its stop comes: a run script signals it
and then closes its input as it exits, and Ctrl-C signals the whole process group.

  chain_peer_stop_test.py NODE CHAIN_PEER CONTRACTS_JSON

Each case starts chain-peer.mjs, waits for its description line and the answer to one
request, then sends its stop (the signals, all at once, then the end of its input) and checks that it exits with 0 and
writes nothing more: no error, no stack.
"""
import json
import signal
import subprocess
import sys
import unittest

NODE, CHAIN_PEER, CONTRACTS = sys.argv[1:4]
TIMEOUT = 60


class ChainPeerStopTest(unittest.TestCase):
    def test_each_stop_closes_the_chain_once_and_quietly(self):
        cases = [
            ('SIGTERM twice, then the end of its input', [signal.SIGTERM, signal.SIGTERM]),
            ('SIGINT, then SIGTERM', [signal.SIGINT, signal.SIGTERM]),
            ('the end of its input alone', []),
        ]
        for name, signals in cases:
            with self.subTest(name):
                chain = subprocess.Popen([NODE, CHAIN_PEER, CONTRACTS], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, text=True)
                try:
                    first = json.loads(chain.stdout.readline())
                    self.assertIn('url', first)
                    # A request answered: the chain has set up its input and its stops.
                    chain.stdin.write(json.dumps({'op': 'address', 'text': first['accounts'][0].lower()}) + '\n')
                    chain.stdin.flush()
                    self.assertEqual(json.loads(chain.stdout.readline()), {'address': first['accounts'][0]})
                    for sig in signals:
                        chain.send_signal(sig)
                    out, err = chain.communicate(input='', timeout=TIMEOUT)
                finally:
                    if chain.poll() is None:
                        chain.kill()
                        chain.communicate()
                self.assertEqual(err, '')
                self.assertEqual(out, '')
                self.assertEqual(chain.returncode, 0)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
