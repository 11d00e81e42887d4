/*
 * Browses a list of textures taken once, when the menu is initialised; textures loaded later
 * appear only after another InitializeMenu. SetTexture is the single gate for display, and OnNext
 * and OnPrev move the shared index until it accepts a texture or the end is reached. The minimum
 * width is read from the field on each attempt, so an edit applies from the next step.
 */
#include "framework/ui/debug/RuntimeDebugUIMemoryTexture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/numeric/NumberParse.h"

namespace kiv {

RuntimeDebugUIMemoryTexture::TextureFinder RuntimeDebugUIMemoryTexture::FindLoadedTextures;

RuntimeDebugUIMemoryTexture::RuntimeDebugUIMemoryTexture(const RuntimeDebugUIMemoryTexture& other)
    : Cloneable(other),
      memoryTexture_(ComponentLink<plat::Image>::CopyFor(other.memoryTexture_, other)),
      minWidthInput_(ComponentLink<plat::InputField>::CopyFor(other.minWidthInput_, other)),
      contensTransform_(ComponentLink<plat::RectTransform>::CopyFor(other.contensTransform_, other)) {}

void RuntimeDebugUIMemoryTexture::InitializeMenu() {
  if (auto image = MemoryTextureImage()) image->set_spriteName("");
  sprite_.reset();
  if (auto input = MinWidthInput()) input->set_text(DefaultMinWidthText);
  textures_.clear();
  if (FindLoadedTextures) {
    for (auto& texture : FindLoadedTextures()) {
      if (texture && texture->IsAlive()) textures_.push_back(std::move(texture));
    }
  }
  currentIndex_ = 0;
  // The result is ignored: if the first texture is too narrow, the image stays blank at index 0
  // until a step finds a wider one.
  if (!textures_.empty()) (void)SetTexture(textures_.front());
}

std::optional<int> RuntimeDebugUIMemoryTexture::MinWidth() const {
  const auto input = MinWidthInput();
  // Without an input field the default text applies; text that doesn't parse gives no value, and
  // SetTexture then refuses every texture.
  const std::string text = input ? input->text() : std::string(DefaultMinWidthText);
  return plat::TryParse<int>(text);
}

bool RuntimeDebugUIMemoryTexture::SetTexture(const std::shared_ptr<plat::Texture2D>& texture) {
  // A texture in the list can be destroyed after it was collected, so it is checked again here.
  if (!texture || !texture->IsAlive()) return false;
  const std::optional<int> minWidth = MinWidth();
  if (!minWidth || texture->width() < *minWidth) return false;
  const glm::vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite_ = RuntimeDebugUISprite{texture, glm::vec4(0.0f, 0.0f, size.x, size.y), glm::vec2(0.0f)};
  if (auto image = MemoryTextureImage()) {
    image->set_spriteName(texture->name());
    if (auto* rect = dynamic_cast<plat::RectTransform*>(&image->gameObject().transform())) rect->sizeDelta = size;
  }
  if (auto contents = ContentsTransform()) contents->sizeDelta = size;
  return true;
}

void RuntimeDebugUIMemoryTexture::OnNext() {
  if (textures_.empty()) return;
  const int last = static_cast<int>(textures_.size()) - 1;
  // Clamping to the last index guarantees an exit. With widths 1024, 256, 128 and minimum 512, a
  // step from index 0 tries 1 and 2, then stops at 2 with the 1024 texture still shown.
  while (true) {
    currentIndex_ = std::min(currentIndex_ + 1, last);
    if (SetTexture(textures_[static_cast<std::size_t>(currentIndex_)]) || currentIndex_ == last) return;
  }
}

void RuntimeDebugUIMemoryTexture::OnPrev() {
  if (textures_.empty()) return;
  // Mirrors OnNext: from index 2 of that example, 256 is refused at 1 and 1024 is accepted at 0.
  while (true) {
    currentIndex_ = std::max(currentIndex_ - 1, 0);
    if (SetTexture(textures_[static_cast<std::size_t>(currentIndex_)]) || currentIndex_ == 0) return;
  }
}

void RuntimeDebugUIMemoryTexture::ReadTemplateFields(RuntimeDebugUIMemoryTexture& control, const nlohmann::json& j) {
  if (const auto it = j.find("memoryTexture"); it != j.end() && it->is_string())
    control.memoryTexture_.SetPath(it->get<std::string>());
  if (const auto it = j.find("minWidthInput"); it != j.end() && it->is_string())
    control.minWidthInput_.SetPath(it->get<std::string>());
  if (const auto it = j.find("contensTransform"); it != j.end() && it->is_string())
    control.contensTransform_.SetPath(it->get<std::string>());
}

}  // namespace kiv
