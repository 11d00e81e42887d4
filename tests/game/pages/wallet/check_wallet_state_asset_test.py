#!/usr/bin/env python3
"""The asset check against planted faults: each broken copy of the wallet page's asset
(or of its method table) must fail, and the intact pair must pass."""

import copy
import json
import pathlib
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from check_wallet_state_asset import check  # noqa: E402
from wallet_ids import STATE_NAMES  # noqa: E402

ASSET = HERE.parents[3] / "assets/Assets/Project/Runtime/Asset/Local/Page/WalletV2Top/WalletV2TopStateSettings.asset"


def state(data, name):
    return next(s for s in data["stateList"] if s["stateName"] == name)


def drop_event(name, event):
    def f(d):
        s = state(d, name)
        s["eventList"] = [e for e in s["eventList"] if e["eventName"] != event]
    return f


def retarget(name, event, target):
    def f(d):
        for e in state(d, name)["eventList"]:
            if e["eventName"] == event:
                e["stateName"] = target
    return f


FAULTS = {
    "bridge confirmation without its next": drop_event("WalletTop_TokenBridgeConfirmationDialog", "next"),
    "receive without copyAddress": drop_event("WalletTop_ReceiveWalletDialog", "copyAddress"),
    "offer without the cloud choice": drop_event("SpendingTop_CreateWalletDialog", "google_drive_import_wallet"),
    "deposit confirmation skips the submitted step": retarget("WalletTop_NftDepositConfirmationDialog", "next", "LoadWalletTop"),
    "cancel leaves the tab": retarget("WalletTop_TokenDepositDialog", "cancel", "SpendingTop"),
    "transition to a state not listed": retarget("PageInit", "next", "LoadSpendingTopp"),
    "a state missing": lambda d: d["stateList"].pop(5),
    "PageInit not first": lambda d: d["stateList"].insert(0, d["stateList"].pop(1)),
    "another initial state": lambda d: d.update(initState="LoadSpendingTop"),
    "an event listed twice": lambda d: state(d, "PageInit")["eventList"].append(
        {"eventName": "next", "stateName": "LoadSpendingTop"}),
}


def write(dirpath, data, names):
    asset = dirpath / "a.asset"
    asset.write_text(json.dumps(data), encoding="utf-8")
    src = dirpath / "src"
    src.mkdir(exist_ok=True)
    (src / "Table.cpp").write_text("".join(f'table.Add("State_{n}", &P::State_{n});\n' for n in names),
                                   encoding="utf-8")
    return asset, src


def main() -> int:
    good = json.loads(ASSET.read_text(encoding="utf-8"))
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        tmpdir = pathlib.Path(tmp)
        asset, src = write(tmpdir, good, STATE_NAMES)
        errors = check(asset, src)
        if errors:
            failures.append(f"the intact asset fails: {errors}")
        for label, fault in FAULTS.items():
            data = copy.deepcopy(good)
            fault(data)
            asset, src = write(tmpdir, data, STATE_NAMES)
            if not check(asset, src):
                failures.append(f"not caught: {label}")
        for label, names in (("a method not listed", STATE_NAMES[:-1]),
                             ("a method listed twice", STATE_NAMES + STATE_NAMES[:1])):
            asset, src = write(tmpdir, good, names)
            if not check(asset, src):
                failures.append(f"not caught: {label}")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
