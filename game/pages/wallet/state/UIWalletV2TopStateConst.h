/*
 * Gives the wallet page's state machine its vocabulary as compile-time 64-bit ids, hashed from
 * text. States come first, then the shared event ids, then one small struct for some of the states
 * that lists the events it answers to. Those structs hold aliases of the shared ids, so an event
 * id has a meaning only together with the state it is raised in. The texts have to match the
 * state-settings asset letter for letter, since a different spelling gives a different id and
 * nothing here would report it.
 */
#pragma once
// UIWalletV2TopStateConst: the wallet page's state ids (each the name hash of its state's
// name), the events its state-settings asset names per state, and that asset's address.

#include <cstdint>
#include <string_view>

#include "framework/core/util/Kiv.h"

namespace nerolu {

// Holds static constants only, so no instance is needed.
struct UIWalletV2TopStateConst {
  // The full project path, extension included; it has to change along with the asset if that is
  // moved or renamed. The view points at a literal, so it stays valid for the whole run.
  static constexpr std::string_view FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/WalletV2Top/WalletV2TopStateSettings.asset";

  // The id depends on the quoted text, not on the constant's name: the constant can be renamed
  // freely, the text cannot. A switch may use PageInit or InitState as a label but not both,
  // because equal case labels do not compile.
  static constexpr std::int64_t PageInit = kiv::Kiv::H("PageInit");
  /// The initial state: the same id as PageInit.
  static constexpr std::int64_t InitState = PageInit;
  // The loading state and the shown state are separate ids, so a test for SpendingTop does not
  // match while the page is in LoadSpendingTop.
  static constexpr std::int64_t LoadSpendingTop = kiv::Kiv::H("LoadSpendingTop");
  static constexpr std::int64_t SpendingTop = kiv::Kiv::H("SpendingTop");
  static constexpr std::int64_t SpendingTop_TokenTransferDialog = kiv::Kiv::H("SpendingTop_TokenTransferDialog");
  static constexpr std::int64_t SpendingTop_TokenTransferConfirmationDialog =
      kiv::Kiv::H("SpendingTop_TokenTransferConfirmationDialog");
  static constexpr std::int64_t SpendingTop_NftTransferDialog = kiv::Kiv::H("SpendingTop_NftTransferDialog");
  static constexpr std::int64_t SpendingTop_NftTransferConfirmationDialog =
      kiv::Kiv::H("SpendingTop_NftTransferConfirmationDialog");
  static constexpr std::int64_t SpendingTop_TransferConfirmingAndTransferSubmitted =
      kiv::Kiv::H("SpendingTop_TransferConfirmingAndTransferSubmitted");
  static constexpr std::int64_t SpendingTop_CreateWalletDialog = kiv::Kiv::H("SpendingTop_CreateWalletDialog");
  static constexpr std::int64_t LoadCreateWalletTop = kiv::Kiv::H("LoadCreateWalletTop");
  static constexpr std::int64_t CreateWalletTop_CreatePc = kiv::Kiv::H("CreateWalletTop_CreatePc");
  static constexpr std::int64_t CreateWalletTop_SkipSpCheck = kiv::Kiv::H("CreateWalletTop_SkipSpCheck");
  static constexpr std::int64_t CreateWalletTop_DisplaySp = kiv::Kiv::H("CreateWalletTop_DisplaySp");
  static constexpr std::int64_t CreateWalletTop_InputTestSp = kiv::Kiv::H("CreateWalletTop_InputTestSp");
  static constexpr std::int64_t CreateWalletTop_CreateWallet = kiv::Kiv::H("CreateWalletTop_CreateWallet");
  static constexpr std::int64_t LoadImportWalletTop = kiv::Kiv::H("LoadImportWalletTop");
  static constexpr std::int64_t ImportWalletTop_InputSp = kiv::Kiv::H("ImportWalletTop_InputSp");
  static constexpr std::int64_t ImportWalletTop_CreatePc = kiv::Kiv::H("ImportWalletTop_CreatePc");
  static constexpr std::int64_t LoadWalletTop = kiv::Kiv::H("LoadWalletTop");
  static constexpr std::int64_t WalletTop = kiv::Kiv::H("WalletTop");
  // The order of this list has no effect, as the values come from the hash; this id works the same
  // although it stands apart from the other ImportWalletTop ones.
  static constexpr std::int64_t ImportWalletTop_ImportWallet = kiv::Kiv::H("ImportWalletTop_ImportWallet");
  // The underscore after "Load" is part of the hashed text, unlike in LoadWalletTop; dropping it
  // to match the others would change the id.
  static constexpr std::int64_t Load_TransferWalletNftTop = kiv::Kiv::H("Load_TransferWalletNftTop");
  static constexpr std::int64_t WalletTop_ReceiveWalletDialog = kiv::Kiv::H("WalletTop_ReceiveWalletDialog");
  static constexpr std::int64_t WalletTop_TokenDepositDialog = kiv::Kiv::H("WalletTop_TokenDepositDialog");
  static constexpr std::int64_t WalletTop_TokenDepositConfirmationDialog =
      kiv::Kiv::H("WalletTop_TokenDepositConfirmationDialog");
  static constexpr std::int64_t WalletTop_NftDepositDialog = kiv::Kiv::H("WalletTop_NftDepositDialog");
  static constexpr std::int64_t WalletTop_NftDepositConfirmationDialog =
      kiv::Kiv::H("WalletTop_NftDepositConfirmationDialog");
  static constexpr std::int64_t WalletTop_DepositConfirmingAndTransactionSubmitted =
      kiv::Kiv::H("WalletTop_DepositConfirmingAndTransactionSubmitted");
  static constexpr std::int64_t WalletTop_TransactionWebView = kiv::Kiv::H("WalletTop_TransactionWebView");
  // This state and the two GoogleDriveImportWalletTop states below have no event struct further
  // down; code that leaves them uses the shared event ids or none from here.
  static constexpr std::int64_t LoadGoogleDriveImportWalletTop = kiv::Kiv::H("LoadGoogleDriveImportWalletTop");
  static constexpr std::int64_t GoogleDriveImportWalletTop_CreatePc =
      kiv::Kiv::H("GoogleDriveImportWalletTop_CreatePc");
  static constexpr std::int64_t GoogleDriveImportWalletTop_CreateWallet =
      kiv::Kiv::H("GoogleDriveImportWalletTop_CreateWallet");
  static constexpr std::int64_t WalletTop_TokenBridgeDialog = kiv::Kiv::H("WalletTop_TokenBridgeDialog");
  static constexpr std::int64_t WalletTop_TokenBridgeConfirmationDialog =
      kiv::Kiv::H("WalletTop_TokenBridgeConfirmationDialog");

  /// The event names of the state-settings asset.
  static constexpr std::int64_t EventNext = kiv::Kiv::H("next");
  // Events and states are both plain std::int64_t, so the compiler accepts a state id where an
  // event is expected; keep the Event prefix in mind when passing them.
  static constexpr std::int64_t EventCancel = kiv::Kiv::H("cancel");
  static constexpr std::int64_t EventCreateWallet = kiv::Kiv::H("create_wallet");
  static constexpr std::int64_t EventImportWallet = kiv::Kiv::H("import_wallet");
  static constexpr std::int64_t EventGoogleDriveImportWallet = kiv::Kiv::H("google_drive_import_wallet");
  static constexpr std::int64_t EventCreateSuccess = kiv::Kiv::H("create_success");
  static constexpr std::int64_t EventImportSuccess = kiv::Kiv::H("import_success");
  // Written in camel case, while the other event texts are lower case with underscores. The hash
  // is of this exact spelling, so it must not be brought into line with them.
  static constexpr std::int64_t EventCopyAddress = kiv::Kiv::H("copyAddress");

  // Each struct is named after its state plus "Event". PageInitEvent::Next equals
  // SpendingTop_TokenTransferDialogEvent::Next, so a handler that compares only the event cannot
  // tell which state raised it.
  struct PageInitEvent {
    static constexpr std::int64_t Next = EventNext;
  };
  struct SpendingTop_TokenTransferDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct SpendingTop_TokenTransferConfirmationDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct SpendingTop_NftTransferDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct SpendingTop_NftTransferConfirmationDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  // Lists no Cancel: of the spending transfer's states, this one can only be left forward.
  struct SpendingTop_TransferConfirmingAndTransferSubmittedEvent {
    static constexpr std::int64_t Next = EventNext;
  };
  // The dialog has three ways on, each with its own event in place of a common Next, so the event
  // itself carries the player's choice.
  struct SpendingTop_CreateWalletDialogEvent {
    static constexpr std::int64_t CreateWallet = EventCreateWallet;
    static constexpr std::int64_t ImportWallet = EventImportWallet;
    static constexpr std::int64_t GoogleDriveImportWallet = EventGoogleDriveImportWallet;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct WalletTop_TokenBridgeDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  /// "next" once the wallet tab has finished a confirmed bridge, so the tab reloads.
  struct WalletTop_TokenBridgeConfirmationDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  // Only success is listed; a failed creation has no event of its own here.
  struct CreateWalletTop_CreateWalletEvent {
    static constexpr std::int64_t CreateSuccess = EventCreateSuccess;
  };
  struct ImportWalletTop_InputSpEvent {
    static constexpr std::int64_t Next = EventNext;
  };
  struct ImportWalletTop_CreatePcEvent {
    static constexpr std::int64_t ImportSuccess = EventImportSuccess;
  };
  // The same id as ImportWalletTop_CreatePcEvent::ImportSuccess: both states report a finished
  // import with one event, and only the current state tells them apart.
  struct ImportWalletTop_ImportWalletEvent {
    static constexpr std::int64_t ImportSuccess = EventImportSuccess;
  };
  // There is no Next here: copying the address and cancelling are the two events of this dialog.
  struct WalletTop_ReceiveWalletDialogEvent {
    static constexpr std::int64_t CopyAddress = EventCopyAddress;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct WalletTop_TokenDepositDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct WalletTop_TokenDepositConfirmationDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct WalletTop_NftDepositDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  struct WalletTop_NftDepositConfirmationDialogEvent {
    static constexpr std::int64_t Next = EventNext;
    static constexpr std::int64_t Cancel = EventCancel;
  };
  // The deposit's counterpart of the spending transfer's last state, again with Next alone.
  struct WalletTop_DepositConfirmingAndTransactionSubmittedEvent {
    static constexpr std::int64_t Next = EventNext;
  };
  struct WalletTop_TransactionWebViewEvent {
    static constexpr std::int64_t Next = EventNext;
  };
};

}  // namespace nerolu
