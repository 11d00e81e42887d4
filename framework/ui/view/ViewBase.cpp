#include "framework/ui/view/ViewBase.h"

#include <algorithm>

#include "framework/ui/view/KivView.h"
#include "platform/async/TaskScope.h"

namespace kiv {

ViewBase::ViewBase(const ViewBase& other)
    : plat::Cloneable<ViewBase>(other), IView(other), parentView_(ComponentLink<ViewBase>::CopyFor(other.parentView_, other)) {}

std::shared_ptr<IView> ViewBase::SharedView() const {
  auto self = SharedSelf();
  if (!self) return nullptr;
  return std::shared_ptr<IView>(self, const_cast<ViewBase*>(this));
}

void ViewBase::SetViewModel(std::shared_ptr<IViewModelBase> viewModel, bool isForceUpdateView) {
  if (!viewModel) return;
  viewModel_ = viewModel;
  viewModel->SetView(std::static_pointer_cast<ViewBase>(SharedSelf()));
  if (!isForceUpdateView) return;
  StartUpdate(viewModel->ChangeFlag(), plat::CancellationToken::None());
  viewModel->ClearChanged();
  KivView::AddView(SharedView());
}

plat::Task<> ViewBase::SetViewModelAsync(std::shared_ptr<IViewModelBase> viewModel,
                                         plat::CancellationToken cancelToken, bool isForceUpdateView) {
  if (!viewModel) co_return;
  const auto keepAlive = SharedSelf();
  viewModel_ = viewModel;
  viewModel->SetView(std::static_pointer_cast<ViewBase>(keepAlive));
  if (!isForceUpdateView) co_return;
  plat::Task<> update = UpdateViewAsync(viewModel->ChangeFlag(), std::move(cancelToken));
  co_await update;
  viewModel->ClearChanged();
  KivView::AddView(SharedView());
}

plat::Task<> ViewBase::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> ViewBase::UpdateViewRecursionAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) {
  StartUpdate(updateFlag, cancelToken);
  return UpdateChildrenAsync(std::move(cancelToken));
}

void ViewBase::StartUpdate(std::int32_t updateFlag, plat::CancellationToken cancelToken) {
  const std::weak_ptr<ViewBase> weak = std::static_pointer_cast<ViewBase>(SharedSelf());
  viewTasks_.Start(plat::BindWeak(weak,
                                  [](plat::WeakRef<ViewBase> self, plat::CancellationToken scopeToken,
                                     std::int32_t flag, plat::CancellationToken callerToken) -> plat::Task<> {
                                    plat::CancellationTokenSource linked =
                                        plat::CancellationTokenSource::CreateLinkedTokenSource(
                                            {scopeToken, callerToken});
                                    // Held for the update: it is the view's own member coroutine.
                                    const std::shared_ptr<ViewBase> view = self.Lock();
                                    plat::Task<> update = view->UpdateViewAsync(flag, linked.Token());
                                    co_await update;
                                  }),
                   updateFlag, std::move(cancelToken));
}

plat::Task<> ViewBase::UpdateChildrenAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  for (const std::shared_ptr<ViewBase>& child : ChildViewList()) {
    if (!child->IsAlive()) continue;
    if (const auto model = child->ViewModel()) {
      plat::Task<> subtree = child->UpdateViewRecursionAsync(model->ChangeFlag(), cancelToken);
      co_await subtree;
    } else {
      plat::Task<> subtree = child->UpdateChildrenAsync(cancelToken);
      co_await subtree;
    }
  }
}

void ViewBase::AddChildView(const std::shared_ptr<ViewBase>& childView) { childViewList_.push_back(childView); }

std::vector<std::shared_ptr<ViewBase>> ViewBase::ChildViewList() const {
  std::vector<std::shared_ptr<ViewBase>> children;
  children.reserve(childViewList_.size());
  for (const auto& weak : childViewList_) {
    if (auto child = weak.lock()) children.push_back(std::move(child));
  }
  return children;
}

void ViewBase::RemoveViewModel() {
  viewModel_.reset();
  KivView::RemoveView(SharedView());
}

void ViewBase::Awake() {
  const auto parent = ParentView();
  if (parent && parent->IsAlive()) parent->AddChildView(std::static_pointer_cast<ViewBase>(SharedSelf()));
}

void ViewBase::OnDestroy() {
  viewTasks_.Dispose();
  const auto parent = ParentView();
  if (!parent || !parent->IsAlive()) return;
  std::erase_if(parent->childViewList_, [this](const std::weak_ptr<ViewBase>& weak) {
    const auto child = weak.lock();
    return !child || child.get() == this;
  });
  viewModel_.reset();
  KivView::RemoveView(SharedView());
}

}  // namespace kiv
