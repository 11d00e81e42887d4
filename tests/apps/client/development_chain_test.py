"""The development chain as the client finds it: configs "DefaultChain" and "Chain" of the
development config name one entry of the boot scene's chain controller, and the relay
config, with the game server's address and that entry's chain id put in, is the game
server's relay path for the local chain's id (tests/peers/chain/chain-peer.mjs)."""

import json
import re
import sys
from pathlib import Path


def name_hash(key: str) -> int:
    """The client's name hash: FNV-1 64 over the UTF-16LE code units, signed."""
    h = 0xCBF29CE484222325
    for byte in key.encode("utf-16-le"):
        h = ((h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF) ^ byte
    return h - (1 << 64) if h >= 1 << 63 else h


def chain_entries(scene: dict) -> list:
    found = []

    def walk(node: dict) -> None:
        for component in node.get("components", []):
            if component.get("$type") == "EvmChainController":
                found.extend(component["chainControllerSettings"]["chainSettingsList"])
        for child in node.get("children", []):
            walk(child)

    for root in scene["roots"]:
        walk(root)
    return found


def main() -> int:
    source = Path(sys.argv[1])
    config = {entry["name"]: entry["value"]
              for entry in json.loads((source / "assets/Config/DevelopConfig.json").read_text())["all"]}
    entries = chain_entries(json.loads((source / "assets/Game/Boot.scene").read_text()))
    peer = (source / "tests/peers/chain/chain-peer.mjs").read_text()
    peer_id = re.search(r"chainId:\s*(\d+)", peer).group(1)

    failures = []
    for key in ("DefaultChain", "Chain"):
        name = config.get(name_hash(key))
        matches = [e for e in entries if e.get("chainName") == name]
        if not matches:
            failures.append(f'config "{key}" ({name!r}) names no chain entry of the boot scene')
        elif matches[0].get("chainId") != peer_id:
            failures.append(f'the entry {name!r} has chain id {matches[0].get("chainId")!r}, the local chain {peer_id}')
    relay = config.get(name_hash("RarozeVovovuRovIre"), "")
    server = "http://127.0.0.1:40000"
    url = relay.replace("{GameServerUrl}", server).replace("{ChainId}", peer_id)
    if url != f"{server}/rpc/{peer_id}":
        failures.append(f"the relay config {relay!r} gives {url!r}, not the game server's relay path")
    for failure in failures:
        print(failure)
    if not failures:
        print(f"the development chain {config[name_hash('DefaultChain')]!r} is reached at {url}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
