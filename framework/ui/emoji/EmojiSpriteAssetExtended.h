#pragma once
// EmojiSpriteAssetExtended: an emoji sprite asset that can carry a second sprite sheet
// for Android and switches to it on the device (the asset is built for Android only).
// The switch is made once per load: loading marks it, waking or enabling applies it.

#include <memory>

#include "framework/ui/emoji/TextSpriteAsset.h"

namespace kiv {

class EmojiSpriteAssetExtended : public TextSpriteAsset {
 public:
  EmojiSpriteAssetExtended() = default;

  /// Whether the Android sheet replaces the asset's own.
  [[nodiscard]] bool overrideAndroidDefinition() const noexcept { return overrideAndroidDefinition_; }
  void set_overrideAndroidDefinition(bool value) noexcept { overrideAndroidDefinition_ = value; }
  /// The Android sheet; reads as none after saving or loading while the override is off.
  [[nodiscard]] const std::shared_ptr<plat::Object>& androidSpriteSheet() const noexcept {
    return androidSpriteSheet_;
  }
  void set_androidSpriteSheet(std::shared_ptr<plat::Object> sheet) { androidSpriteSheet_ = std::move(sheet); }

  /// Serialisation callbacks: drop the Android sheet when the override is off, else mark
  /// a set sheet to be applied.
  void OnBeforeSerialize();
  void OnAfterDeserialize();
  /// Life-cycle callbacks of the asset: both apply the Android sheet when marked.
  void Awake() { ApplyPlatformTextureIfNeeded(); }
  void OnEnable() { ApplyPlatformTextureIfNeeded(); }

  /// When marked: makes the Android sheet the asset's sheet and its material's main
  /// texture (when the override is on and the sheet is set), then clears the mark.
  void ApplyPlatformTextureIfNeeded();

 private:
  void Validate();

  bool overrideAndroidDefinition_ = false;
  std::shared_ptr<plat::Object> androidSpriteSheet_;
  bool shouldAssignPlatformTexture_ = false;
};

}  // namespace kiv
