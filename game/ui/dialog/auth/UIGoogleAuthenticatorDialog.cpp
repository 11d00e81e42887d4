/*
 * Reads the authenticator notice's look from its template, chooses a colour entry by the page the
 * user came from, and then lets the base class finish the initialization. RegisterComponent
 * supplies the field reader and the decision handler, while RegisterViewModel adds the view model
 * to the container. InitializeAsync applies the pictures first and continues to the base even when
 * no entry fits.
 */
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialog.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/page/facade/KivPage.h"
#include "framework/page/settings/PageSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

// Only a string member sets the path; anything else keeps the link's present one.
template <class T>
void AuthenticatorNoticeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Missing keys give chain value 0 and empty sprite names, but a present member of another type
// throws from value().
UIGoogleAuthenticatorDialogColorData AuthenticatorNoticeColorEntry(const nlohmann::json& j) {
  UIGoogleAuthenticatorDialogColorData entry;
  entry.chainEnum = static_cast<ChangeColorChainEnum>(j.value("chainEnum", 0));
  entry.bgSprite = j.value("bgSprite", std::string());
  entry.centerButtonIconSprite = j.value("centerButtonIconSprite", std::string());
  return entry;
}

}  // namespace

// The applied entry stays behind: the copy has the list to pick from, yet its ColorData() is empty
// until it is initialized.
UIGoogleAuthenticatorDialog::UIGoogleAuthenticatorDialog(const UIGoogleAuthenticatorDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      footerCenterButtonList(kiv::ComponentLink<UIButton>::CopyFor(other.footerCenterButtonList, other)),
      colorDataList(other.colorDataList) {}

void UIGoogleAuthenticatorDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIGoogleAuthenticatorDialog>(
      "UIGoogleAuthenticatorDialog", {{"OnClickDecision", &UIGoogleAuthenticatorDialog::OnClickDecision}},
      [](UIGoogleAuthenticatorDialog& d, const nlohmann::json& j) {
        AuthenticatorNoticeLink(j, "bgImage", d.bgImage);
        AuthenticatorNoticeLink(j, "footerCenterButtonList", d.footerCenterButtonList);
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
          // Emptied only once an array has been found, so a template without "colorDataList" keeps
          // the entries already there.
          d.colorDataList.clear();
          for (const auto& entry : *it) d.colorDataList.push_back(AuthenticatorNoticeColorEntry(entry));
        }
      });
}

void UIGoogleAuthenticatorDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIGoogleAuthenticatorDialogViewModel>();
}

plat::Task<> UIGoogleAuthenticatorDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto prev = kiv::KivPage::GetPrevPageData();
  // The checks run left to right, so a missing previous page or missing settings yields false
  // before pageName is read.
  const bool fromWalletSetting =
      prev && prev->PageSettings && prev->PageSettings->pageName == ChainColoredPrevPage;
  // Coming from "WalletSetting" on a chain of value 2 picks entry 2; coming from any other page on
  // that same chain picks the NoChain entry.
  const ChangeColorChainEnum chain = fromWalletSetting ? ProjectUtil::GetCurrentChainKind() : ChangeColorChainEnum::NoChain;
  if (const auto* entry = GameDialogChainColor::Pick(colorDataList, chain)) {
    colorData_ = *entry;
    if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
    // The button and its image are tested separately from the background, so either picture can be
    // applied without the other.
    if (const auto button = footerCenterButtonList.Get(*this)) {
      if (const auto face = button->Image()) face->set_spriteName(entry->centerButtonIconSprite);
    }
  } else {
    plat::Debug::LogError("UIGoogleAuthenticatorDialog has no colour entry for the chain " +
                          std::to_string(static_cast<int>(chain)));
  }
  // Must run on both branches above, since the view model is bound here; returning early on a
  // missing entry would leave the dialog unbound. The token is moved because nothing after this
  // uses it.
  plat::Task<> bind = UIGameDialog::InitializeAsync(std::move(cancelToken));
  co_await bind;
}

void UIGoogleAuthenticatorDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) {
    return CloseAsync(UIGoogleAuthenticatorDialogResult::Decision, nullptr, std::move(token));
  });
}

}  // namespace nerolu
