/*
 * Fills the numbered slots of a text, making one pass over it per argument.
 */
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

std::string ReplacePlaceholders(std::string format, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    std::size_t pos = 0;
    while ((pos = format.find(placeholder, pos)) != std::string::npos) {
      format.replace(pos, placeholder.size(), args[i]);
      // Steps past the inserted text; otherwise an argument "{0}" at index 0 would be found again
      // forever.
      pos += args[i].size();
    }
  }
  return format;
}

}  // namespace nerolu
