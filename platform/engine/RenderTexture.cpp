/*
 * Keeps colour and depth as flat arrays, one element per pixel, and treats a non-empty colour
 * array as the sign that storage exists. Fills and clears create storage on demand, whereas pixel
 * reads go through Index and throw without it. GL::Clear reaches the current target through a
 * process-wide weak pointer, so whoever activates a texture must also keep it alive.
 */
#include "platform/engine/RenderTexture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace plat {

namespace {

constexpr int kMaxSide = 16384;

// The active target, held weakly: a destroyed texture stops being the target.
std::weak_ptr<RenderTexture>& ActiveTarget() {
  static std::weak_ptr<RenderTexture> target;
  return target;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Object("RenderTexture"), width_(width), height_(height), depth_(depth), format_(format) {
  // Sides of at least 1 also guarantee that Create leaves the colour array non-empty, which
  // IsCreated depends on.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument("render texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is outside 1..16384");
  }
}

bool RenderTexture::Create() {
  if (IsCreated()) return true;
  const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  color_.assign(count, RenderColor{});
  if (depth_ > 0) depthBuffer_.assign(count, ClearedDepth);
  return true;
}

void RenderTexture::Release() noexcept {
  color_.clear();
  // clear alone keeps the capacity; shrink_to_fit asks for the memory back.
  color_.shrink_to_fit();
  depthBuffer_.clear();
  depthBuffer_.shrink_to_fit();
}

std::size_t RenderTexture::Index(int x, int y) const {
  if (!IsCreated()) throw std::logic_error("render texture: no storage (Create first)");
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("render texture: pixel " + std::to_string(x) + "," + std::to_string(y) +
                            " is outside the texture");
  }
  // Rows follow one another: in a texture 4 wide, pixel (1, 2) is element 2 * 4 + 1 = 9.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

RenderColor RenderTexture::GetPixel(int x, int y) const { return color_[Index(x, y)]; }

float RenderTexture::GetDepth(int x, int y) const {
  const std::size_t i = Index(x, y);
  if (depth_ <= 0) throw std::logic_error("render texture: no depth buffer");
  return depthBuffer_[i];
}

void RenderTexture::FillColor(const RenderColor& color) {
  Create();
  std::fill(color_.begin(), color_.end(), color);
}

void RenderTexture::FillRect(int x, int y, int width, int height, const RenderColor& color) {
  Create();
  // Clipping keeps Index from throwing: in a texture 10 wide, x = -2 with width 5 covers columns 0
  // to 2. A negative size counts as 0 and paints nothing.
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(width_, x + std::max(0, width));
  const int y1 = std::min(height_, y + std::max(0, height));
  for (int row = y0; row < y1; ++row) {
    for (int col = x0; col < x1; ++col) color_[Index(col, row)] = color;
  }
}

void RenderTexture::FillDepth(float depth) {
  // Checked before Create, so a refused call allocates nothing.
  if (depth_ <= 0) throw std::logic_error("render texture: no depth buffer");
  Create();
  std::fill(depthBuffer_.begin(), depthBuffer_.end(), depth);
}

void RenderTexture::ClearTarget(bool clearDepth, bool clearColor, const RenderColor& color) {
  Create();
  // A texture without depth bits skips this part silently, and its depth count stays put.
  if (clearDepth && depth_ > 0) {
    std::fill(depthBuffer_.begin(), depthBuffer_.end(), ClearedDepth);
    ++depthClears_;
  }
  if (clearColor) {
    std::fill(color_.begin(), color_.end(), color);
    ++colorClears_;
  }
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
  auto target = ActiveTarget().lock();
  // Someone may still hold a texture that was destroyed as an engine object; it then counts as no
  // target.
  if (target && !target->IsAlive()) return nullptr;
  return target;
}

void RenderTexture::set_active(std::shared_ptr<RenderTexture> texture) {
  if (texture) texture->Create();
  ActiveTarget() = texture;
}

void GL::Clear(bool clearDepth, bool clearColor, const RenderColor& backgroundColor) {
  if (auto target = RenderTexture::active()) target->ClearTarget(clearDepth, clearColor, backgroundColor);
}

}  // namespace plat
