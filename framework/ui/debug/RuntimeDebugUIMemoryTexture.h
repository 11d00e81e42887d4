#pragma once
// The controls of the runtime debug window: RuntimeDebugUIControlBase, the base of a
// page of the window's control area, and RuntimeDebugUIMemoryTexture, the viewer that
// browses every texture loaded in memory that is at least a minimum width wide (the
// input field's number, "512" to begin with). Narrower textures are skipped while
// browsing; when none qualifies in a direction, the index stops at the first or last
// texture and the image keeps what it showed. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/graphic/Image.h"

namespace kiv {

/// A page of the debug window's control area.
class RuntimeDebugUIControlBase : public plat::Cloneable<RuntimeDebugUIControlBase, plat::Behaviour> {
 public:
  RuntimeDebugUIControlBase() = default;
  RuntimeDebugUIControlBase(const RuntimeDebugUIControlBase& other) = default;
  /// The control is being shown; nothing in the base.
  virtual void InitializeMenu() {}
  /// The window goes back to its menu; nothing in the base.
  virtual void OnReturnMenu() {}
};

/// What the viewer shows of a texture: the whole texture, pivot at the lower left.
struct RuntimeDebugUISprite {
  std::weak_ptr<plat::Texture2D> texture;
  /// x, y, width, height in pixels.
  glm::vec4 rect{0.0f};
  glm::vec2 pivot{0.0f};
};

class RuntimeDebugUIMemoryTexture : public plat::Cloneable<RuntimeDebugUIMemoryTexture, RuntimeDebugUIControlBase> {
 public:
  /// Lists every texture object loaded in memory (in scenes or not). The platform
  /// installs it; without one nothing is found.
  using TextureFinder = std::function<std::vector<std::shared_ptr<plat::Texture2D>>()>;
  static TextureFinder FindLoadedTextures;

  /// The text the minimum-width field starts with.
  static constexpr const char* DefaultMinWidthText = "512";

  RuntimeDebugUIMemoryTexture() = default;
  /// A copy for a clone: the links are found again in the copy; nothing found is kept.
  RuntimeDebugUIMemoryTexture(const RuntimeDebugUIMemoryTexture& other);

  /// Clears the picture, sets the minimum width to "512", collects the loaded
  /// textures, and shows the first one (when it is wide enough).
  void InitializeMenu() override;
  /// Shows `texture` when it is at least the minimum width wide: the image takes a
  /// sprite of the whole texture and the image and the content take its size. False
  /// (nothing changed) for a narrower texture, a null one, or a minimum width that is
  /// not a whole number.
  bool SetTexture(const std::shared_ptr<plat::Texture2D>& texture);
  /// Steps forward to the next texture that can be shown, stopping at the last.
  void OnNext();
  /// Steps back to the previous texture that can be shown, stopping at the first.
  void OnPrev();

  /// The sprite shown; empty when none.
  [[nodiscard]] const std::optional<RuntimeDebugUISprite>& CurrentSprite() const noexcept { return sprite_; }
  /// The textures found by InitializeMenu.
  [[nodiscard]] const std::vector<std::shared_ptr<plat::Texture2D>>& Textures() const noexcept { return textures_; }
  [[nodiscard]] int CurrentIndex() const noexcept { return currentIndex_; }

  // --- links (set in code, or as paths from this object in template data) ---------------
  [[nodiscard]] std::shared_ptr<plat::Image> MemoryTextureImage() const { return memoryTexture_.Get(*this); }
  void SetMemoryTextureImage(const std::shared_ptr<plat::Image>& image) { memoryTexture_.Set(image); }
  [[nodiscard]] std::shared_ptr<plat::InputField> MinWidthInput() const { return minWidthInput_.Get(*this); }
  void SetMinWidthInput(const std::shared_ptr<plat::InputField>& input) { minWidthInput_.Set(input); }
  [[nodiscard]] std::shared_ptr<plat::RectTransform> ContentsTransform() const { return contensTransform_.Get(*this); }
  void SetContentsTransform(const std::shared_ptr<plat::RectTransform>& rect) { contensTransform_.Set(rect); }
  /// Reads "memoryTexture", "minWidthInput" and "contensTransform" (paths).
  static void ReadTemplateFields(RuntimeDebugUIMemoryTexture& control, const nlohmann::json& j);

 private:
  [[nodiscard]] std::optional<int> MinWidth() const;

  ComponentLink<plat::Image> memoryTexture_;
  ComponentLink<plat::InputField> minWidthInput_;
  ComponentLink<plat::RectTransform> contensTransform_;
  std::vector<std::shared_ptr<plat::Texture2D>> textures_;
  int currentIndex_ = 0;
  std::optional<RuntimeDebugUISprite> sprite_;
};

}  // namespace kiv
