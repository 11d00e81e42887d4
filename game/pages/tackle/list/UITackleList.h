#pragma once
// UITackleList: the view of the tackle list page, the player's inventory in five tabs
// (tackles, tackle boxes, zavo, tickets, other items), one list of the common list frame
// each. The tab state machine enters a tab by loading its list (from the services' caches)
// and handing it to the frame; pull-to-refresh and the reload after a long background
// stay load again from the server. The count badges show the inventory counts; the
// sort-filter button opens the shown list's dialog and re-filters after a "Decision"; the
// sort arrow re-sorts after the frame has flipped its direction. A tapped card is marked
// seen, loses its new badge and opens its detail page; the craft button opens the craft
// page with the tab to return to.
//
// A load hides nothing it does not show again: a load that fails still ends the pull
// animation, closes the loading counts it opened and shows the rows, and its failure goes
// on to the exception handling. Work the page starts without awaiting it runs in the
// view's task scope with the page's token (the tab entries with the state's).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace kiv {
class EventParameter;
struct KivStateSettings;
}  // namespace kiv
namespace plat {
class Button;
}

namespace nerolu {

class CommonListItemDetailInfoBase;
struct ProjectSettings;
class PullToRequestFunction;
class UICommonListFrame;
class UIPageListTab;
class UITackleListMainViewModel;
class UIText;
enum class CommonListType : std::int32_t;

class UITackleList final : public plat::Cloneable<UITackleList, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using Machine = kiv::FunctionStateMachine<UITackleList>;
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;

  static constexpr std::int32_t ListLoadDelayFrameCount = 4;
  static constexpr std::string_view EventTackleDetailOpen = "tackle_detail_open";
  static constexpr std::string_view EventTackleBoxDetailOpen = "tackle_box_detail_open";
  static constexpr std::string_view EventTicketDetailOpen = "ticket_detail_open";
  static constexpr std::string_view EventOtherDetailOpen = "other_detail_open";
  static constexpr std::string_view EventCraftOpen = "craft_open";

  UITackleList() = default;
  UITackleList(const UITackleList& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITackleListMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  /// The address of the page's state-settings asset.
  std::string stateSettings;
  kiv::ComponentLink<UIPageListTab> pageListTab;
  /// One count badge per tab and its text, in tab order.
  std::vector<kiv::ComponentLink<plat::Transform>> countObjList;
  std::vector<kiv::ComponentLink<UIText>> countTextList;
  kiv::ComponentLink<UICommonListFrame> listFrame;
  kiv::ComponentLink<plat::Button> craftBtn;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any parameter, bool isServerUpdate,
                              plat::CancellationToken token) override;
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  void OnEnterForeGround(float backGroundTimeSec) override;

  // --- handlers bound in the page's scene ----------------------------------------------------
  void OnClickSortFilterBtn();
  /// Runs after the frame's own arrow handler flipped the direction.
  void OnClickSortArrow();
  void OnClickCraftBtn();
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);

  // --- tab buttons and rows -------------------------------------------------------------------
  void OnSelectTackleBtn();
  void OnSelectTackleBoxBtn();
  void OnSelectZavoBtn();
  void OnSelectTicketBtn();
  void OnSelectOtherBtn();
  plat::Task<> OnSelectTackleList(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectTackleBoxList(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectZavoList(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectTicketList(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectOtherList(CardPtr component, bool isLong, CardPtr currentSelectInfo);

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UITackleList>& table);
  void InitState(plat::CancellationToken token);
  void StartState();
  void StopState();
  void UpdateState(float deltaTime);
  [[nodiscard]] bool CheckState(std::int64_t stateId) const;
  void ChangeState(std::int64_t stateId, std::any parameter = {}, bool isCurrentStateEnd = true,
                   bool isNotAddHistory = false, bool isForceChange = false);
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return _stateMachine; }

  plat::Task<> State_TackleList(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleBoxList(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ZavoList(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TicketList(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_OtherList(Machine& machine, std::any parameter, plat::CancellationToken token);

  // --- loads ----------------------------------------------------------------------------------
  plat::Task<> DataLoadingAsync(bool isForce, std::shared_ptr<PullToRequestFunction> refreshFunction,
                                plat::CancellationToken token);
  plat::Task<> ReloadAsync(plat::CancellationToken token);
  /// The tab badges from the view model's counts (isForce: asked of the server, otherwise
  /// from the counts the service holds).
  plat::Task<> SetInventoryStatsAsync(bool isForce, plat::CancellationToken token);
  plat::Task<> OnClickSortFilterBtnImplAsync(plat::CancellationToken token);
  /// The tab the craft page returns to: 0 to 4 by the current state, 0 otherwise.
  [[nodiscard]] std::int32_t GetCraftReturnTackleListDisplayMode() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// One tab: its state, list kind, load, rows and handler.
  struct Tab;
  [[nodiscard]] const Tab* CurrentTab() const;
  [[nodiscard]] static const Tab& TabOf(std::int32_t index);
  plat::Task<> EnterTabAsync(std::int32_t index, plat::CancellationToken token);
  plat::Task<> LoadTabAsync(const Tab& tab, bool isForce, plat::CancellationToken token);
  void ShowTab(const Tab& tab);
  void SetDisplayMode();
  void SetDeactiveAllCountObj();
  void SetActiveAndText(const std::shared_ptr<plat::Transform>& obj, const std::shared_ptr<UIText>& text,
                        std::int32_t count);
  void SaveCurrentScrollPosition();
  void RestoreScrollPosition();
  void OnFrameworkEvent(const kiv::EventParameter& ep);
  void HideRows();
  void WireControls();
  void StartPageTask(plat::Task<> (UITackleList::*work)(plat::CancellationToken));
  /// The badges from the counts the service holds (the page's opening and its returns).
  plat::Task<> SetHeldInventoryStatsAsync(plat::CancellationToken token);
  void StartLoad(bool isForce, std::shared_ptr<PullToRequestFunction> refreshFunction);
  plat::Task<> MarkAndOpenAsync(CardPtr component, std::int32_t kind);

  std::shared_ptr<UITackleListMainViewModel> _viewModel;
  std::shared_ptr<const ProjectSettings> _projectSettings;
  std::shared_ptr<PullToRequestFunction> _tackleRefreshFunction;
  std::shared_ptr<PullToRequestFunction> _tackleBoxRefreshFunction;
  std::shared_ptr<PullToRequestFunction> _zavoRefreshFunction;
  std::shared_ptr<PullToRequestFunction> _ticketRefreshFunction;
  std::shared_ptr<PullToRequestFunction> _otherRefreshFunction;
  kiv::Handle _frameworkEventHandle;
  float _savedScrollPosition = 0.0f;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  std::shared_ptr<Machine> _stateMachine;
  bool controlsWired_ = false;
};

}  // namespace nerolu
