#!/usr/bin/env python3
"""The fault proxy's executable: forwards to a local server, fails on its schedule, arms and
disarms by signal, and prints its totals when stopped."""
import http.server
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

proxy_program = sys.argv[1]


class Echo(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', '0')))
        self.send_response(200)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


upstream = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Echo)
threading.Thread(target=upstream.serve_forever, daemon=True).start()


def start(*args):
    log = tempfile.NamedTemporaryFile(delete=False)
    log.close()
    proc = subprocess.Popen([proxy_program, '--upstream', 'http://127.0.0.1:%d' % upstream.server_port,
                             '--log', log.name, *args], stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline().strip()
    assert line.startswith('listening on http://127.0.0.1:'), line
    return proc, line[len('listening on '):], log.name


def post(url, payload):
    request = urllib.request.Request(url + 'graphql', data=json.dumps(payload).encode(),
                                     headers={'Content-Type': 'application/json'})
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status, reply.read()
    except urllib.error.HTTPError as e:
        return e.code, e.read()


def stop(proc, log):
    proc.send_signal(signal.SIGTERM)
    assert proc.wait(timeout=10) == 0
    with open(log) as f:
        text = f.read()
    os.unlink(log)
    return text


game = {'query': 'mutation { startGame { id } }'}

# Forwarding only: the body comes back as the server sent it.
proc, url, log = start('--rate', '0')
assert post(url, game) == (200, json.dumps(game).encode())
assert stop(proc, log).strip().endswith('requests 1 games 1'), 'totals'

# Every request fails with 502 or 503 once armed; disarmed, it passes again.
proc, url, log = start('--rate', '0', '--rate-error-status', '1', '--disarmed', '--seed', '5')
assert post(url, game)[0] == 200
proc.send_signal(signal.SIGUSR1)
for _ in range(100):  # the signal is taken by the proxy's own thread: wait for its log line
    with open(log) as f:
        if 'armed' in f.read():
            break
    threading.Event().wait(0.05)
status, body = post(url, game)
assert status in (502, 503) and body == b'', (status, body)
text = stop(proc, log)
assert 'fault #2 error-status %d startGame' % status in text, text
# each fault line ends in its wall time
stamp = re.search(r'^fault #2 .* at (\d+\.\d{3})$', text, re.M)
assert stamp and abs(float(stamp.group(1)) - time.time()) < 60, text
assert 'requests 2 games 2 error-status 1' in text, text

# Bad options are refused with the usage.
assert subprocess.run([proxy_program, '--rate', '2', '--upstream', 'http://127.0.0.1:1'],
                      capture_output=True).returncode == 2
assert subprocess.run([proxy_program, '--upstream', 'http://example.com:80'], capture_output=True).returncode == 2

upstream.shutdown()
print('proxy checked')
