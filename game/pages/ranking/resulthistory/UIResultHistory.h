#pragma once
// UIResultHistory: the view of the result history page: the header, the footer with its
// back button, and a scroll area with the page's message text ("Txt_Message") and one
// summary card per past game in the view model's list, in list order before the message.
// Every card opens the result dialog with the same sample results. The cards are made once,
// at opening; nothing reloads while the page is shown.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat {
class GameObject;
}

namespace nerolu {

class UIResultHistoryMainViewModel;

class UIResultHistory final : public plat::Cloneable<UIResultHistory, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view MessageName = "Txt_Message";

  UIResultHistory() = default;
  UIResultHistory(const UIResultHistory& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIResultHistoryMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  kiv::ComponentLink<plat::Transform> scrollContentBg;
  /// The card template, an object carrying a UICommonResultHistory.
  std::shared_ptr<plat::GameObject> resultHistoryPrefab;

  /// Completes at once and draws nothing: the cards are made at opening.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  void StartMainUI() override {}

  /// The action of every card: the sample results into the result dialog, then the dialog.
  plat::Task<> OnClickResultHistory(plat::CancellationToken token);

 private:
  std::shared_ptr<UIResultHistoryMainViewModel> _viewModel;
};

}  // namespace nerolu
