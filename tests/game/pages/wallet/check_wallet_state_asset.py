#!/usr/bin/env python3
"""Checks the wallet page's state-settings asset against what its state methods do:
the 34 states in order with PageInit first and initial, a transition for every event a
state's method fires, the targets the methods rely on, transitions only to listed
states, and a "State_<name>" entry in the page's method table for every state.

usage: check_wallet_state_asset.py ASSET PAGE_SOURCE_DIR
"""

import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from wallet_ids import STATE_NAMES  # noqa: E402

# The events each state method fires through its transition list.
FIRED = {
    "PageInit": {"next"},
    "SpendingTop_TokenTransferDialog": {"next", "cancel"},
    "SpendingTop_TokenTransferConfirmationDialog": {"next", "cancel"},
    "SpendingTop_NftTransferDialog": {"next", "cancel"},
    "SpendingTop_NftTransferConfirmationDialog": {"next", "cancel"},
    "SpendingTop_TransferConfirmingAndTransferSubmitted": {"next"},
    "SpendingTop_CreateWalletDialog": {"create_wallet", "import_wallet", "google_drive_import_wallet"},
    "CreateWalletTop_CreateWallet": {"create_success"},
    "GoogleDriveImportWalletTop_CreateWallet": {"create_success"},
    "ImportWalletTop_ImportWallet": {"import_success"},
    "WalletTop_ReceiveWalletDialog": {"copyAddress", "cancel"},
    "WalletTop_TokenDepositDialog": {"next", "cancel"},
    "WalletTop_TokenDepositConfirmationDialog": {"next", "cancel"},
    "WalletTop_NftDepositDialog": {"next", "cancel"},
    "WalletTop_NftDepositConfirmationDialog": {"next", "cancel"},
    "WalletTop_DepositConfirmingAndTransactionSubmitted": {"next"},
    "WalletTop_TransactionWebView": {"next"},
    "WalletTop_TokenBridgeDialog": {"next", "cancel"},
    "WalletTop_TokenBridgeConfirmationDialog": {"next", "cancel"},
}

# Where the methods expect an event to lead (the next state reads what the event carries).
TARGET = {
    ("PageInit", "next"): "LoadSpendingTop",
    ("SpendingTop_TokenTransferDialog", "next"): "SpendingTop_TokenTransferConfirmationDialog",
    ("SpendingTop_NftTransferDialog", "next"): "SpendingTop_NftTransferConfirmationDialog",
    ("SpendingTop_TokenTransferConfirmationDialog", "next"): "SpendingTop_TransferConfirmingAndTransferSubmitted",
    ("SpendingTop_NftTransferConfirmationDialog", "next"): "SpendingTop_TransferConfirmingAndTransferSubmitted",
    ("SpendingTop_TransferConfirmingAndTransferSubmitted", "next"): "LoadSpendingTop",
    ("SpendingTop_CreateWalletDialog", "create_wallet"): "LoadCreateWalletTop",
    ("SpendingTop_CreateWalletDialog", "import_wallet"): "LoadImportWalletTop",
    ("SpendingTop_CreateWalletDialog", "google_drive_import_wallet"): "LoadGoogleDriveImportWalletTop",
    ("CreateWalletTop_CreateWallet", "create_success"): "LoadWalletTop",
    ("GoogleDriveImportWalletTop_CreateWallet", "create_success"): "LoadWalletTop",
    ("ImportWalletTop_ImportWallet", "import_success"): "LoadWalletTop",
    ("WalletTop_TokenDepositDialog", "next"): "WalletTop_TokenDepositConfirmationDialog",
    ("WalletTop_NftDepositDialog", "next"): "WalletTop_NftDepositConfirmationDialog",
    ("WalletTop_TokenBridgeDialog", "next"): "WalletTop_TokenBridgeConfirmationDialog",
    ("WalletTop_TokenDepositConfirmationDialog", "next"): "WalletTop_DepositConfirmingAndTransactionSubmitted",
    ("WalletTop_NftDepositConfirmationDialog", "next"): "WalletTop_DepositConfirmingAndTransactionSubmitted",
    ("WalletTop_DepositConfirmingAndTransactionSubmitted", "next"): "LoadWalletTop",
    ("WalletTop_TokenBridgeConfirmationDialog", "next"): "LoadWalletTop",
}

# Where "cancel", "copyAddress" and the web view's "next" must lead: back to a tab.
SPENDING_SIDE = {"SpendingTop", "LoadSpendingTop"}
WALLET_SIDE = {"WalletTop", "LoadWalletTop"}


def check(asset_path: pathlib.Path, source_dir: pathlib.Path) -> list:
    errors = []
    data = json.loads(asset_path.read_text(encoding="utf-8"))
    states = data.get("stateList", [])
    names = [s.get("stateName", "") for s in states]
    if names != STATE_NAMES:
        errors.append(f"states differ from the page's 34 in order: {names}")
    if data.get("initState") != "PageInit":
        errors.append(f"initial state is {data.get('initState')!r}, not 'PageInit'")
    known = set(names)
    for state in states:
        name = state.get("stateName", "")
        events = {}
        for ev in state.get("eventList", []):
            en, target = ev.get("eventName", ""), ev.get("stateName", "")
            if en in events:
                errors.append(f"{name}: event {en!r} listed twice")
            events[en] = target
            if target not in known:
                errors.append(f"{name}: {en!r} leads to unknown state {target!r}")
        for en in sorted(FIRED.get(name, set())):
            if en not in events:
                errors.append(f"{name}: no transition for {en!r}, which its method fires")
        for (src, en), want in TARGET.items():
            if src == name and en in events and events[en] != want:
                errors.append(f"{name}: {en!r} leads to {events[en]!r}, not {want!r}")
        back_side = SPENDING_SIDE if name.startswith("SpendingTop_") else WALLET_SIDE
        for en, target in events.items():
            if (name, en) in TARGET:
                continue
            if (en in {"cancel", "copyAddress"} or name == "WalletTop_TransactionWebView") and target not in back_side:
                errors.append(f"{name}: {en!r} leads to {target!r}, not back to its tab")

    listed = []
    for path in sorted(source_dir.rglob("*.cpp")):
        listed += re.findall(r'"State_([A-Za-z0-9_]+)"', path.read_text(encoding="utf-8"))
    for name in names:
        count = listed.count(name)
        if count != 1:
            errors.append(f"{name}: the page's method table names State_{name} {count} times")
    for name in set(listed) - known:
        errors.append(f"State_{name}: listed by the page but not in the asset")
    return errors


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    errors = check(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
