/*
 * Publishes one parser for the whole process and turns compiler type names into dotted ones. The
 * newest instance's parser fills the shared slot, and disposal empties it only while that same
 * parser is there.
 */
#include "framework/logic/KivActionState.h"

#include <cxxabi.h>

#include <cstdlib>

namespace kiv {
namespace {

std::shared_ptr<IActionStateDataParser>& Slot() {
  static std::shared_ptr<IActionStateDataParser> parser;
  return parser;
}

}  // namespace

KivActionState::KivActionState(std::shared_ptr<IActionStateDataParser> parser) : parser_(std::move(parser)) {
  Slot() = parser_;
}

KivActionState::~KivActionState() { Dispose(); }

void KivActionState::Dispose() {
  // If A is created, then B with another parser, disposing A leaves B's in place. A second Dispose
  // finds parser_ null and does nothing.
  if (parser_ && Slot() == parser_) Slot().reset();
  parser_.reset();
}

std::shared_ptr<IActionStateDataParser> KivActionState::Parser() noexcept { return Slot(); }

// For example "N3kiv4CellE" demangles to "kiv::Cell" and yields "kiv.Cell"; text that can't be
// demangled is used as it is.
std::string KivActionState::FullTypeName(const char* mangled) {
  if (mangled == nullptr) return {};
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled != nullptr) ? std::string(demangled) : std::string(mangled);
  // __cxa_demangle allocates with malloc, so the caller must free the buffer; free accepts the
  // null of a failure.
  std::free(demangled);
  std::string result;
  result.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      result.push_back('.');
      ++i;
    } else {
      result.push_back(name[i]);
    }
  }
  return result;
}

}  // namespace kiv
