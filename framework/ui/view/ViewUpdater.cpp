#include "framework/ui/view/ViewUpdater.h"

#include <algorithm>
#include <exception>

#include "framework/ui/view/IViewModelBase.h"

namespace kiv {

void ViewUpdater::AddView(const std::shared_ptr<IView>& view) {
  if (!view || IsDisposed()) return;
  const bool registered =
      std::any_of(viewList_.begin(), viewList_.end(), [&](const ViewData& d) { return d.View.get() == view.get(); });
  if (registered) return;
  ViewData data;
  data.View = view;
  if (auto component = std::dynamic_pointer_cast<plat::Component>(view)) {
    data.WeakReference = KivMonoWeakReference<plat::Component>(component);
    data.IsComponent = true;
  }
  addViewList_.push_back(std::move(data));
}

void ViewUpdater::RemoveView(const std::shared_ptr<IView>& view) {
  if (view && !IsDisposed()) removeViewList_.push_back(view.get());
}

void ViewUpdater::ClearView() {
  if (walking_) {
    clearRequested_ = true;
    return;
  }
  std::erase_if(viewList_, [](const ViewData& d) { return d.IsGone(); });
}

void ViewUpdater::Dispose() {
  ServiceBase::Dispose();
  if (walking_) return;  // the pass that runs now empties the lists at its end
  viewList_.clear();
  addViewList_.clear();
  removeViewList_.clear();
}

void ViewUpdater::ViewUpdate() {
  if (walking_ || IsDisposed()) return;
  for (;;) {
    RunPass();
    if (addViewList_.empty()) return;
    std::vector<ViewData> joining;
    joining.swap(addViewList_);
    for (ViewData& data : joining) viewList_.push_back(std::move(data));
  }
}

void ViewUpdater::RunPass() {
  bool deadFound = false;
  // Updates started here may register or remove views: those requests wait in their
  // lists, so the walked list does not change under the walk.
  walking_ = true;
  clearRequested_ = false;
  const std::size_t count = viewList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ViewData& data = viewList_[i];
    if (data.IsGone()) {
      deadFound = true;
      continue;
    }
    IView* const view = data.View.get();
    const std::shared_ptr<IViewModelBase> model = view->ViewModel();
    if (!model) continue;
    const bool changed = model->WasChangedFlag();
    const bool changedAll = model->WasChangedAllFlag();
    const std::int32_t flag = model->ChangeFlag();
    model->ClearChanged();
    if (!changed && !changedAll) continue;
    try {
      if (changed) {
        // forget: the view's update ends with the view's destroy token
        view->UpdateViewAsync(flag, view->DestroyCancellationToken()).Forget();
      } else {
        // forget: starts the view's own update in its scope and walks children it holds
        view->UpdateViewRecursionAsync(flag, view->DestroyCancellationToken()).Forget();
      }
    } catch (...) {
      plat::ReportUnobservedException(std::current_exception());
    }
  }
  walking_ = false;
  for (const IView* removed : removeViewList_) {
    std::erase_if(viewList_, [removed](const ViewData& d) { return d.View.get() == removed; });
  }
  removeViewList_.clear();
  if (deadFound || clearRequested_) ClearView();
  if (IsDisposed()) Dispose();
}

}  // namespace kiv
