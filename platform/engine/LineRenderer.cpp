/*
 * Resizes the point list and guards single-point access: reads and writes pass the same index
 * check, so a bad index throws before the list is touched.
 */
#include "platform/engine/LineRenderer.h"

#include <stdexcept>
#include <string>

namespace plat {
namespace {

void CheckIndex(int index, std::size_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= count)
    throw std::out_of_range("line point " + std::to_string(index) + " of " + std::to_string(count));
}

}  // namespace

void LineRenderer::set_positionCount(int count) {
  // Resizing from 2 to 4 keeps both points and adds two at the origin.
  positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u, glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  CheckIndex(index, positions_.size());
  positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index, positions_.size());
  return positions_[static_cast<std::size_t>(index)];
}

}  // namespace plat
