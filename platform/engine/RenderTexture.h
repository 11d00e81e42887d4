#pragma once
// RenderTexture: a render target with its own colour and depth storage, and the engine's
// active target. Nothing is drawn in the headless engine: the storage is plain data that
// clears (GL::Clear on the active target), the stand-ins of drawing (Fill) and copies
// (Graphics::Blit, recorded with scale and offset) write, and tests read back.
//
// The storage is made on demand (Create, or the first time the texture becomes the
// active target) and dropped by Release; the texture's size and depth bits never change.
// Engine objects: make them with MakeObject and destroy them with Object::DestroyImmediate.
// Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Object.h"

namespace plat {

enum class RenderTextureFormat { ARGB32 };

/// A colour of a render target: red, green, blue and alpha, each 0 to 1.
struct RenderColor {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const RenderColor&, const RenderColor&) = default;
};

class RenderTexture : public Object {
 public:
  /// One copy into the texture: the native source, scale and offset per axis.
  struct Copy {
    std::intptr_t source = 0;
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    friend bool operator==(const Copy&, const Copy&) = default;
  };

  /// The depth a cleared depth buffer holds (the far plane).
  static constexpr float ClearedDepth = 1.0f;

  /// `depth`: bits of the depth buffer (0 for none). Throws std::invalid_argument for a
  /// side outside 1..16384.
  RenderTexture(int width, int height, int depth, RenderTextureFormat format);

  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] int depth() const noexcept { return depth_; }
  [[nodiscard]] RenderTextureFormat format() const noexcept { return format_; }

  // --- storage ---------------------------------------------------------------------------
  /// True once the storage exists.
  [[nodiscard]] bool IsCreated() const noexcept { return !color_.empty(); }
  /// Makes the storage when it does not exist yet: colour (0, 0, 0, 0) and, with depth
  /// bits, depth ClearedDepth. True once it exists.
  bool Create();
  /// Drops the storage (the texture may be created again).
  void Release() noexcept;
  /// The colour of pixel (x, y); throws std::out_of_range outside the texture or
  /// std::logic_error before Create.
  [[nodiscard]] RenderColor GetPixel(int x, int y) const;
  /// The depth of pixel (x, y); throws std::logic_error without a depth buffer or storage.
  [[nodiscard]] float GetDepth(int x, int y) const;
  /// Stands in for drawing: sets every pixel's colour (creating the storage).
  void FillColor(const RenderColor& color);
  /// Stands in for drawing one rectangle: sets the colour of the pixels from (x, y) (the
  /// lower left) over width × height, clipped to the texture (creating the storage).
  void FillRect(int x, int y, int width, int height, const RenderColor& color);
  /// Stands in for drawing: sets every pixel's depth (throws without a depth buffer).
  void FillDepth(float depth);
  /// How many times the colour and the depth were cleared.
  [[nodiscard]] std::int64_t colorClearCount() const noexcept { return colorClears_; }
  [[nodiscard]] std::int64_t depthClearCount() const noexcept { return depthClears_; }

  // --- copies ---------------------------------------------------------------------------------
  /// The last copy into the texture; none before the first.
  [[nodiscard]] const std::optional<Copy>& lastCopy() const noexcept { return lastCopy_; }
  [[nodiscard]] std::int64_t copyCount() const noexcept { return copies_; }
  /// Records a copy into the texture (Graphics::Blit).
  void RecordCopy(const Copy& copy) {
    lastCopy_ = copy;
    ++copies_;
  }

  // --- the active target ---------------------------------------------------------------------------
  /// The target drawing and clearing go to; null: the screen.
  [[nodiscard]] static std::shared_ptr<RenderTexture> active();
  /// Makes `texture` the active target (creating its storage); null selects the screen.
  static void set_active(std::shared_ptr<RenderTexture> texture);

 private:
  friend class GL;
  void ClearTarget(bool clearDepth, bool clearColor, const RenderColor& color);
  [[nodiscard]] std::size_t Index(int x, int y) const;

  int width_;
  int height_;
  int depth_;
  RenderTextureFormat format_;
  std::vector<RenderColor> color_;
  std::vector<float> depthBuffer_;
  std::int64_t colorClears_ = 0;
  std::int64_t depthClears_ = 0;
  std::optional<Copy> lastCopy_;
  std::int64_t copies_ = 0;
};

/// Immediate drawing commands on the active target.
class GL {
 public:
  /// Clears the active target's depth (when `clearDepth` and it has a depth buffer) and
  /// colour (when `clearColor`, to `backgroundColor`). With the screen active, nothing
  /// is kept, so nothing happens.
  static void Clear(bool clearDepth, bool clearColor, const RenderColor& backgroundColor);
};

}  // namespace plat
