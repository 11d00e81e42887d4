#pragma once
// UITackleDetailCheckLevel: one row of the tackle detail page's skill-level check list:
// the tackle level a skill level needs, and a check mark that tells whether that skill
// level is reached (Done), within reach (Now) or not yet (None).

#include <cstdint>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace plat {
class Image;
}

namespace nerolu {

class UIText;

class UITackleDetailCheckLevel final : public plat::Cloneable<UITackleDetailCheckLevel> {
 public:
  enum class Type : std::int32_t { Done = 0, Now = 1, None = 2 };

  UITackleDetailCheckLevel() = default;
  UITackleDetailCheckLevel(const UITackleDetailCheckLevel& other);

  kiv::ComponentLink<UIText> txtLevelTitle;
  kiv::ComponentLink<plat::Image> imgCheckFrame;
  kiv::ComponentLink<plat::Image> imgCheck;
  kiv::ComponentLink<plat::Transform> gameObjectImgCheck;

  /// The needed level as decimal text (never below 0).
  void SetLevel(std::int32_t level);
  void SetCheck(Type type);
  [[nodiscard]] Type CurrentType() const noexcept { return type_; }

 private:
  Type type_ = Type::None;
};

}  // namespace nerolu
