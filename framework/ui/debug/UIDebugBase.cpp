/*
 * Gives the debug page hooks a default that finishes at once, so a derived panel overrides only
 * what it needs.
 */
#include "framework/ui/debug/UIDebugBase.h"

namespace kiv {

plat::Task<> UIDebugBase::InitializeDebugUIAsync(std::string, std::string, std::any, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIDebugBase::TerminateDebugUIAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace kiv
