/*
 * Opens the test page in a fixed order, base set-up, model load, then binding, and leaves closing
 * to the base.
 */
#include "game/pages/test/UITest.h"

#include <stdexcept>
#include <utility>

#include "game/pages/test/UITestMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

void UITest::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UITestMainViewModel>(); }

plat::Task<> UITest::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                           plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // Thrown before the base's set-up starts, so a page without a model is not left half opened.
  if (!viewModel) throw std::logic_error("the test page has no view model");
  const std::weak_ptr<UITest> weak = WeakSelfOf(*this);
  // beforePageName and parameter are copied here because the load below still needs them; pageName
  // has its last use and is moved.
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, std::move(pageName), parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await load;
  // The page may have been destroyed during the waits; the binding is then dropped.
  const auto self = weak.lock();
  if (!self) co_return;
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UITest::TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                          plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), token);
  co_await base;
}

plat::Task<> UITest::UpdateViewAsync(std::int32_t, plat::CancellationToken) { co_return; }

}  // namespace nerolu
