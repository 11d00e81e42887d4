#pragma once
// ChangeColorDefine: the five theme colours of each chain kind.

#include <cstdint>

#include "platform/ui/base/Color.h"

namespace nerolu {

enum class ChangeColorChainEnum : std::int32_t { NoChain = 0, Polygon = 1, Base = 2 };
enum class ChangeColorDefineColorType : std::int32_t { Main = 0, Sub1 = 1, Sub2 = 2, Sub3 = 3, Sub4 = 4 };

struct ChangeColorDefineChainData {
  plat::Color MainColor;
  plat::Color SubColor1;
  plat::Color SubColor2;
  plat::Color SubColor3;
  plat::Color SubColor4;
};

class ChangeColorDefine {
 public:
  /// The colours of `chain`; throws std::out_of_range for a kind outside the three.
  [[nodiscard]] static const ChangeColorDefineChainData& Get(ChangeColorChainEnum chain);
  /// The colour of that type for that chain; opaque white for a type outside Main..Sub4.
  [[nodiscard]] static plat::Color GetColor(ChangeColorChainEnum chain, ChangeColorDefineColorType colorType);
};

}  // namespace nerolu
