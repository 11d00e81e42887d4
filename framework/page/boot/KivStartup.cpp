/*
 * Lets code query and await the boot end through one static slot, which an instance binds and its
 * Dispose releases.
 */
#include "framework/page/boot/KivStartup.h"

#include <stdexcept>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/async/Awaitables.h"

namespace kiv {

namespace {
FacadeSlot<KivBootController> g_bootController{"KivStartup.KivBootController"};

// Success is tested first, so a finished boot counts even if a failure is recorded; otherwise the
// failure leaves as an exception, which ends the polling in WaitBootEnd.
bool Check() {
  if (KivStartup::IsBootEnd()) return true;
  if (const auto& failure = KivStartup::BootFailure()) throw std::runtime_error(*failure);
  return false;
}
}  // namespace

KivStartup::KivStartup(const std::shared_ptr<KivBootController>& bootController) {
  g_bootController.Bind(bootController, this);
}

KivStartup::~KivStartup() { Dispose(); }

void KivStartup::Dispose() noexcept { g_bootController.Unbind(this); }

bool KivStartup::IsBootEnd() noexcept {
  auto controller = g_bootController.Get();
  return controller && controller->IsBootEnd();
}

plat::Task<> KivStartup::WaitBootEnd(plat::CancellationToken token) {
  if (Check()) co_return;
  co_await plat::WaitUntil(&Check, plat::PlayerLoopTiming::Update, token);
}

}  // namespace kiv
