#pragma once
// ScreenshotCropArea: two UI lines whose screen heights bound a screenshot (either may
// be missing: the screen's bottom or top then bounds it).

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace kiv {

class ScreenshotCropArea final : public plat::Cloneable<ScreenshotCropArea> {
 public:
  ScreenshotCropArea() = default;
  ScreenshotCropArea(const ScreenshotCropArea& other) = default;

  std::weak_ptr<plat::RectTransform> topLine;
  std::weak_ptr<plat::RectTransform> bottomLine;
};

}  // namespace kiv
