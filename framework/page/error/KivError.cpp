/*
 * Publishes the error display through one process-wide slot: the constructor binds it with this
 * instance as owner, and Controller reads it from anywhere.
 */
#include "framework/page/error/KivError.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {
FacadeSlot<ErrorDisplayController> g_errorDisplayController{"KivError.ErrorDisplayController"};
}  // namespace

KivError::KivError(std::shared_ptr<ErrorDisplayController> errorDisplayController) : isBound_(true) {
  g_errorDisplayController.Bind(errorDisplayController, this);
}

KivError::~KivError() { Dispose(); }

void KivError::Dispose() noexcept {
  // Makes the destructor's call after an explicit Dispose do nothing.
  if (!isBound_) return;
  isBound_ = false;
  g_errorDisplayController.Unbind(this);
}

std::shared_ptr<ErrorDisplayController> KivError::Controller() noexcept { return g_errorDisplayController.Get(); }

}  // namespace kiv
