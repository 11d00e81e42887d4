#pragma once
// UIWalletV2WalletSendForm: what the send-token and send-NFT forms share: the destination
// field with its paste and QR-scan buttons and its check, the chain's tint, the footer's
// "Transfer" and back buttons, and the passcode check before a send.
//
// The destination must be an address (WalletSendAddress); a scanned payment URI fills in
// its address when it is meant for the current chain, any other scan fills in the text as
// it came (and the check refuses it). The footer's centre button starts one transfer at a
// time: a tap while an earlier tap's fee estimate or dialogs still run is ignored.
//
// Template fields: "tokenImg", "tokenBtn", "toAddressInputField", "availableValueTxt",
// "assetIdTxt", "urlImage", "txtAssetId", "statusArea", "tackleStatus", "qrCodeButton",
// "pasteButton", "qrCodeCameraImage", "qrCodeCancelButton", "textList" (paths from the
// form's object). Buttons named "OnClickPasteBtn" paste, "OnClickAddressRightBtn" is the
// address field's right-hand button (the scan).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/device/qr/QRCodeDecoder.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/pages/wallet/subpages/common/WalletSendActions.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace kiv {
class QRCodeReader;
}  // namespace kiv

namespace plat {
class Button;
class RawImage;
}  // namespace plat

namespace nerolu {

class UIButton;
class UIInputField;
class UITackleStatus;
class UIText;
class UITokenImg;
class UIUrlImage;
class UIWalletV2WalletTopViewModel;

class UIWalletV2WalletSendForm : public plat::Cloneable<UIWalletV2WalletSendForm>, public plat::di::IInjectable {
 public:
  /// How the passcode check ended.
  enum class AuthenticationOutcome { Closed, Back, Passed };

  UIWalletV2WalletSendForm() = default;
  UIWalletV2WalletSendForm(const UIWalletV2WalletSendForm& other);
  ~UIWalletV2WalletSendForm() override;

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIButton> tokenBtn;
  kiv::ComponentLink<UIInputField> toAddressInputField;
  kiv::ComponentLink<UIText> availableValueTxt;
  kiv::ComponentLink<UIText> assetIdTxt;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::Transform> txtAssetId;
  kiv::ComponentLink<plat::Transform> statusArea;
  kiv::ComponentLink<UITackleStatus> tackleStatus;
  kiv::ComponentLink<UIButton> qrCodeButton;
  kiv::ComponentLink<UIButton> pasteButton;
  kiv::ComponentLink<plat::RawImage> qrCodeCameraImage;
  kiv::ComponentLink<UIButton> qrCodeCancelButton;
  std::vector<kiv::ComponentLink<UIText>> textList;

  /// The dialogs and the status query (the game's own unless a test replaces them).
  WalletSendActions actions = WalletSendActions::Game();

  /// Takes the wallet tab's view model and the QR reader (and, in a derived form, its own
  /// view model) from the wallet page's container.
  void Inject(plat::di::IObjectResolver& resolver) override;

  /// The clipboard's text, trailing blanks removed, in the address field.
  void OnClickPasteBtn();
  /// Starts a QR scan into the preview (the reader asks for the camera first).
  void OnClickQRCodeButton();
  plat::Task<> StartQRCodeCameraAsync();
  /// Hides the preview; a scanned text goes into the address field (see the class comment).
  void OnQRCodeRead(const kiv::QRCodeScanResult& result);
  /// Ends the scan without a text.
  void OnClickQRCodeCancel();
  /// The footer's centre button (a derived form's transfer; nothing here).
  virtual void OnClickTransferBtn() {}
  /// The footer's back button (a derived form's; nothing here).
  virtual void OnBackWalletTop() {}

  /// Whether a load of the form still runs.
  [[nodiscard]] bool IsLoading() const noexcept { return _runningLoads > 0; }
  /// Whether a transfer started by the centre button still runs.
  [[nodiscard]] bool IsTransferRunning() const noexcept { return _transferRunning; }
  [[nodiscard]] const std::shared_ptr<UIWalletV2WalletTopViewModel>& WalletTopViewModel() const noexcept {
    return _walletTopViewModel;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

  /// The click handlers the form's buttons name (the paste button's here; a derived form
  /// adds its own).
  virtual std::vector<std::pair<std::string, void (*)(UIWalletV2WalletSendForm&)>> NamedHandlers() const;

  /// Empties and resets the address field, points its right-hand button at the scan, binds
  /// the stop-scan button once, hides the preview.
  void PrepareAddressEntry();
  /// Empties and resets another field of the form.
  static void ResetField(UIInputField* field);
  /// Copies the address field into `toAddress` and shows or clears its message.
  bool CheckAddress(std::string& toAddress);
  /// Shows `message` under the address field.
  void ShowAddressMessage(const std::string& message);
  /// Tints the texts of the text list with the chain's main colour.
  void TintTexts(ChangeColorChainEnum chain);
  /// Gives a button's face the sprite named (none: left as it is).
  static void SetButtonSprite(const std::shared_ptr<UIButton>& button, const std::string& spriteName);
  /// The footer with "Transfer" (centre) and back.
  plat::Task<> OpenFooterAsync(plat::CancellationToken cancel);
  /// Hides the form and the footer and runs the verification dialog (authenticator code,
  /// then passcode); shows the form and its footer again however it ends.
  plat::Task<AuthenticationOutcome> RunAuthenticationStepAsync(plat::CancellationToken cancel);
  /// The id of the chain the wallet is on; empty when unknown.
  [[nodiscard]] std::string CurrentChainId() const;
  /// Starts `work` in the form's scope, ended with the form.
  void StartInForm(plat::Task<> work);
  [[nodiscard]] plat::CancellationToken FormToken() const { return tasks_.Token(); }

  /// Counts a running load for its scope.
  class LoadCount {
   public:
    explicit LoadCount(int& count) : count_(count) { ++count_; }
    ~LoadCount() { --count_; }
    LoadCount(const LoadCount&) = delete;
    LoadCount& operator=(const LoadCount&) = delete;

   private:
    int& count_;
  };

  /// Takes the latch; false (and nothing taken) when a transfer runs.
  bool TryBeginTransfer();
  void EndTransfer() noexcept { _transferRunning = false; }

  std::shared_ptr<UIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<kiv::QRCodeReader> _qrCodeReader;
  int _runningLoads = 0;

 private:
  void BindNamedButtons();

  bool _transferRunning = false;
  std::optional<int> _cancelListener;
  std::vector<std::pair<std::weak_ptr<plat::Button>, int>> _namedBindings;
  kiv::OwnTaskScope tasks_;
};

/// Holds the form's latch until the scope ends, however it ends.
class WalletSendTransferHold {
 public:
  explicit WalletSendTransferHold(std::function<void()> release) : release_(std::move(release)) {}
  ~WalletSendTransferHold() {
    if (release_) release_();
  }
  WalletSendTransferHold(const WalletSendTransferHold&) = delete;
  WalletSendTransferHold& operator=(const WalletSendTransferHold&) = delete;

 private:
  std::function<void()> release_;
};

}  // namespace nerolu
