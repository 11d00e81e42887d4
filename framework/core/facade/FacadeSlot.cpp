/*
 * Keeps one list of slot addresses, joined on construction and left on destruction, through which
 * slots are reset or named together.
 */
#include "framework/core/facade/FacadeSlot.h"

#include <algorithm>

namespace kiv {

std::vector<FacadeSlotBase*>& FacadeRegistry::Slots() noexcept {
  // Built on first use, so static slots in different source files can register in whatever order
  // they initialise; being complete before they are, it is destroyed after them.
  static std::vector<FacadeSlotBase*> slots;
  return slots;
}

void FacadeRegistry::ResetAll() noexcept {
  for (FacadeSlotBase* slot : Slots()) slot->Reset();
}

std::vector<std::string> FacadeRegistry::BoundNames() {
  std::vector<std::string> names;
  for (const FacadeSlotBase* slot : Slots()) {
    if (slot->IsBound()) names.emplace_back(slot->Name());
  }
  return names;
}

std::vector<std::string> FacadeRegistry::Names() {
  std::vector<std::string> names;
  for (const FacadeSlotBase* slot : Slots()) names.emplace_back(slot->Name());
  return names;
}

FacadeSlotBase::FacadeSlotBase(const char* name) : name_(name) { FacadeRegistry::Slots().push_back(this); }

FacadeSlotBase::~FacadeSlotBase() { std::erase(FacadeRegistry::Slots(), this); }

}  // namespace kiv
