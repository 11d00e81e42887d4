#pragma once
// UIDialogResult: the result ids of dialogs, Kiv::H of their names. Results are
// compared as hashes; a derived dialog may close with any other hash.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace kiv {

struct UIDialogResult {
  /// No result yet: the dialog is shown, or has not been closed since it was set up.
  static constexpr std::int64_t Selecting = Kiv::H("Selecting");
  /// Closed with the decision button.
  static constexpr std::int64_t Decision = Kiv::H("Decision");
  /// Closed with the cancel button; also the answer for a dialog nobody registered, and
  /// for a wait whose dialog was released.
  static constexpr std::int64_t Cancel = Kiv::H("Cancel");
};

}  // namespace kiv
