#pragma once
// UIInGameViewModel: the main view model of the page "in_game" and the one place from
// which a fishing game talks to the game server. Each server step takes its command from
// the command cache, gives it a delegate bound to this view model's matching *ApiAsync
// operation and sends it to the in-game command server, which runs one command at a time.
// The delegates copy what the replies say into the runtime state and the page's view
// models: quick zavo and auto fishing, tackle images, hearts, land commissions, hit rates,
// the caught-zavo status and the points with their dollar value.
//
// Opening a game takes the deck and energy from the home page's cached start preparation
// when there is one, else asks for the deck (for the land count) and then getInGameInfo
// (512-wide land images above five lands). A new game sends startGame with the UTC time,
// a resumed game (Restart) pollGame then currentGameSummary; both then read
// currentGameDeck, and a deck without a tackle that has hearts left ends the game at once
// (TimeUp). The catch call alone reports a failed reply as no result rather than as an
// error. The finish waits until no catch presentation is queued. A long tap on a cell
// fills the set display from the deck: the cell's entries are found by their position,
// whatever order the server lists them in and whatever cells it leaves out.
//
// Create makes the online view model, or its offline twin UIInGameTestMainViewModel
// (canned data, no server) when the application is offline. Main thread only.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/server/IInGameServerRequestViewModel.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/protocol/FishingRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class FishingDeckService;
class GameInfoService;
class UIInGame;
class UIInGameStaminaInfoViewModel;
class UIInGameZavoStatusViewModel;
class UIInGameSetDisplayViewModel;
class UIPageFooterViewModel;
class UIPointIconAndValueViewModel;
class UICloudFadeViewModel;

class UIInGameViewModel : public kiv::UIMainViewModelBase, public IInGameServerRequestViewModel {
 public:
  struct Services {
    std::shared_ptr<InGameRuntimeState> runtimeState;
    std::shared_ptr<InGameCommandCache> commandCache;
    std::shared_ptr<InGameCommandServer> commandServer;
    std::shared_ptr<GameInfoService> gameInfoService;
    /// The deck the game plays on: the broken look of a cell without hearts.
    std::shared_ptr<FishingDeckService> fishingDeckService;
    std::shared_ptr<UIInGameStaminaInfoViewModel> staminaInfoViewModel;
    std::shared_ptr<UIInGameZavoStatusViewModel> zavoStatusViewModel;
    std::shared_ptr<UIPointIconAndValueViewModel> pointIconAndValueViewModel;
    std::shared_ptr<UIPageFooterViewModel> pageFooterViewModel;
    std::shared_ptr<UICloudFadeViewModel> cloudFadeViewModel;
    std::shared_ptr<UIInGameSetDisplayViewModel> setDisplayViewModel;
    std::weak_ptr<UIInGame> uiInGame;
    /// Plays Broken on a cell whose tackle has no hearts left when the game's deck is read.
    std::weak_ptr<IInGameTackleActionRequests> tackleActionJob;
  };

  /// The online view model, or the offline twin when the application is offline.
  [[nodiscard]] static std::shared_ptr<UIInGameViewModel> Create(Services services, bool isOnline);

  explicit UIInGameViewModel(Services services);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIInGameStaminaInfoViewModel> StaminaInfoViewModel;
  std::shared_ptr<UIInGameZavoStatusViewModel> ZavoStatusViewModel;
  std::shared_ptr<UIPointIconAndValueViewModel> PointIconAndValueViewModel;
  std::shared_ptr<UICloudFadeViewModel> CloudFadeViewModel;
  /// The cell panel a long tap opens.
  std::shared_ptr<UIInGameSetDisplayViewModel> SetDisplayViewModel;
  InGameDisplayMode DisplayMode = InGameDisplayMode::GamePlay;
  std::string BeforePageName;
  std::any Parameter;
  /// The points' dollar value; absent without a known rate.
  std::optional<plat::Decimal> UsdValue;
  std::shared_ptr<InGameCommandCache> CommandCache;
  std::shared_ptr<InGameCommandServer> CommandServer;
  std::shared_ptr<InGameRuntimeState> GameRuntimeState;

  /// Keeps the page's name, parameter and display mode and the page's token, and sets
  /// the footer to its back-button look. Completes at once.
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);

  void OpenGameWidthGenerateCommand() override;
  virtual plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken token);
  void StartGameWidthGenerateCommand() override;
  void PollGameWidthGenerateCommand() override;
  void CatchZavoWidthGenerateCommand(DeckPosition deckPosition, const std::string& hitId) override;
  void FinishGameWidthGenerateCommand() override;
  /// Sends the command that fills the cell panel with `deckPosition`'s data.
  virtual void GetDeckDetailApi(DeckPosition deckPosition);
  virtual plat::Task<> GetTackleHpAndCommissionApiAsync(plat::CancellationToken token);

  /// The points' dollar value from the points and the rate, shown on the page.
  void UpdateUsdValue();
  /// The caught-zavo status and the points of a resumed game.
  void SetZavoStatusData(const GameSummary& gameSummary);
  /// The token's dollar rate last read (absent: none above 0).
  [[nodiscard]] const std::optional<plat::Decimal>& UsdRateUt() const noexcept { return usdRateUt_; }

  // The server calls the commands run.
  virtual plat::Task<std::shared_ptr<GetInGameInfoApiResult>> OpenGameApiAsync(plat::CancellationToken token);
  virtual plat::Task<std::shared_ptr<GamePollResult>> StartGameApiAsync(plat::CancellationToken token);
  virtual plat::Task<std::shared_ptr<GamePollResult>> PollGameApiAsync(plat::CancellationToken token);
  virtual plat::Task<std::shared_ptr<CatchZavoApiResult>> CatchZavoApiAsync(DeckPosition deckPosition, std::string hitId,
                                                                           plat::CancellationToken token);
  virtual plat::Task<std::shared_ptr<FinishGameApiResult>> FinishGameApiAsync(plat::CancellationToken token);
  /// The cell panel's cards, skill values and current hearts. A cell the deck does not
  /// list leaves the panel as it was.
  virtual plat::Task<> GetDeckInfoApiAsync(DeckPosition deckPosition, plat::CancellationToken token);
  /// The broken look of a cell whose tackle has no hearts left (also one that broke during the game): its view model's display
  /// mode and the land's colour.
  void ShowBrokenCell(DeckPosition position);

 protected:
  /// This view model as its owners hold it (set by Create).
  [[nodiscard]] std::shared_ptr<UIInGameViewModel> Self() const { return self_.lock(); }
  /// Waits, a frame at a time, until no catch presentation is queued.
  /// Completes when no catch presentation is queued, or after TackleCutSceneWaitLimitSec
  /// on the UTC clock (then logged).
  plat::Task<> WaitTackleCutSceneQueueEmptyAsync(plat::CancellationToken token);
  static constexpr double TackleCutSceneWaitLimitSec = 10.0;
  /// Applies the start or resume reply's modes to the runtime state.
  void ApplyGameModes(const GamePollResult& result);

  Services services_;

 private:
  std::weak_ptr<UIInGameViewModel> self_;
  std::optional<plat::Decimal> usdRateUt_;
};

/// The offline twin: canned data in place of every server call.
class UIInGameTestMainViewModel final : public UIInGameViewModel {
 public:
  using UIInGameViewModel::UIInGameViewModel;

  void OpenGameWidthGenerateCommand() override;
  void PollGameWidthGenerateCommand() override {}
  void CatchZavoWidthGenerateCommand(DeckPosition, const std::string&) override {}
  plat::Task<> GetTackleHpAndCommissionApiAsync(plat::CancellationToken token) override;

  plat::Task<std::shared_ptr<GamePollResult>> StartGameApiAsync(plat::CancellationToken token) override;
  plat::Task<std::shared_ptr<FinishGameApiResult>> FinishGameApiAsync(plat::CancellationToken token) override;
  plat::Task<> GetDeckInfoApiAsync(DeckPosition deckPosition, plat::CancellationToken token) override;

  /// The tackle image every cell shows offline.
  static constexpr const char* OfflineTackleImageUrl = "Assets/Project/Runtime/Asset/Local/Common/Tackle/Texture/00001.png";
};

}  // namespace nerolu
