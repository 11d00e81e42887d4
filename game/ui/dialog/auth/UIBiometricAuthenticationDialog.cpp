/*
 * Reads the biometric offer's look from its template and applies the entry for the current chain
 * when the dialog starts. The reader passed by RegisterComponent fills the two links and the
 * colour list, the copy constructor carries them into another dialog, and Initialize picks from
 * the list and sets the sprites. The links are looked up against the dialog at use, so an
 * unresolved one skips its own picture only.
 */
#include "game/ui/dialog/auth/UIBiometricAuthenticationDialog.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/app/util/ProjectUtil.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

// A missing or non-string member leaves the link as it was.
template <class T>
void BiometricOfferLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// The defaults stand in for missing keys only: a present member of the wrong type, such as
// "bgSprite": 5, makes value() throw.
UIBiometricAuthenticationDialogColorData BiometricOfferColorEntry(const nlohmann::json& j) {
  UIBiometricAuthenticationDialogColorData entry;
  entry.chainEnum = static_cast<ChangeColorChainEnum>(j.value("chainEnum", 0));
  entry.bgSprite = j.value("bgSprite", std::string());
  entry.decisionButtonSprite = j.value("decisionButtonSprite", std::string());
  return entry;
}

}  // namespace

// colorData_ is left out, so a copy reports no applied entry until its own Initialize.
UIBiometricAuthenticationDialog::UIBiometricAuthenticationDialog(const UIBiometricAuthenticationDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)),
      colorDataList(other.colorDataList) {}

void UIBiometricAuthenticationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIBiometricAuthenticationDialog>(
      "UIBiometricAuthenticationDialog", {{"OnClickDecision", &UIBiometricAuthenticationDialog::OnClickDecision}},
      [](UIBiometricAuthenticationDialog& d, const nlohmann::json& j) {
        BiometricOfferLink(j, "bgImage", d.bgImage);
        BiometricOfferLink(j, "decisionButton", d.decisionButton);
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
          // Cleared so that the template's list replaces the old one: two entries read over three
          // leave two, not five.
          d.colorDataList.clear();
          for (const auto& entry : *it) d.colorDataList.push_back(BiometricOfferColorEntry(entry));
        }
      });
}

plat::Task<> UIBiometricAuthenticationDialog::Initialize(plat::CancellationToken cancelToken) {
  NoteInitialize(cancelToken);
  const ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  const auto* entry = GameDialogChainColor::Pick(colorDataList, chain);
  // Without an entry the task still completes normally, and colorData_ keeps what an earlier call
  // applied.
  if (!entry) {
    plat::Debug::LogError("UIBiometricAuthenticationDialog has no colour entry for the chain " +
                          std::to_string(static_cast<int>(chain)));
    return plat::Task<>::CompletedTask();
  }
  // Held by value, so ColorData() does not depend on colorDataList staying unchanged.
  colorData_ = *entry;
  if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
  if (const auto button = decisionButton.Get(*this)) {
    if (const auto face = button->Image()) face->set_spriteName(entry->decisionButtonSprite);
  }
  return plat::Task<>::CompletedTask();
}

void UIBiometricAuthenticationDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) {
    return CloseAsync(UIBiometricAuthenticationDialogResult::Decision, nullptr, std::move(token));
  });
}

}  // namespace nerolu
