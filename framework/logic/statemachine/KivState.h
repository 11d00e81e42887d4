#pragma once
// KivState: the framework's reserved state-event names and their name hashes. The
// function state machine itself fires only "auto" (once after entering a state whose
// settings ask for it); the others are conventions shared by the owners' settings.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace kiv {

class KivState {
 public:
  static constexpr const char* EventNameEnd = "end";
  static constexpr const char* EventNameNext = "next";
  static constexpr const char* EventNameBack = "back";
  static constexpr const char* EventNameAuto = "auto";

  static constexpr std::int64_t EventEnd = Kiv::H("end");
  static constexpr std::int64_t EventNext = Kiv::H("next");
  static constexpr std::int64_t EventBack = Kiv::H("back");
  static constexpr std::int64_t EventAuto = Kiv::H("auto");
};

}  // namespace kiv
