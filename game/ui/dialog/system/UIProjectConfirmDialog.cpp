/*
 * Draws a confirmation dialog in the look of the current chain. Registration reads the links and
 * the colour entries from the template, and a copied dialog takes both over. Each view update lets
 * the base draw its texts, then picks the current chain's entry from the list and applies it to
 * the background and the two buttons. The entry applied is kept as a copy for callers that ask for
 * it later.
 */
#include "game/ui/dialog/system/UIProjectConfirmDialog.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/app/util/ProjectUtil.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {
template <class T>
void ProjectConfirmLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A missing key or a value that is not a string leaves the link as it was, so a template need
  // not name each part.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

UIConfirmSwapDialogColorData ProjectConfirmColorEntry(const nlohmann::json& j) {
  UIConfirmSwapDialogColorData entry;
  // Absent fields fall back: the chain to the enum value 0, the sprites to empty names.
  entry.chainEnum = static_cast<ChangeColorChainEnum>(j.value("chainEnum", 0));
  entry.bgSprite = j.value("bgSprite", std::string());
  entry.cancelButtonSprite = j.value("cancelButtonSprite", std::string());
  entry.decisionButtonSprite = j.value("decisionButtonSprite", std::string());
  return entry;
}
}  // namespace

// The applied entry is not carried over: a clone reports none until its own first view update.
UIProjectConfirmDialog::UIProjectConfirmDialog(const UIProjectConfirmDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)),
      colorDataList(other.colorDataList) {}

void UIProjectConfirmDialog::RegisterComponent() {
  // The class declares no OnClickDecision of its own; the name resolves to the inherited one.
  RegisterGameDialogComponent<UIProjectConfirmDialog>(
      "UIProjectConfirmDialog", {{"OnClickDecision", &UIProjectConfirmDialog::OnClickDecision}},
      [](UIProjectConfirmDialog& d, const nlohmann::json& j) {
        ProjectConfirmLink(j, "bgImage", d.bgImage);
        ProjectConfirmLink(j, "cancelButton", d.cancelButton);
        ProjectConfirmLink(j, "confirmButton", d.confirmButton);
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
          // Cleared first so that the template's list replaces the entries already there instead
          // of adding to them. An empty array therefore empties the list, while a missing key
          // keeps it.
          d.colorDataList.clear();
          for (const auto& entry : *it) d.colorDataList.push_back(ProjectConfirmColorEntry(entry));
        }
      });
}

plat::Task<> UIProjectConfirmDialog::UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) {
  plat::Task<> texts = kiv::UIDialogBase::UpdateViewAsync(updateFlag, cancelToken);
  co_await texts;
  const ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  const auto* entry = GameDialogChainColor::Pick(colorDataList, chain);
  if (!entry) {
    plat::Debug::LogError("UIProjectConfirmDialog has no colour entry for the chain " +
                          std::to_string(static_cast<int>(chain)));
    // The texts are already drawn by now; the pictures and the stored entry stay those of the
    // previous update.
    co_return;
  }
  colorData_ = *entry;
  if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
  if (const auto button = cancelButton.Get(*this)) {
    // The picture is a separate part of the button and may be absent; the label's colour is set
    // either way.
    if (const auto face = button->Image()) face->set_spriteName(entry->cancelButtonSprite);
    button->SetColor(ChangeColorDefine::GetColor(entry->chainEnum, ChangeColorDefineColorType::Main));
  }
  if (const auto button = confirmButton.Get(*this)) {
    if (const auto face = button->Image()) face->set_spriteName(entry->decisionButtonSprite);
  }
}

}  // namespace nerolu
