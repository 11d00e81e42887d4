#pragma once
// HomeTicker: where the one-line ticker of the home page (the chat line and the news line)
// draws its text. Each entry starts at the area's right edge (offset = the area's width)
// and moves left at the scroll speed; once its offset is at or below -(its width + the end
// offset) the next entry starts at the right edge, the first again after the last. The
// offset a frame applies is the one computed in the frame before.

#include <cstddef>

namespace nerolu {

class HomeTicker {
 public:
  /// Starts entry `index` at the right edge of an area `areaWidth` wide.
  void Start(std::size_t index, float areaWidth) noexcept {
    index_ = index;
    offset_ = areaWidth;
  }

  struct Frame {
    float appliedOffset = 0;  // where the text stands this frame
    bool nextEntry = false;   // the entry ended: index() is the next one, at the right edge
  };

  /// One frame of `deltaTime` seconds over a list of `count` entries (at least one).
  Frame Advance(float deltaTime, float moveSpeed, float textWidth, float endOffset, std::size_t count,
                float areaWidth) noexcept {
    Frame frame{offset_, false};
    offset_ -= moveSpeed * deltaTime;
    if (offset_ <= -(textWidth + endOffset)) {
      Start(count == 0 ? 0 : (index_ + 1) % count, areaWidth);
      frame.nextEntry = true;
    }
    return frame;
  }

  [[nodiscard]] std::size_t index() const noexcept { return index_; }
  [[nodiscard]] float offset() const noexcept { return offset_; }

 private:
  std::size_t index_ = 0;
  float offset_ = 0;
};

}  // namespace nerolu
