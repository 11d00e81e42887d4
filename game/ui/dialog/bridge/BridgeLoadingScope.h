#pragma once
// BridgeLoadingScope: the framework's loading overlay held open for one call of the bridge
// dialogs. The overlay counts its opens; the scope closes its own open exactly once, at
// Close or when it ends (a return, a failure or a cancellation alike), never forced.

#include "framework/ui/facade/KivUI.h"

namespace nerolu {

class BridgeLoadingScope {
 public:
  BridgeLoadingScope() { kiv::KivUI::OpenLoading(); }
  ~BridgeLoadingScope() { Close(); }
  BridgeLoadingScope(const BridgeLoadingScope&) = delete;
  BridgeLoadingScope& operator=(const BridgeLoadingScope&) = delete;

  /// Closes this scope's open now (nothing the second time).
  void Close() {
    if (!open_) return;
    open_ = false;
    kiv::KivUI::CloseLoading();
  }

 private:
  bool open_ = true;
};

}  // namespace nerolu
