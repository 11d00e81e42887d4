/*
 * Finds a label's sprite asset through a component on its object, giving null when the object,
 * component or asset is absent.
 */
#include "framework/ui/emoji/LabelSpriteAsset.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/text/Text.h"

namespace kiv {

std::shared_ptr<TextSpriteAsset> LabelSpriteAsset::Of(const plat::Text& label) {
  auto* object = label.gameObjectOrNull();
  if (!object) return nullptr;
  auto link = object->GetComponent<LabelSpriteAsset>();
  return link ? link->spriteAsset() : nullptr;
}

}  // namespace kiv
