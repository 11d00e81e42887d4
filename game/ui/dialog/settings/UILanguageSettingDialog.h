#pragma once
// UILanguageSettingDialog, a settings dialog: one radio option per language entry of the
// build's localisation settings (ProjectUtil::GetProjectLocalizeSettings), keyed by the
// entry's localizeKey and labelled with its localizeSettingBtnName. Drawing adds the options
// of the entries it does not show yet (from the option template, under the options' parent,
// so a second drawing adds none), clears every option and selects the first whose key is the
// view model's Language. A press clears every selected option before the option selects
// itself. The decision, with the guard over the dialog raised, takes the selected key into
// Language (kept when none is selected), applies it with ProjectUtil::ChangeLanguage (the
// locale and the server requests' "X-App-Language" header), lowers the guard and closes with
// "Decision"; cancel applies nothing.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "languageSelectButtons" [UISortDisplayButton options the layout holds already],
// "languageSelectButtonPrefab" (the option template, a UISortDisplayButton with a label),
// "parentPrefab" (where new options go). Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/settings/UILanguageSettingDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UISortDisplayButton;

class UILanguageSettingDialog : public UIGameDialog<UILanguageSettingDialog, UILanguageSettingDialogViewModel> {
 public:
  UILanguageSettingDialog() = default;
  UILanguageSettingDialog(const UILanguageSettingDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  std::vector<kiv::ComponentLink<UISortDisplayButton>> languageSelectButtons;
  kiv::ComponentLink<UISortDisplayButton> languageSelectButtonPrefab;
  kiv::ComponentLink<plat::Transform> parentPrefab;

  /// The missing options added, every option cleared, the first whose key is Language selected.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The options' select callback: clears every selected option.
  void OnClickLanguageSelectButton();
  /// Starts the decision (OnClickDecisionImplAsync) on the dialog's destruction token.
  void OnClickDecision();
  /// Language from the first selected option, ProjectUtil::ChangeLanguage under the raised
  /// guard over the dialog, then the close with "Decision".
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);

  /// The live options in order.
  [[nodiscard]] std::vector<std::shared_ptr<UISortDisplayButton>> Options() const;
};

/// The results UILanguageSettingDialog closes with.
struct UILanguageSettingDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
