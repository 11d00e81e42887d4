#pragma once
// ViewUpdater: the framework service that redraws, once a frame after the frame update
// of all other objects, every registered view whose model changed, and clears the
// model's marks. Views reach it through the KivView facade.
//
// One pass (ViewUpdate) walks the registered views in the order they joined:
//   - a destroyed view is skipped (and dropped at the end of the pass);
//   - a view without a model is skipped, its marks untouched;
//   - otherwise the model's bits and marks are read and cleared, then, when it was
//     "changed", the view's UpdateViewAsync is started, or else, when it was "changed
//     with all", its UpdateViewRecursionAsync; neither is awaited. A mark that the
//     update itself sets is kept for the next pass. A failure of a started update is
//     reported as an unobserved task failure and the pass goes on.
// Then requested removals apply, and views registered before or during the pass join
// and the pass runs again within the same call.

#include <memory>
#include <vector>

#include "framework/core/lifetime/KivMonoWeakReference.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/ui/view/IView.h"

namespace kiv {

class ViewUpdater : public ServiceBase {
 public:
  /// One registration: the view, held directly, and a probe that tells when the
  /// view's object is destroyed (views that are not components never die).
  struct ViewData {
    KivMonoWeakReference<plat::Component> WeakReference;
    std::shared_ptr<IView> View;
    bool IsComponent = false;
    [[nodiscard]] bool IsGone() const noexcept { return IsComponent && !WeakReference.IsAlive(); }
  };

  /// Registers the view unless it is already in the walked list (the waiting list is
  /// not searched); it joins at the end of the next pass. Null, and any view once the
  /// service is disposed, is ignored.
  void AddView(const std::shared_ptr<IView>& view);
  /// Drops every registration of the view at the next pass.
  void RemoveView(const std::shared_ptr<IView>& view);
  /// Drops every registration whose view is destroyed (at the end of the pass when
  /// called from inside one).
  void ClearView();
  /// The pass (see above); called once a frame by the framework's post-tick entry point.
  /// A call from inside a running pass (by a started update), or after Dispose, does nothing.
  void ViewUpdate();
  /// Marks the service disposed and drops every registration and request (at the end
  /// of the pass when called from inside one).
  void Dispose() override;

  /// The registrations walked by the pass, in order.
  [[nodiscard]] const std::vector<ViewData>& Views() const noexcept { return viewList_; }
  /// Registrations that join at the end of the next pass.
  [[nodiscard]] std::size_t PendingAddCount() const noexcept { return addViewList_.size(); }

 private:
  void RunPass();

  std::vector<ViewData> viewList_;
  std::vector<ViewData> addViewList_;
  std::vector<const IView*> removeViewList_;
  bool walking_ = false;
  bool clearRequested_ = false;
};

}  // namespace kiv
