#include "framework/ui/view/ViewBase.h"

#include <algorithm>

#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/async/TaskScope.h"

namespace kiv {

namespace {

// The rest of a bind whose update did not end at once.
plat::Task<> FinishViewModelBindAsync(plat::Task<> update, std::shared_ptr<IViewModelBase> viewModel, ViewBase* view,
                                      [[maybe_unused]] std::shared_ptr<plat::Object> keepAlive) {
  co_await update;
  viewModel->ClearChanged();
  KivView::AddView(view->SharedView());
}

// Holds the view until its update, still running, has ended.
plat::Task<> HoldViewWhileUpdatingAsync(plat::Task<> update, [[maybe_unused]] std::shared_ptr<ViewBase> view) {
  co_await update;
}

// The view's update with a token that both the caller's and the scope's cancel.
plat::Task<> RunLinkedViewUpdateAsync(std::shared_ptr<ViewBase> view, plat::CancellationToken scopeToken,
                                      std::int32_t flag, plat::CancellationToken callerToken) {
  plat::CancellationTokenSource linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scopeToken, callerToken});
  plat::Task<> update = view->UpdateViewAsync(flag, linked.Token());
  co_await update;
}

}  // namespace

ViewBase::ViewBase(const ViewBase& other)
    : plat::Cloneable<ViewBase>(other), IView(other), parentView_(ComponentLink<ViewBase>::CopyFor(other.parentView_, other)) {}

std::shared_ptr<IView> ViewBase::SharedView() const {
  auto self = SharedSelf();
  if (!self) return nullptr;
  return std::shared_ptr<IView>(self, const_cast<ViewBase*>(this));
}

void ViewBase::MakeWeakView() {
  if (auto owner = SharedSelf()) weakView_ = std::shared_ptr<ViewBase>(std::move(owner), this);
}

void ViewBase::RegisterView() const {
  if (!KivView::IsBound()) return;
  if (const auto updater = KivView::Updater()) {
    if (auto view = SharedView()) updater->AddView(view);
  }
}

// A bind takes no share of the view: the model links it weakly and the caller holds the
// view for the call; only a bind whose update is still running holds it.
void ViewBase::SetViewModel(std::shared_ptr<IViewModelBase> viewModel, bool isForceUpdateView) {
  if (!viewModel) return;
  viewModel_ = viewModel;
  viewModel->SetView(WeakView());
  if (!isForceUpdateView) return;
  StartUpdate(viewModel->ChangeFlag(), plat::CancellationToken::None());
  viewModel->ClearChanged();
  RegisterView();
}

plat::Task<> ViewBase::SetViewModelAsync(std::shared_ptr<IViewModelBase> viewModel,
                                         plat::CancellationToken cancelToken, bool isForceUpdateView) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  // Most updates end at once: then the bind ends here, without a coroutine of its own.
  try {
    viewModel_ = viewModel;
    viewModel->SetView(WeakView());
    if (!isForceUpdateView) return plat::Task<>::CompletedTask();
    plat::Task<> update = UpdateViewAsync(viewModel->ChangeFlag(), std::move(cancelToken));
    if (!update.IsCompleted()) return FinishViewModelBindAsync(std::move(update), std::move(viewModel), this, SharedSelf());
    update.Result();  // a failure passes on
    viewModel->ClearChanged();
    RegisterView();
    return plat::Task<>::CompletedTask();
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

plat::Task<> ViewBase::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> ViewBase::UpdateViewRecursionAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) {
  StartUpdate(updateFlag, cancelToken);
  return UpdateChildrenAsync(std::move(cancelToken));
}

void ViewBase::StartUpdate(std::int32_t updateFlag, plat::CancellationToken cancelToken) {
  // Held for the update: it is the view's own member coroutine, started with no caller
  // waiting on it.
  std::shared_ptr<ViewBase> view = std::static_pointer_cast<ViewBase>(SharedSelf());
  if (!view || viewTasks_.IsDisposed()) return;
  const plat::CancellationToken scopeToken = viewTasks_.Token();
  if (cancelToken.CanBeCanceled() && cancelToken != scopeToken) {
    viewTasks_.Adopt(RunLinkedViewUpdateAsync(std::move(view), scopeToken, updateFlag, std::move(cancelToken)));
    return;
  }
  // The scope's token alone is the token both cancel: no link to make.
  plat::Task<> update;
  try {
    update = UpdateViewAsync(updateFlag, scopeToken);
  } catch (...) {
    plat::ReportUnobservedException(std::current_exception());  // as the scope reports a failed task
    return;
  }
  if (update.IsCompleted()) {
    viewTasks_.Adopt(std::move(update));
    return;
  }
  viewTasks_.Adopt(HoldViewWhileUpdatingAsync(std::move(update), std::move(view)));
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
