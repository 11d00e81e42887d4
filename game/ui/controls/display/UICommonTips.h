#pragma once
// UICommonTips: a paged picture-and-message viewer. The arrows step through the pages and
// wrap at both ends; a white cover replaces the content while IsWhiteImage is set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/image/Sprite.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UICommonTipsViewModel : public kiv::ViewModelBase {
 public:
  UICommonTipsViewModel() : kiv::ViewModelBase(true) {}
  std::vector<std::shared_ptr<plat::Sprite>> SpriteList;
  /// One message per picture.
  std::vector<std::string> MessageList;
  bool IsWhiteImage = false;
};

class UICommonTips : public plat::Cloneable<UICommonTips, kiv::ViewBase> {
 public:
  UICommonTips() = default;
  UICommonTips(const UICommonTips& other);

  kiv::ComponentLink<plat::Image> tipsImage;
  kiv::ComponentLink<UIText> messageText;
  /// The normal content and the plain white cover.
  kiv::ComponentLink<plat::Transform> mainRoot;
  kiv::ComponentLink<plat::Transform> whiteImage;

  plat::Task<> InitializeAsync(std::shared_ptr<UICommonTipsViewModel> viewModel, plat::CancellationToken token);
  /// Shows the cover or the content, and the first page.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void OnClickLeftBtn();
  void OnClickRightBtn();
  [[nodiscard]] std::int32_t CurrentIndex() const noexcept { return currentIndex_; }

 private:
  void ShowPage(std::int32_t index);
  [[nodiscard]] std::shared_ptr<UICommonTipsViewModel> Model() const;

  std::int32_t currentIndex_ = 0;
  std::int32_t lastIndex_ = 0;
};

}  // namespace nerolu
