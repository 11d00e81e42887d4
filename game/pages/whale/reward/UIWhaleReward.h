#pragma once
// UIWhaleReward: the view of the whale reward page, one panel per whale out now (its name,
// picture, UT reward, hits and difficulty) in a scroll view that can be pulled to refresh,
// followed by the history button. Every draw replaces all panels: the scroll content keeps
// only its children named "WhaleHistoryButton" and "Loading#Transparent", and the new
// panels stand in the server's order in front of the history button.
//
// A pull reloads from the server; pulls while one runs are dropped. The refresh gives back
// its loading-overlay level, ends the pull's animation and clears its flag on every exit,
// a failed or cancelled reload included, before the failure goes on.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat {
class GameObject;
}

namespace nerolu {

class PullToRequestFunction;
class UIWhaleRewardMainViewModel;

class UIWhaleReward final : public plat::Cloneable<UIWhaleReward, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view WhaleHistoryButtonName = "WhaleHistoryButton";
  static constexpr std::string_view LoadingName = "Loading#Transparent";
  static constexpr std::string_view WhaleHistoryPageName = "WhaleHistory";

  UIWhaleReward() = default;
  UIWhaleReward(const UIWhaleReward& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIWhaleRewardMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<plat::Transform> scrollContentBg;
  /// The panel template, an object carrying a UICommonWhaleRewardContent.
  std::shared_ptr<plat::GameObject> whaleRewardPrefab;
  kiv::ComponentLink<PullToRequestFunction> refreshFunction;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  /// Rebuilds the panels; the flag is not used.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  // --- handlers -------------------------------------------------------------------------------
  /// To the page "WhaleHistory" by its name, keeping the page history, with no fade.
  void OnClickWhaleHistoryButton();
  /// Starts the refresh on the view's destruction token without awaiting it.
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);
  plat::Task<> RefreshItemsAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  /// True while a refresh runs.
  [[nodiscard]] bool IsRefreshLoading() const noexcept { return *_isRefreshLoading; }

 protected:
  void OnDestroy() override;

 private:
  void BindNamedButtons();

  std::shared_ptr<UIWhaleRewardMainViewModel> _viewModel;
  std::shared_ptr<PullToRequestFunction> _refreshFunction;
  // Shared with the running refresh, which clears it on every exit even if the view has gone.
  std::shared_ptr<bool> _isRefreshLoading = std::make_shared<bool>(false);
  bool buttonsBound_ = false;
};

}  // namespace nerolu
