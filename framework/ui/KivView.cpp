/*
 * Forwards view registration to the updater of the most recently constructed KivView, held weakly
 * in one shared slot; while no updater is live, adding and removing do nothing.
 */
#include "framework/ui/KivView.h"

#include "framework/ui/ViewUpdater.h"

namespace kiv {

namespace {
std::weak_ptr<ViewUpdater>& Slot() noexcept {
  static std::weak_ptr<ViewUpdater> viewUpdater;
  return viewUpdater;
}
}  // namespace

KivView::KivView(const std::shared_ptr<ViewUpdater>& viewUpdater) : bound_(viewUpdater) { Slot() = viewUpdater; }

KivView::~KivView() { Dispose(); }

void KivView::Dispose() {
  auto bound = bound_.lock();
  auto current = Slot().lock();
  // Disposing an older KivView must not unbind a different updater that a newer one has put in the
  // slot.
  if (current == bound || !current) Slot().reset();
  bound_.reset();
}

void KivView::AddView(const std::shared_ptr<IView>& view) {
  if (auto updater = Slot().lock()) updater->AddView(view);
}

void KivView::RemoveView(const std::shared_ptr<IView>& view) {
  if (auto updater = Slot().lock()) updater->RemoveView(view);
}

std::shared_ptr<ViewUpdater> KivView::Updater() noexcept { return Slot().lock(); }

}  // namespace kiv
