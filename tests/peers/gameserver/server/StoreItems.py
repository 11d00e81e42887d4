#!/usr/bin/env python3
"""The executable's store items: --store-item sells a tackle through the platform's store
under a product id (after the default items), each store transaction's receipt is granted
once and every later send answers "already_processed", counted in the report (--report) on
the purchase it repeats. --hold-reply holds the reply to the first request of a root field
back (the request itself resolved) until the server stops. Faulty values exit 2.
Usage: StoreItems.py <nerolu-gameserver>"""
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import urllib.request

server_path = sys.argv[1]

for bad in (["--store-item", "two words"], ["--store-item", ""], ["--store-item", "a", "--store-item", "a"],
            ["--hold-reply", "1field"], ["--hold-reply", "buy{x}"]):
    done = subprocess.run([server_path] + bad, capture_output=True, text=True, timeout=30)
    assert done.returncode == 2, (bad, done.returncode, done.stdout, done.stderr)
    assert "--store-item" in done.stderr or "--hold-reply" in done.stderr, (bad, done.stderr)

folder = tempfile.mkdtemp()
report_file = os.path.join(folder, "report.json")
game = subprocess.Popen([server_path, "--store-item", "tackle_pack", "--hold-reply", "buyShopItemIap",
                         "--report", report_file], stdout=subprocess.PIPE, text=True)
try:
    line = game.stdout.readline().strip()
    if not line.startswith("listening on http://127.0.0.1:"):
        sys.exit("unexpected first line: " + line)
    base = line[len("listening on "):]

    def graphql(query, variables=None, token=None, timeout=20):
        headers = {"Content-Type": "application/json"}
        if token:
            headers["X-App-Access-Token"] = token
        request = urllib.request.Request(base + "/graphql", data=json.dumps(
            {"query": query, "variables": variables or {}}).encode(), headers=headers)
        with urllib.request.urlopen(request, timeout=timeout) as reply:
            return json.loads(reply.read())

    def report():
        game.send_signal(signal.SIGHUP)
        while not game.stdout.readline().startswith("report written to "):
            pass
        return json.load(open(report_file))

    token = graphql("mutation { startAsGuest { accessToken } }")["data"]["startAsGuest"]["accessToken"]
    other = graphql("mutation { startAsGuest { accessToken } }")["data"]["startAsGuest"]["accessToken"]
    shop = graphql("query { shopItems { id name iap iapProductId } }", None, token)["data"]["shopItems"]
    store = [item for item in shop if item["iap"]]
    assert store == [{"id": max(item["id"] for item in shop), "name": "Store Tackle", "iap": True,
                      "iapProductId": "tackle_pack"}], shop
    buy = ("mutation ($r: IapReceiptInput! $id: Int!) { buyShopItemIap(iapReceiptInput: $r, shopItemId: $id) { "
           "__typename ... on Tackle { id } ... on AppError { code } } }")
    receipt = {"r": {"store": "GooglePlay", "transactionId": "GPA.1", "payload": "proof"}, "id": store[0]["id"]}

    # The first send is granted, but its reply does not come.
    try:
        graphql(buy, receipt, token, timeout=2)
        sys.exit("the held reply came")
    except (socket.timeout, TimeoutError, urllib.error.URLError) as e:
        assert "timed out" in str(e), e
    granted = [p for p in report()["players"] if p["purchases"]]
    assert len(granted) == 1 and granted[0]["purchases"][0]["repeats"] == 0, granted
    # Sent again (say, after the client's restart), and by another player: repeats.
    assert graphql(buy, receipt, token)["data"]["buyShopItemIap"] == {"__typename": "AppError",
                                                                      "code": "already_processed"}
    assert graphql(buy, receipt, other)["data"]["buyShopItemIap"]["code"] == "already_processed"
    fresh = dict(receipt, r=dict(receipt["r"], transactionId="GPA.2"))
    assert graphql(buy, fresh, token)["data"]["buyShopItemIap"]["__typename"] == "Tackle", "only the first reply is held"
finally:
    game.terminate()
    game.wait(timeout=30)

players = json.load(open(report_file))["players"]
buyers = [p for p in players if p["purchases"]]
assert len(buyers) == 1, players
purchases = buyers[0]["purchases"]
assert [(p["kind"], p["transactionId"], p["repeats"]) for p in purchases] == [("store", "GPA.1", 2), ("store", "GPA.2", 0)], purchases
held = {t["id"] for t in buyers[0]["tackles"]}
assert {p["deliveredId"] for p in purchases} <= held, (purchases, held)
print("store items sold: each receipt granted once, %d repeats counted" % purchases[0]["repeats"])
