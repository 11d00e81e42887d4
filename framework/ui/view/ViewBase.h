#pragma once
// ViewBase: the component base of every view. A view shows one view model, redraws
// from the model's change bits (UpdateViewAsync, which views override) and may have
// child views that a recursive update walks. A view joins its parent's child list when
// its object is created and leaves it, unbinding its model, when it is destroyed.
// Updates that the view starts without awaiting them run in the view's task scope, so
// destroying the view cancels them.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/IView.h"
#include "framework/ui/view/IViewModelBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class ViewBase : public plat::Cloneable<ViewBase>, public IView {
 public:
  ViewBase() = default;
  /// A copy for a clone: the parent link is found again in the copied tree; the model,
  /// the children and the redraw mark are not copied.
  ViewBase(const ViewBase& other);

  // --- IView ---------------------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<IViewModelBase> ViewModel() const override { return viewModel_; }
  /// Ignored for a null model. Binds both ways; with `isForceUpdateView` starts the
  /// view's UpdateViewAsync with the model's bits (not awaited: in the view's task
  /// scope), clears the model's marks and registers the view with the view updater.
  void SetViewModel(std::shared_ptr<IViewModelBase> viewModel, bool isForceUpdateView) override;
  /// As SetViewModel, awaiting the update; when it fails the model is neither cleared
  /// nor the view registered, and the failure passes on.
  plat::Task<> SetViewModelAsync(std::shared_ptr<IViewModelBase> viewModel, plat::CancellationToken cancelToken,
                                 bool isForceUpdateView) override;
  /// Draws the view for `updateFlag`; the base draws nothing and completes at once.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Starts this view's UpdateViewAsync (not awaited: in the view's task scope, cancelled
  /// by `cancelToken` or the view's destruction), then awaits each child's
  /// recursive update in turn with the child's own model bits. A child without a model
  /// is not drawn, but its children are. The children are those present at the start.
  plat::Task<> UpdateViewRecursionAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) final;
  [[nodiscard]] plat::CancellationToken DestroyCancellationToken() override { return GetCancellationTokenOnDestroy(); }

  // --- hierarchy and binding -------------------------------------------------------------------
  /// The view this view is a child of, or null.
  [[nodiscard]] std::shared_ptr<ViewBase> ParentView() const { return parentView_.Get(*this); }
  /// Sets the parent link only; the child lists are not touched (creation reads it).
  void SetParentView(const std::shared_ptr<ViewBase>& parent) { parentView_.Set(parent); }
  /// Sets the parent link as a path from this object (template data; see ComponentLink).
  void SetParentViewPath(const std::string& path) { parentView_.SetPath(path); }
  /// Appends a child view, without a test for duplicates.
  void AddChildView(const std::shared_ptr<ViewBase>& childView);
  /// The live child views, in the order in which they joined.
  [[nodiscard]] std::vector<std::shared_ptr<ViewBase>> ChildViewList() const;
  /// Unbinds the model and asks the view updater to drop this view.
  void RemoveViewModel();
  /// True while a model is bound.
  [[nodiscard]] bool IsEnableView() const noexcept { return viewModel_ != nullptr; }
  /// The bound model as `Model` (the exact type is tested before a cast), sharing the
  /// model's ownership; null when none is bound or it is of another type.
  template <class Model>
  [[nodiscard]] std::shared_ptr<Model> ViewModelAs() const {
    IViewModelBase* const bound = viewModel_.get();
    if (!bound) return nullptr;
    Model* const model = typeid(*bound) == typeid(Model) ? static_cast<Model*>(bound) : dynamic_cast<Model*>(bound);
    return model ? std::shared_ptr<Model>(viewModel_, model) : nullptr;
  }

  /// A mark that a view may set while it redraws; nothing in the framework reads it.
  [[nodiscard]] bool IsViewUpdating() const noexcept { return isViewUpdating_; }
  void BeginViewUpdate() noexcept { isViewUpdating_ = true; }
  void EndViewUpdate() noexcept { isViewUpdating_ = false; }

  /// This view as an IView owned like the component itself (null outside the engine).
  [[nodiscard]] std::shared_ptr<IView> SharedView() const;

 protected:
  /// Creation: joins the parent view's child list. Overrides call the base.
  void Awake() override;
  /// Destruction: cancels the view's task scope; a child view leaves its parent,
  /// unbinds its model and is dropped by the view updater; a root view stays registered
  /// until a pass finds it destroyed.
  void OnDestroy() override;
  /// The view's own work: cancelled when the view is destroyed.
  [[nodiscard]] plat::TaskScope& ViewTasks() noexcept { return viewTasks_; }

 private:
  plat::Task<> UpdateChildrenAsync(plat::CancellationToken cancelToken);
  /// This view held weakly as a view (made on first use; empty for a view that no engine
  /// factory made): binding a model links it without taking a share of the view.
  const std::weak_ptr<ViewBase>& WeakView() {
    if (weakView_.expired()) MakeWeakView();
    return weakView_;
  }
  void MakeWeakView();
  /// Registers the view with the view updater while one is bound.
  void RegisterView() const;
  /// Starts UpdateViewAsync in the view's task scope, with a token that `cancelToken`
  /// and the scope both cancel; the view is held while its update runs. A view that no
  /// engine factory made starts nothing.
  void StartUpdate(std::int32_t updateFlag, plat::CancellationToken cancelToken);

  ComponentLink<ViewBase> parentView_;
  bool isViewUpdating_ = false;
  std::shared_ptr<IViewModelBase> viewModel_;
  std::vector<std::weak_ptr<ViewBase>> childViewList_;
  std::weak_ptr<ViewBase> weakView_;
  OwnTaskScope viewTasks_;
};

}  // namespace kiv
