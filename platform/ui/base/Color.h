#pragma once
// Color: the UI toolkit's colour type.

#include <glm/glm.hpp>

namespace plat {

/// A colour as red, green, blue and alpha, each 0 to 1 (also readable as .r .g .b .a).
using Color = glm::vec4;

}  // namespace plat
