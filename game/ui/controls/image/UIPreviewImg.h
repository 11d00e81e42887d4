#pragma once
// UIPreviewImg: a tackle or tackle-box thumbnail by id (Tackle and Other as a tackle,
// Box as a tackle box; another kind loads nothing).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

enum class UIPreviewImgDataType : int { Tackle = 0, Box = 1, Other = 2 };

class UIPreviewImgViewModel : public kiv::ViewModelBase {
 public:
  UIPreviewImgViewModel() : kiv::ViewModelBase(true) {}
  std::string ImageId;
  UIPreviewImgDataType ImageUIPreviewImgDataType = UIPreviewImgDataType::Tackle;
};

class UIPreviewImg : public plat::Cloneable<UIPreviewImg, kiv::ViewBase> {
 public:
  UIPreviewImg() = default;
  UIPreviewImg(const UIPreviewImg& other)
      : Cloneable(other), drawingImage(kiv::ComponentLink<plat::Image>::CopyFor(other.drawingImage, other)) {}

  kiv::ComponentLink<plat::Image> drawingImage;

  /// Binds and awaits the first thumbnail update.
  plat::Task<> InitializeAsync(std::shared_ptr<UIPreviewImgViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
};

}  // namespace nerolu
