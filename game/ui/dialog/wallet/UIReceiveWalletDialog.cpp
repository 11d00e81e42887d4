/*
 * Shows the locally derived address as text and QR code, checks it against the server's address
 * and colours the dialog for the current chain. Each redraw reads the addresses again, but the
 * code texture is kept and generated anew only when the address differs from the one it was made
 * for. The copy click takes its text from the label, so it relies on a redraw having filled it.
 */
#include "game/ui/dialog/wallet/UIReceiveWalletDialog.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/device/Clipboard.h"

namespace nerolu {

namespace {

/// Addresses compare without regard to the case of their hex digits (checksum casing).
bool ReceiveWalletSameAddress(const std::string& a, const std::string& b) {
  // The size test must come first, because this std::equal reads as many characters from b as a
  // has. "0xAb" and "0xaB" are the same; "0xAb" and "0xAb1" are not.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative char values, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The copy shares the generator but not the texture, its text or the applied colours, which its
// own first redraw produces.
UIReceiveWalletDialog::UIReceiveWalletDialog(const UIReceiveWalletDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      copyButton(kiv::ComponentLink<plat::Image>::CopyFor(other.copyButton, other)),
      addressText(kiv::ComponentLink<plat::Text>::CopyFor(other.addressText, other)),
      qrImageArea(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.qrImageArea, other)),
      qrRawImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.qrRawImage, other)),
      mismatchWarning(kiv::ComponentLink<plat::Transform>::CopyFor(other.mismatchWarning, other)),
      colorDataList(other.colorDataList),
      generator_(other.generator_) {}

void UIReceiveWalletDialog::RegisterComponent() {
  using Entry = UIReceiveWalletDialogColorData;
  RegisterGameDialogComponent<UIReceiveWalletDialog>(
      "UIReceiveWalletDialog", {{"OnClickCopy", &UIReceiveWalletDialog::OnClickCopy}},
      [](UIReceiveWalletDialog& d, const nlohmann::json& j) {
        wallet_dialog::ReadLink(j, "bgImage", d.bgImage);
        wallet_dialog::ReadLink(j, "copyButton", d.copyButton);
        wallet_dialog::ReadLink(j, "addressText", d.addressText);
        wallet_dialog::ReadLink(j, "qrImageArea", d.qrImageArea);
        wallet_dialog::ReadLink(j, "qrRawImage", d.qrRawImage);
        wallet_dialog::ReadLink(j, "mismatchWarning", d.mismatchWarning);
        wallet_dialog::ReadColorList<Entry>(j, d.colorDataList,
                                            {{"bgSprite", &Entry::bgSprite}, {"buttonSprite", &Entry::buttonSprite}});
      });
}

void UIReceiveWalletDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIReceiveWalletDialogViewModel>();
}

void UIReceiveWalletDialog::Inject(plat::di::IObjectResolver& resolver) {
  UIGameDialog::Inject(resolver);
  generator_ = resolver.TryResolve<kiv::QRCodeTextureGenerator>();
}

plat::Task<> UIReceiveWalletDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto vm = DialogViewModel();
  std::string local;
  // The delegate can be replaced, and calling an empty std::function throws, hence the test. No
  // wallet becomes an empty string.
  if (vm && vm->LocalWalletAddress) local = vm->LocalWalletAddress().value_or("");
  // An unknown address on either side is no mismatch: a local "0xAb" against an empty server
  // address gives false, and the code is still shown.
  const bool mismatch = vm && !local.empty() && !vm->Address.empty() && !ReceiveWalletSameAddress(local, vm->Address);
  if (const auto label = addressText.Get(*this)) label->set_text(local);
  if (const auto warning = mismatchWarning.Get(*this)) warning->gameObject().SetActive(mismatch);

  const bool showCode = !local.empty() && !mismatch;
  if (showCode && (!qrTexture_ || qrText_ != local)) {
    if (!generator_) generator_ = std::make_shared<kiv::QRCodeTextureGenerator>();
    kiv::QRCodeRect size;
    if (const auto area = qrImageArea.Get(*this)) {
      const auto s = area->size();
      size = {s.x, s.y};
    }
    // Cleared before generating, so that a failure cannot leave an earlier address's code on
    // screen. As the texture is then null, the next redraw tries again, for instance once the area
    // measures at least 1 by 1.
    qrTexture_.reset();
    qrText_.clear();
    if (size.width >= 1.0f && size.height >= 1.0f) {
      try {
        qrTexture_ = generator_->Generate(local, size, 0);
        qrText_ = local;
      } catch (const std::invalid_argument&) {
        plat::Debug::LogError("UIReceiveWalletDialog: the code does not fit its area");
      }
    }
  } else if (!showCode) {
    qrTexture_.reset();
    qrText_.clear();
  }
  if (const auto image = qrRawImage.Get(*this)) {
    image->set_texture(qrTexture_);
    // Hidden whenever there is no texture: no address, a mismatch, too small an area or a failed
    // generation.
    image->gameObject().SetActive(qrTexture_ != nullptr);
  }

  // When no entry is picked, ColorData() is empty and the sprites stay as they were.
  colorData_.reset();
  if (const auto* entry = GameDialogChainColor::PickCurrent(colorDataList)) {
    colorData_ = *entry;
    if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
    if (const auto image = copyButton.Get(*this)) image->set_spriteName(entry->buttonSprite);
  }
  co_return;
}

void UIReceiveWalletDialog::OnClickCopy() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    const auto label = addressText.Get(*this);
    plat::Clipboard::set_text(label ? label->text() : std::string());
    co_await CloseAsync(UIReceiveWalletDialogResult::Decision, nullptr, token);
  });
}

}  // namespace nerolu
