/*
 * Binds a parser into one process-wide slot for static callers, and turns mangled type names into
 * the dotted names used in unique ids.
 */
#include "framework/logic/actionstate/KivActionState.h"

#include <cxxabi.h>

#include <cstdlib>

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {
namespace {

FacadeSlot<IActionStateDataParser> g_parser{"KivActionState"};

}  // namespace

KivActionState::KivActionState(std::shared_ptr<IActionStateDataParser> parser) : parser_(std::move(parser)) {
  // Passing this as the key lets Dispose release only its own binding.
  g_parser.Bind(parser_, this);
}

KivActionState::~KivActionState() { Dispose(); }

void KivActionState::Dispose() {
  g_parser.Unbind(this);
  parser_.reset();
}

std::shared_ptr<IActionStateDataParser> KivActionState::Parser() noexcept { return g_parser.Get(); }

std::string KivActionState::FullTypeName(const char* mangled) {
  if (mangled == nullptr) return {};
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the mangled name is used instead.
  std::string name = (status == 0 && demangled != nullptr) ? std::string(demangled) : std::string(mangled);
  std::free(demangled);
  std::string result;
  result.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Each "::" pair becomes one dot, so "kiv::Foo" gives "kiv.Foo"; a single colon is copied.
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
