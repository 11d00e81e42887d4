/*
 * Keeps one process-wide slot for the flag service and routes the static calls through it; an
 * instance only binds the slot on construction and unbinds it once.
 */
#include "framework/core/flag/KivFlag.h"

#include <stdexcept>

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<FlagController> g_flagController{"KivFlag.FlagController"};

std::shared_ptr<FlagController> Required() {
  auto controller = g_flagController.Get();
  if (!controller) throw std::logic_error("KivFlag: no flag service is bound");
  return controller;
}

}  // namespace

KivFlag::KivFlag(std::shared_ptr<FlagController> flagController) : isBound_(true) {
  g_flagController.Bind(flagController, this);
}

KivFlag::~KivFlag() { Dispose(); }

void KivFlag::Dispose() noexcept {
  // The destructor calls this too, so after an explicit Dispose the second pass stops here.
  if (!isBound_) return;
  isBound_ = false;
  g_flagController.Unbind(this);
}

std::shared_ptr<FlagController> KivFlag::Controller() noexcept { return g_flagController.Get(); }

bool KivFlag::Is(std::int64_t flagId) { return Required()->Is(flagId); }

plat::Task<> KivFlag::SetAsync(std::int64_t flagId, bool value, plat::CancellationToken cancellationToken) {
  // This local keeps the service alive across the await, even when the facade is disposed
  // meanwhile.
  auto controller = Required();
  plat::Task<> run = controller->SetAsync(flagId, value, std::move(cancellationToken));
  co_await run;
}

}  // namespace kiv
