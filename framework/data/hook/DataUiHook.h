#pragma once
// DataUiHook: what the data layer needs of the UI above it, installed by the UI layer when
// it starts and cleared when it stops. The data layer never includes a UI header.
//
//   DataUiHook::openLoading = [] { KivUI::OpenLoading(); };
//   if (DataUiHook::openLoading) DataUiHook::openLoading();

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

struct DataUiHook {
  /// Opens the counted loading overlay once; unset means no overlay.
  static inline HookSlot<void()> openLoading{"DataUiHook.openLoading"};
  /// Closes the counted loading overlay once (`isForce` drops the count to zero).
  static inline HookSlot<void(bool isForce)> closeLoading{"DataUiHook.closeLoading"};
  /// Shows the key-form confirmation dialog `key` (texts key + "Title", "Message", "Decision",
  /// "Cancel") and returns its result hash: Kiv::H("Decision"), Kiv::H("Cancel"), or 0 when the
  /// wait is cancelled. Unset means no dialog can be shown; callers then treat it as "Cancel".
  static inline HookSlot<plat::Task<std::int64_t>(std::string key, plat::CancellationToken token)>
      openConfirmDialog{"DataUiHook.openConfirmDialog"};

  /// Clears every hook (the UI layer's stop, and tests).
  static void Reset() {
    openLoading = nullptr;
    closeLoading = nullptr;
    openConfirmDialog = nullptr;
  }
};

}  // namespace kiv
