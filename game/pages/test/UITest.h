#pragma once
// UITest: the view of the test page, an empty page in the common page frame. Opening it
// runs the base's set-up (the app's foreground and background events), loads the view
// model and binds it with a forced refresh; its refresh and start do nothing, and closing
// it runs the base's tear-down. It touches neither header nor footer. No page of the game
// opens it: only an entry of the page settings can.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITestMainViewModel;

class UITest final : public plat::Cloneable<UITest, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  UITest() = default;
  UITest(const UITest& other) : Cloneable(other) {}

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITestMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken token) override;
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

 private:
  std::shared_ptr<UITestMainViewModel> _viewModel;
};

}  // namespace nerolu
