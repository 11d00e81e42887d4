#pragma once
// UIReceiveWalletDialog, a wallet dialog: the player's wallet address as text and as a QR
// code, with a copy button; a press held on the guard panel closes it with "Cancel".
//
// The address shown is the one derived on this device. When the game server holds another
// address for the player, the dialog shows the mismatch warning and no QR code, so that
// nobody is invited to pay into an address the device cannot spend from. Without a local
// address the label is empty and no code is shown.
//
// Template fields, besides the dialog base's: "bgImage", "copyButton" (Image), "addressText"
// (Text), "qrImageArea" (RectTransform: the code's size), "qrRawImage" (RawImage),
// "mismatchWarning" (object), "colorDataList" (UIReceiveWalletDialogColorData entries).
// Handler: "OnClickCopy".

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialogColorData.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/text/Text.h"

namespace kiv {
class QRCodeTextureGenerator;
}

namespace plat {
class Texture2D;
}

namespace nerolu {

class UIReceiveWalletDialog : public UIGameDialog<UIReceiveWalletDialog, UIReceiveWalletDialogViewModel> {
 public:
  UIReceiveWalletDialog() = default;
  UIReceiveWalletDialog(const UIReceiveWalletDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<plat::Image> copyButton;
  kiv::ComponentLink<plat::Text> addressText;
  kiv::ComponentLink<plat::RectTransform> qrImageArea;
  kiv::ComponentLink<plat::RawImage> qrRawImage;
  kiv::ComponentLink<plat::Transform> mismatchWarning;
  std::vector<UIReceiveWalletDialogColorData> colorDataList;

  /// The view model, and the container's QR generator (a generator of its own without one).
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The address, the code (or the warning) and the current chain's colours.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Puts the address label's text on the clipboard and closes with "Decision".
  void OnClickCopy();

  /// The code texture shown (null while none is).
  [[nodiscard]] std::shared_ptr<plat::Texture2D> QrTexture() const { return qrTexture_; }
  [[nodiscard]] const std::optional<UIReceiveWalletDialogColorData>& ColorData() const noexcept { return colorData_; }

 private:
  std::shared_ptr<kiv::QRCodeTextureGenerator> generator_;
  std::shared_ptr<plat::Texture2D> qrTexture_;
  std::string qrText_;
  std::optional<UIReceiveWalletDialogColorData> colorData_;
};

/// The results UIReceiveWalletDialog closes with.
struct UIReceiveWalletDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
