/*
 * Works as a mark and its consumer: Validate settles whether the second sheet is kept and marks
 * it, and ApplyPlatformTextureIfNeeded acts on the mark.
 */
#include "framework/ui/emoji/EmojiSpriteAssetExtended.h"

namespace kiv {

void EmojiSpriteAssetExtended::OnBeforeSerialize() { Validate(); }

void EmojiSpriteAssetExtended::OnAfterDeserialize() { Validate(); }

void EmojiSpriteAssetExtended::Validate() {
  if (!overrideAndroidDefinition_) {
    androidSpriteSheet_.reset();
  } else if (androidSpriteSheet_) {
    shouldAssignPlatformTexture_ = true;
  }
}

void EmojiSpriteAssetExtended::ApplyPlatformTextureIfNeeded() {
  if (!shouldAssignPlatformTexture_) return;
  if (overrideAndroidDefinition_ && androidSpriteSheet_) {
    set_spriteSheet(androidSpriteSheet_);
    if (const auto& mat = material()) mat->mainTexture = androidSpriteSheet_;
  }
  // Cleared even when nothing was applied; a sheet set later waits for the next Validate.
  shouldAssignPlatformTexture_ = false;
}

}  // namespace kiv
