#pragma once
// UITipsDialog, the tips dialog: the tutorial's pages of text with pictures (Default mode,
// the view model's ContentTextList) or the one tip before the first fishing game
// (FirstFishing). While pages remain, skip and next are shown, with a page counter when there
// are several pages; the last page shows the decision button. Every opening starts at the
// first page. Skip closes with "Skip"; the decision closes with "Decision" and, in Default
// mode, then changes to the shop.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "contentText", "decisionButtonText", "pageCountText" (UIText), "img" (Image),
// "twoButtonObject", "oneButtonObject", "closeButtonObject" (objects), "imgList" and
// "firstFishingImgList" (sprite names), "pageCountLocalizeStringEvent" and
// "decisionButtonLocalize" ({"table", "key"}).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UITipsDialog : public UIGameDialog<UITipsDialog, UITipsDialogViewModel> {
 public:
  /// The picture's layout in each mode (layout units; the horizontal position stays).
  static constexpr float FirstFishingImgWidth = 704;
  static constexpr float FirstFishingImgHeight = 528;
  static constexpr float FirstFishingImgPosY = -36;
  static constexpr float DefaultImgWidth = 800;
  static constexpr float DefaultImgHeight = 450;
  static constexpr float DefaultImgPosY = -16;

  UITipsDialog() = default;
  UITipsDialog(const UITipsDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Reads the template fields above (after the dialog base's).
  static void ReadTemplateFields(UITipsDialog& dialog, const nlohmann::json& j);
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  // --- template data -------------------------------------------------------------------------
  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<plat::Image> img;
  std::vector<std::string> imgList;
  std::vector<std::string> firstFishingImgList;
  kiv::ComponentLink<plat::Transform> twoButtonObject;
  kiv::ComponentLink<plat::Transform> oneButtonObject;
  /// The page counter's text: {0} the page from 1, {1} the page count.
  std::shared_ptr<plat::LocalizeStringEvent> pageCountLocalizeStringEvent;
  kiv::ComponentLink<UIText> pageCountText;
  std::shared_ptr<plat::LocalizeStringEvent> decisionButtonLocalize;
  kiv::ComponentLink<UIText> decisionButtonText;
  /// Optional.
  kiv::ComponentLink<plat::Transform> closeButtonObject;

  // --- operations ---------------------------------------------------------------------------------
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickSkip();
  /// The next page; nothing on the last.
  void OnClickNextBtn();
  void OnClickDecision();

  // --- state -----------------------------------------------------------------------------------------
  [[nodiscard]] std::int32_t PageNumber() const noexcept { return pageNumber_; }
  [[nodiscard]] bool IsDecisionButtonLocalizeEnabled() const noexcept { return decisionButtonLocalizeEnabled_; }

 private:
  void ShowPage();
  void SetShown(const kiv::ComponentLink<plat::Transform>& link, bool shown) const;
  [[nodiscard]] bool IsLastPage() const noexcept;
  void StartClose(std::int64_t result, bool toShop);

  std::int32_t pageNumber_ = 0;
  EUITipsDialogDisplayMode mode_ = EUITipsDialogDisplayMode::Default;
  std::vector<std::string> activeImgList_;
  std::vector<std::string> activeTextList_;
  bool decisionButtonLocalizeEnabled_ = true;
};

/// The results UITipsDialog closes with.
struct UITipsDialogResult {
  static constexpr std::int64_t Skip = kiv::Kiv::H("Skip");
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
