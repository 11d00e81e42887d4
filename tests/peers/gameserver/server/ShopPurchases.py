#!/usr/bin/env python3
"""The executable's shop purchases end to end on the local chain: --on-chain-shop-item
sells a tackle for 0.015 of the native coin, paid from the player's wallet to the shop
contract (the test payment contract, which checks the server's signature) and delivered
once the relayed chain's receipt shows it; token purchases are paid from spending. The
report (--report) lists each purchase, and its amounts add up exactly (Python's decimal):
the spending balance fell by the token prices, the chain took the price in its smallest
unit, and a hash registered twice, or a reverted payment, delivers nothing more.
Usage: ShopPurchases.py <nerolu-gameserver> <chain-peer.mjs> <contracts.json>"""
import json
import os
import subprocess
import sys
import tempfile
import urllib.request
from decimal import Decimal

server_path, chain_script, contracts_json = sys.argv[1:4]

chain = subprocess.Popen(["node", chain_script, contracts_json], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         text=True)
game = None
try:
    info = json.loads(chain.stdout.readline())

    def ethers(request):
        chain.stdin.write(json.dumps(request) + "\n")
        chain.stdin.flush()
        reply = json.loads(chain.stdout.readline())
        if "error" in reply:
            sys.exit("the chain refused %s: %s" % (request, reply))
        return reply

    def rpc(method, params):
        request = urllib.request.Request(info["url"], data=json.dumps(
            {"jsonrpc": "2.0", "id": 1, "method": method, "params": params}).encode(),
            headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=20) as reply:
            return json.loads(reply.read())["result"]

    folder = tempfile.mkdtemp()
    contracts = os.path.join(folder, "contracts.json")
    report_file = os.path.join(folder, "report.json")
    with open(contracts, "w") as f:
        json.dump([{"kind": "SHOP_SERVICE", "address": info["game"]["pay"], "abiJson": info["game"]["payAbi"]}], f)
    game = subprocess.Popen([server_path, "--rpc-relay", str(info["chainId"]), info["url"], "--contracts", contracts,
                             "--on-chain-shop-item", "0.015", "--start-balance", "0", "0", "25.5",
                             "--report", report_file], stdout=subprocess.PIPE, text=True)
    line = game.stdout.readline().strip()
    if not line.startswith("listening on http://127.0.0.1:"):
        sys.exit("unexpected first line: " + line)
    base = line[len("listening on "):]

    def graphql(query, variables=None, token=None):
        headers = {"Content-Type": "application/json"}
        if token:
            headers["X-App-Access-Token"] = token
        request = urllib.request.Request(base + "/graphql", data=json.dumps(
            {"query": query, "variables": variables or {}}).encode(), headers=headers)
        with urllib.request.urlopen(request, timeout=20) as reply:
            body = json.loads(reply.read())
        return body

    token = graphql("mutation { startAsGuest { accessToken } }")["data"]["startAsGuest"]["accessToken"]
    wallet = info["accounts"][0]
    updated = graphql("mutation ($a: EthAddress!) { updateMyWalletAddress(walletAddress: $a) { updated } }",
                      {"a": wallet}, token)
    assert updated["data"]["updateMyWalletAddress"]["updated"], updated
    shop = graphql("query { shopItems { id price costType } }", None, token)["data"]["shopItems"]
    on_chain = [item for item in shop if item["costType"] == "NT"]
    assert len(on_chain) == 1 and on_chain[0]["price"] == "0.015", shop
    item = on_chain[0]["id"]
    preview = graphql("mutation ($id: Int!) { prepareBuyingShopItem(shopItemId: $id) { paymentMethod } }",
                      {"id": item}, token)
    assert preview["data"]["prepareBuyingShopItem"]["paymentMethod"] == "ON_CHAIN", preview
    for _ in range(2):
        bought = graphql("mutation { buyShopItem(shopItemId: 1) { __typename } }", None, token)
        assert "errors" not in bought, bought

    def signed():
        answer = graphql("mutation ($id: Int!) { buyShopItemOnChain(shopItemId: $id) { amount deadline eventId "
                         "paymentId r s seller share shareTo v } }", {"id": item}, token)
        return answer["data"]["buyShopItemOnChain"]

    def pay(args, value=None):
        data = ethers({"op": "encode",
                       "signature": "pay(uint256,uint256,address,uint256,address,uint256,uint256,uint8,bytes32,bytes32)",
                       "args": [args[k] for k in ("paymentId", "amount", "seller", "share", "shareTo", "eventId",
                                                  "deadline", "v", "r", "s")]})["data"]
        return rpc("eth_sendTransaction", [{"from": wallet, "to": info["game"]["pay"], "data": data,
                                            "value": value or args["amount"], "gas": "0x493e0"}])

    def register(hash_):
        answer = graphql("mutation ($h: HexBinary!) { registerTransactionHash(transactionHash: $h) }", {"h": hash_}, token)
        return answer["data"]["registerTransactionHash"]

    args = signed()
    paid = pay(args)
    assert register(paid) is True
    assert register(paid) is False, "a hash is registered once"
    short = signed()
    reverted = pay(short, "0x1")
    assert rpc("eth_getTransactionReceipt", [reverted])["status"] == "0x0"
    assert register(reverted) is True
finally:
    if game:
        game.terminate()
        game.wait(timeout=30)
    chain.terminate()
    chain.wait(timeout=30)

report = json.load(open(report_file))
players = report["players"]
assert len(players) == 1, players
player = players[0]
purchases = player["purchases"]
kinds = [p["kind"] for p in purchases]
assert kinds == ["token", "token", "onChain"], purchases
token_spent = sum(Decimal(p["price"]) for p in purchases if p["kind"] == "token" and p["costType"] == "UT")
assert Decimal(player["balance"]["ut"]) == Decimal("25.5") - token_spent == Decimal("5.5"), (player["balance"], token_spent)
chain_purchase = purchases[2]
wei = Decimal(chain_purchase["paidWei"])
assert wei == Decimal(chain_purchase["price"]) * Decimal(10) ** 18 == Decimal(int(args["amount"], 16)), chain_purchase
assert chain_purchase["paymentId"] == str(int(args["paymentId"], 16)), chain_purchase
assert chain_purchase["transactionHash"] == paid, chain_purchase
assert str(int(short["paymentId"], 16)) not in [p.get("paymentId") for p in purchases], "the reverted payment"
delivered = {p["deliveredId"] for p in purchases}
held = {t["id"] for t in player["tackles"]}
assert delivered <= held and len(delivered) == 3, (delivered, held)
print("shop purchases reported: %s UT from spending, %s wei on chain" % (token_spent, wei))
