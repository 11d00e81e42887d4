#!/usr/bin/env python3
"""The executable's --rpc-relay: a signed-in player's JSON-RPC POST of /rpc/CHAIN_ID reaches
the loopback node and its answer comes back; without a sign-in it is refused (401), another
chain id is unknown (404), and an option that is no decimal chain id with a loopback
address stops the server with exit status 2.
Usage: RpcRelay.py <path of nerolu-gameserver>"""
import http.server
import json
import subprocess
import sys
import threading
import urllib.error
import urllib.request

server_path = sys.argv[1]
seen = []


class Node(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
        seen.append(body)
        reply = json.dumps({"jsonrpc": "2.0", "id": body["id"], "result": "0x539"}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


node = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Node)
threading.Thread(target=node.serve_forever, daemon=True).start()
upstream = "http://127.0.0.1:%d" % node.server_address[1]

for bad in (["1x", upstream], ["1337", "http://example.com:8545"]):
    refused = subprocess.run([server_path, "--rpc-relay"] + bad, capture_output=True, text=True, timeout=30)
    if refused.returncode != 2 or "--rpc-relay" not in refused.stderr:
        sys.exit("a bad --rpc-relay %s was taken: %d %s" % (bad, refused.returncode, refused.stderr))

game = subprocess.Popen([server_path, "--rpc-relay", "1337", upstream], stdout=subprocess.PIPE, text=True)
try:
    line = game.stdout.readline().strip()
    if not line.startswith("listening on http://127.0.0.1:"):
        sys.exit("unexpected first line: " + line)
    base = line[len("listening on "):]

    def post(path, body, headers):
        request = urllib.request.Request(base + path, data=json.dumps(body).encode(),
                                         headers=dict({"Content-Type": "application/json"}, **headers))
        try:
            with urllib.request.urlopen(request, timeout=10) as reply:
                return reply.status, json.loads(reply.read())
        except urllib.error.HTTPError as e:
            return e.code, None

    status, signed = post("/graphql", {"query": "mutation { startAsGuest { accessToken } }"}, {})
    token = signed["data"]["startAsGuest"]["accessToken"]
    call = {"jsonrpc": "2.0", "id": 7, "method": "eth_chainId", "params": []}
    status, answer = post("/rpc/1337", call, {"X-App-Access-Token": token})
    if status != 200 or answer != {"jsonrpc": "2.0", "id": 7, "result": "0x539"} or seen != [call]:
        sys.exit("the relay did not pass the call on: %s %s %s" % (status, answer, seen))
    if post("/rpc/1337", call, {})[0] != 401:
        sys.exit("a call without a sign-in was relayed")
    if post("/rpc/1", call, {"X-App-Access-Token": token})[0] != 404:
        sys.exit("a call for another chain was relayed")
    if len(seen) != 1:
        sys.exit("refused calls reached the node")
finally:
    game.terminate()
    game.wait(timeout=30)
print("rpc relayed")
