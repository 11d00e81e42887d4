/*
 * Static calls fetch the updater from one file-wide slot, which the constructor fills and Dispose
 * releases, and drop the request when the slot yields none.
 */
#include "framework/ui/view/KivView.h"

#include "framework/core/facade/FacadeSlot.h"
#include "framework/ui/view/ViewUpdater.h"

namespace kiv {

namespace {
FacadeSlot<ViewUpdater> g_updater{"KivView"};
}  // namespace

KivView::KivView(const std::shared_ptr<ViewUpdater>& viewUpdater) : bound_(viewUpdater) {
  g_updater.Bind(viewUpdater, this);
}

KivView::~KivView() { Dispose(); }

void KivView::Dispose() {
  // The slot lets go only for the instance that bound it, so an older facade ending late leaves a
  // newer binding in place.
  g_updater.Unbind(this);
  bound_.reset();
}

void KivView::AddView(const std::shared_ptr<IView>& view) {
  if (auto updater = g_updater.Get()) updater->AddView(view);
}

void KivView::RemoveView(const std::shared_ptr<IView>& view) {
  if (auto updater = g_updater.Get()) updater->RemoveView(view);
}

std::shared_ptr<ViewUpdater> KivView::Updater() noexcept { return g_updater.Get(); }

bool KivView::IsBound() noexcept { return g_updater.IsBound(); }

}  // namespace kiv
