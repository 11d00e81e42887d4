/*
 * Creates the test page's model for the online or offline case; injection and load are empty, so
 * the page opens without waiting.
 */
#include "game/pages/test/UITestMainViewModel.h"

#include "framework/core/util/Kiv.h"
#include "game/pages/test/UITestTestMainViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

std::shared_ptr<UITestMainViewModel> UITestMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITestMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITestMainViewModel>();
  else
    viewModel = std::make_shared<UITestTestMainViewModel>();
  // Inject is not virtual, so the offline model gets this class's empty version too.
  viewModel->Inject(resolver);
  return viewModel;
}

void UITestMainViewModel::Inject(plat::di::IObjectResolver&) {}

plat::Task<> UITestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) { co_return; }

}  // namespace nerolu
