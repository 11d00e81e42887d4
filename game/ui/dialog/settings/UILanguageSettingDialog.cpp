/*
 * Turns the build's language entries into radio options and the selected one into the applied
 * language. Options the layout already holds and options made while drawing share one link list,
 * languageSelectButtons, and drawing, clearing and deciding read it through Options(). Between a
 * drawing and the decision the choice lives only in the options' OwnSelect flags; in this dialog
 * Language is written only by the decision.
 */
#include "game/ui/dialog/settings/UILanguageSettingDialog.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/app/util/ProjectUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"

namespace nerolu {

UILanguageSettingDialog::UILanguageSettingDialog(const UILanguageSettingDialog& other)
    : UIGameDialog(other),
      languageSelectButtonPrefab(kiv::ComponentLink<UISortDisplayButton>::CopyFor(other.languageSelectButtonPrefab, other)),
      parentPrefab(kiv::ComponentLink<plat::Transform>::CopyFor(other.parentPrefab, other)) {
  for (const auto& link : other.languageSelectButtons)
    languageSelectButtons.push_back(kiv::ComponentLink<UISortDisplayButton>::CopyFor(link, other));
}

void UILanguageSettingDialog::RegisterComponent() {
  RegisterGameDialogComponent<UILanguageSettingDialog>(
      "UILanguageSettingDialog", {{"OnClickDecision", &UILanguageSettingDialog::OnClickDecision}},
      [](UILanguageSettingDialog& d, const nlohmann::json& j) {
        // An array replaces the links already held, skipping entries that are no strings; a
        // missing or other value leaves them as they are.
        if (const auto it = j.find("languageSelectButtons"); it != j.end() && it->is_array()) {
          d.languageSelectButtons.clear();
          for (const auto& path : *it)
            if (path.is_string()) d.languageSelectButtons.emplace_back().SetPath(path.get<std::string>());
        }
        if (const auto it = j.find("languageSelectButtonPrefab"); it != j.end() && it->is_string())
          d.languageSelectButtonPrefab.SetPath(it->get<std::string>());
        if (const auto it = j.find("parentPrefab"); it != j.end() && it->is_string())
          d.parentPrefab.SetPath(it->get<std::string>());
      });
}

void UILanguageSettingDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UILanguageSettingDialogViewModel>();
}

std::vector<std::shared_ptr<UISortDisplayButton>> UILanguageSettingDialog::Options() const {
  std::vector<std::shared_ptr<UISortDisplayButton>> options;
  // Links that find no option, or a dead one, drop out, so positions here need not match
  // languageSelectButtons.
  for (const auto& link : languageSelectButtons)
    if (auto option = link.Get(*this); option && option->IsAlive()) options.push_back(std::move(option));
  return options;
}

plat::Task<> UILanguageSettingDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  std::set<std::string> shown;
  for (const auto& option : Options()) shown.insert(option->SortDisplayButton());
  const auto templ = languageSelectButtonPrefab.Get(*this);
  const auto parent = parentPrefab.Get(*this);
  if (const auto settings = ProjectUtil::GetProjectLocalizeSettings(); settings && templ) {
    // A weak reference, because the options keep the callback below and may be pressed after the
    // dialog is gone.
    const auto weak = WeakSelfOf(*this);
    for (const auto& entry : settings->localizeSettingsData) {
      // The insert fails both for a key shown already and for one listed twice: with "ja" shown,
      // entries "ja", "en", "en" make a single "en" option.
      if (!shown.insert(entry.localizeKey).second) continue;
      auto option = kiv::Kiv::InstantiatePrefab<UISortDisplayButton>(templ->gameObject().SharedFromThis(),
                                                                      parent ? parent.get() : nullptr);
      option->gameObject().SetActive(true);
      option->OnClickSelectButtonAction = [weak] {
        if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickLanguageSelectButton();
      };
      option->SetSortDisplayButton(entry.localizeKey);
      if (const auto label = option->SelectText()) label->SetText(entry.localizeSettingBtnName, false);
      // Without this link Options() would miss the new option below, and the next drawing would
      // add it again.
      languageSelectButtons.emplace_back().Set(option);
    }
  }
  // Read again, as the loop above may have added options.
  const auto options = Options();
  for (const auto& option : options) option->SetInactiveRadioButton();
  if (const auto model = DialogViewModel()) {
    // The first match alone is pressed; when no key matches, every option stays cleared and a
    // decision then keeps Language.
    for (const auto& option : options) {
      if (option->SortDisplayButton() != model->Language) continue;
      option->OnClickButton();
      break;
    }
  }
  return plat::Task<>::CompletedTask();
}

void UILanguageSettingDialog::OnClickLanguageSelectButton() {
  for (const auto& option : Options())
    if (option->OwnSelect) option->SetInactiveRadioButton();
}

void UILanguageSettingDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UILanguageSettingDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  // Holds the dialog until the close has been awaited.
  const auto keepAlive = SharedSelf();
  if (const auto guard = TouchGuardOver()) guard->SetActive(true);
  if (const auto model = DialogViewModel()) {
    for (const auto& option : Options()) {
      if (!option->OwnSelect) continue;
      model->Language = option->SortDisplayButton();
      break;
    }
    // Runs even when no option was selected, applying the kept Language again.
    ProjectUtil::ChangeLanguage(model->Language);
  }
  if (const auto guard = TouchGuardOver()) guard->SetActive(false);
  co_await CloseAsync(UILanguageSettingDialogResult::Decision, nullptr, std::move(token));
}

}  // namespace nerolu
