#pragma once
// UIHelpPopup: the balloon of an information button: titled sections built from one help
// text (HelpText.h), placed beside the button with its pointer under it.
//
// Binding or updating the view model rebuilds the sections (one UIPopupContent per
// section, made from popupContentPrefab under scrollContent, stacked from the top; the
// content's height becomes the sum of theirs) and clears IsSetLayout. Each time the
// pop-up's object becomes active the layout runs one frame later, once per content: the
// background becomes min(content height, MaxHeight) + Padding high, scrolling is on only
// above MaxHeight, the balloon moves to the button's height plus HeightOffset (when not 0)
// and the pointer under the button's centre; then IsSetLayout is set. The canvas group is
// transparent meanwhile and opaque again on every exit of the layout.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/help/UITableColumnTableColumn.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"

namespace plat {
class CanvasGroup;
class ScrollRect;
class RichText;
class Button;
}  // namespace plat

namespace nerolu {

class UIText;

using TableColumnModels = std::vector<std::shared_ptr<UITableColumnTableColumnViewModel>>;

class UIHelpPopupViewModel : public kiv::ViewModelBase {
 public:
  UIHelpPopupViewModel() : kiv::ViewModelBase(true) {}

  std::int32_t MaxHeight = 740;
  /// The help text; none leaves the pop-up as it is.
  std::optional<std::string> PopupStringContent;
  std::vector<std::shared_ptr<class UIPopupContentViewModel>> PopupContentDataList;
  bool IsSetLayout = false;
  /// The name of the inline-icon sprite set that section titles may use; empty for none.
  std::string IconSpriteAsset;
  std::vector<std::int32_t> SkipIndexList;
  bool IsShowDiscordButton = false;
  bool IsShowTable = false;
  std::optional<TableColumnModels> TableColumnViewModelList;
  std::optional<std::string> Variable;
  /// The information button to point at, replacing the layout's own.
  std::weak_ptr<plat::RectTransform> IButtonRect;
  std::int32_t HeightOffset = 0;
};

class UIPopupContentViewModel : public kiv::ViewModelBase {
 public:
  UIPopupContentViewModel() : kiv::ViewModelBase(true) {}

  std::string Title;
  std::string Content;
  std::string IconSpriteAsset;
  bool IsShowDiscordButton = false;
  bool IsShowTable = false;
  std::optional<TableColumnModels> TableColumnViewModelList;
  std::optional<std::string> Variable;
};

/// One section of a help pop-up: title, body, community-chat button and table.
class UIPopupContent : public plat::Cloneable<UIPopupContent, kiv::ViewBase> {
 public:
  static constexpr std::int32_t TableColumnHeight = 66;
  static constexpr std::int32_t TablePadding = 2;

  UIPopupContent() = default;
  UIPopupContent(const UIPopupContent& other);

  kiv::ComponentLink<UIText> txtTitle;
  kiv::ComponentLink<UIText> txtContent;
  kiv::ComponentLink<plat::RichText> titleTMP;
  kiv::ComponentLink<plat::Transform> discordButton;
  kiv::ComponentLink<plat::Transform> tableArea;
  kiv::ComponentLink<plat::RectTransform> tableBgRect;
  kiv::ComponentLink<plat::Transform> contentsArea;
  kiv::ComponentLink<plat::Transform> tableColumnPrefab;
  kiv::ComponentLink<plat::Transform> barArea;

  /// Binds with update mode 1 and awaits the section's drawing.
  plat::Task<> InitializeViewAsync(std::shared_ptr<UIPopupContentViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void HiddenBar();
  void OnClickDiscordButton();
  [[nodiscard]] std::shared_ptr<UIPopupContentViewModel> CurrentViewModel() const;
  /// The inline-icon sprite set the title uses (empty: the layout's).
  [[nodiscard]] const std::string& TitleSpriteAsset() const noexcept { return titleSpriteAsset_; }

 private:
  std::string titleSpriteAsset_;
};

class UIHelpPopup : public plat::Cloneable<UIHelpPopup, kiv::ViewBase> {
 public:
  static constexpr std::int32_t Padding = 92;

  UIHelpPopup() = default;
  UIHelpPopup(const UIHelpPopup& other);

  kiv::ComponentLink<plat::RectTransform> iButtonRect;
  kiv::ComponentLink<plat::RectTransform> balloonPartRect;
  kiv::ComponentLink<plat::RectTransform> bgRect;
  kiv::ComponentLink<plat::RectTransform> popupAreaRect;
  kiv::ComponentLink<plat::ScrollRect> scrollRect;
  kiv::ComponentLink<plat::RectTransform> scrollContent;
  kiv::ComponentLink<plat::Transform> popupContentPrefab;
  kiv::ComponentLink<plat::CanvasGroup> canvasGroup;
  bool setLayoutEnable = true;

  /// Nothing for none; else binds (update mode 1), awaiting the content build.
  plat::Task<> InitializeViewAsync(std::shared_ptr<UIHelpPopupViewModel> viewModel, plat::CancellationToken token);
  /// The content build (see the header comment).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The background's height.
  [[nodiscard]] float BgHeight() const;
  /// Moves the balloon to the button's height plus HeightOffset.
  void SetHeightOffset();
  /// A tap outside: hides the pop-up.
  void OnClickOut();
  /// The layout; started (not awaited) whenever the object becomes active.
  plat::Task<> SetPopupLayoutAsync(plat::CancellationToken token);
  [[nodiscard]] std::shared_ptr<UIHelpPopupViewModel> CurrentViewModel() const;
  /// How many layouts ran to their end (each content is laid out once).
  [[nodiscard]] int LayoutCount() const noexcept { return layoutCount_; }

 protected:
  void OnEnable() override;

 private:
  void SetAlpha(float alpha) const;
  int layoutCount_ = 0;
};

}  // namespace nerolu
