#pragma once
// UIWhaleHistory: the view of the whale history page, the whales players have caught, in
// four tabs (all whales, blue whale, sperm whale, beluga) over one list of the common list
// frame. The tabs are the states of the page's state machine, whose states, initial state
// and transitions an authored state-settings asset gives; entering a tab loads its history
// from the server and shows it. A kind's tab is shown only when the server reports a
// history for that whale, and the tabs keep their fixed order whatever the server's.
//
// Pull to refresh reloads the current tab's whale only. It raises the rows' skip-animation
// request (one loading-overlay level) and gives it back on every exit, a failed or
// cancelled reload included, after ending the pull's animation; the failure then goes on
// to the exception handling. Work the page starts without awaiting it runs in the view's
// task scope with the page's token.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace kiv {
struct KivStateSettings;
}
namespace plat {
class Button;
}

namespace nerolu {

class PullToRequestFunction;
class UICommonListFrame;
class UIPageListTab;
class UIWhaleHistoryMainViewModel;

class UIWhaleHistory final : public plat::Cloneable<UIWhaleHistory, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using Machine = kiv::FunctionStateMachine<UIWhaleHistory>;

  /// The item master ids of the three whales: they select one whale's history (sent as
  /// unsigned 64-bit numbers) and decide which tabs are shown.
  static constexpr std::string_view BlueWhaleId = "1416089823333989123";
  static constexpr std::string_view SpermWhaleId = "7760128887569784472";
  static constexpr std::string_view BelugaId = "9972559094216680376";

  UIWhaleHistory() = default;
  UIWhaleHistory(const UIWhaleHistory& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIWhaleHistoryMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  /// The four tab buttons: all whales, blue whale, sperm whale, beluga.
  kiv::ComponentLink<UIPageListTab> pageListTab;
  /// The second to fourth tabs, hidden unless their whale has a history.
  kiv::ComponentLink<plat::Button> blueWhaleButton;
  kiv::ComponentLink<plat::Button> spermWhaleButton;
  kiv::ComponentLink<plat::Button> belugaButton;
  kiv::ComponentLink<UICommonListFrame> listFrame;
  /// The address of the page's state-settings asset.
  std::string stateSettings;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  void StartMainUI() override {}
  /// The list frame draws the rows; the view itself draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- tab buttons and pull to refresh --------------------------------------------------------
  void OnSelectAllBtn();
  void OnSelectBlueWhaleBtn();
  void OnSelectSpermWhaleBtn();
  void OnSelectBelugaBtn();
  /// Starts the refresh without awaiting it.
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);
  /// The refresh itself: the current tab's history again, from the server.
  plat::Task<> RefreshItemsAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UIWhaleHistory>& table);
  /// Creates the machine over the loaded settings; throws when the page has none.
  void InitState(plat::CancellationToken token);
  void StartState();
  void StopState();
  void DisposeState();
  void UpdateState(float deltaTime);
  [[nodiscard]] bool CheckState(std::int64_t stateId) const;
  void ChangeState(std::int64_t stateId, std::any parameter = {}, bool isCurrentStateEnd = true,
                   bool isNotAddHistory = false, bool isForceChange = false);
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return _stateMachine; }

  plat::Task<> State_AllWhaleHistory(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_BlueWhaleHistory(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SpermWhaleHistory(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_BelugaHistory(Machine& machine, std::any parameter, plat::CancellationToken token);

  /// The item master id a state's history is asked with: none for all whales (and any
  /// state that is not a whale's).
  [[nodiscard]] static std::optional<std::uint64_t> ItemMasterIdOf(std::int64_t stateId);

 protected:
  void OnDestroy() override;

 private:
  plat::Task<> EnterTabAsync(std::int64_t stateId, std::int32_t tabIndex, plat::CancellationToken token);
  void ShowRows();
  void MarkTab(std::int32_t tabIndex);
  void ShowWhaleTabs();
  void WireTabs();

  std::shared_ptr<UIWhaleHistoryMainViewModel> _viewModel;
  std::shared_ptr<PullToRequestFunction> _refreshFunction;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  std::shared_ptr<Machine> _stateMachine;
  bool tabsWired_ = false;
};

}  // namespace nerolu
