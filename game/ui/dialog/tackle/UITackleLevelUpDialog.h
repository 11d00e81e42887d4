#pragma once
// UITackleLevelUpDialog: confirms raising a tackle's level by one. It shows the tackle's
// picture, the levels before and after, one cost row per cost (the list scrolls only past
// three rows), the skill the new level releases, and, when the level-up is not possible,
// the reason and the buy-zavo offer (TackleBuyZavoRule). The decision runs the page's
// LevelUpApiAction once and then closes with "Decision"; without a delegate, or when it
// fails, the dialog stays open. Cancel (the base's) closes with "Cancel".
//
// Template fields (paths from the dialog's object), besides the dialog base's: "urlImage"
// (UIUrlImage), "levelUpText" (UILevelUpText), "releaseSkillTextArea" (the group of the
// skill line), "releaseSkillMessage" ({"table", "key", "text"}: the skill line, one whole
// number argument), "errorTextArea" (group), "errorText" (UIText), "buyZavoButton"
// (UIBuyZavo), "costScrollRect" (ScrollRect), "costListContent" (the rows' parent),
// "costRowTemplate" (UIConsumePointValue, kept hidden), "decisionButton" (UIButton).
// Handlers: "OnclickDecision", "OnClickCancel".

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/list/ScrollRect.h"

namespace nerolu {

class UITackleLevelUpDialog : public UIGameDialog<UITackleLevelUpDialog, UITackleLevelUpDialogViewModel> {
 public:
  /// More rows than this make the cost list scroll.
  static constexpr std::size_t MaxRowsWithoutScrolling = 3;

  UITackleLevelUpDialog() = default;
  UITackleLevelUpDialog(const UITackleLevelUpDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UILevelUpText> levelUpText;
  kiv::ComponentLink<plat::Transform> releaseSkillTextArea;
  std::shared_ptr<plat::LocalizeStringEvent> releaseSkillMessage;
  kiv::ComponentLink<UIText> releaseSkillText;
  kiv::ComponentLink<plat::Transform> errorTextArea;
  kiv::ComponentLink<UIText> errorText;
  kiv::ComponentLink<UIBuyZavo> buyZavoButton;
  kiv::ComponentLink<plat::ScrollRect> costScrollRect;
  kiv::ComponentLink<plat::Transform> costListContent;
  kiv::ComponentLink<UIConsumePointValue> costRowTemplate;
  kiv::ComponentLink<UIButton> decisionButton;

  /// The levels, the cost rows built again (scrolling past three), then the view model
  /// bound with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The picture, then the enable state, the skill line, the error and the buy-zavo offer.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Starts the decision (OnclickDecisionImplAsync) on the dialog's destruction token.
  void OnclickDecision();
  plat::Task<> OnclickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UITackleLevelUpDialog closes with.
struct UITackleLevelUpDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
