/*
 * Holds the text in one static string; a reference from text() sees every later set_text.
 */
#include "platform/ui/device/Clipboard.h"

namespace plat {

namespace {
std::string& Buffer() {
  static std::string buffer;
  return buffer;
}
}  // namespace

const std::string& Clipboard::text() noexcept { return Buffer(); }
void Clipboard::set_text(std::string text) { Buffer() = std::move(text); }

}  // namespace plat
