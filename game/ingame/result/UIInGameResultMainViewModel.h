#pragma once
// UIInGameResultMainViewModel: what the result page "in_game_result" shows of one
// finished game. LoadAsync clears the caches a game changes (deck, tackles, items,
// recipes, whales, lands, the ranking season), takes the finish result from the page
// parameter, then one after the other the USD rate of the zavo points, the player's name,
// avatar and community from the held page-common data, and the invitation link, and
// finally fills the page's fields from the finish result (SetResultData). Made once per
// visit by the page scope's factory (Create): online this class, offline its twin
// UIInGameResultTestMainViewModel, whose server steps do nothing.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"
#include "platform/numeric/Decimal.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class ItemInfoService;
class LandInfoService;
class LocalUserDataRepository;
class RankingInfoService;
class RecipeInfoService;
class UIPlayerIconBtnViewModel;
class UIPointIconAndValueViewModel;
class WhaleInfoService;
struct FinishGameApiResult;

class UIInGameResultMainViewModel : public UIProjectMainViewModelBase {
 public:
  /// The container's factory: online this class, offline the twin; either way its
  /// services come from the resolver.
  [[nodiscard]] static std::shared_ptr<UIInGameResultMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIInGameResultMainViewModel();
  ~UIInGameResultMainViewModel() override;
  /// Takes the services from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPlayerIconBtnViewModel> PlayerIconBtnViewModel;
  std::vector<std::shared_ptr<UIResultContentViewModel>> ResultContentViewModelList;
  std::string UserName;
  std::string CommunityName;
  std::string TotalWeight;
  std::string PlayTime;
  std::string GameId;
  bool IsTurbo = false;
  std::shared_ptr<UIPointIconAndValueViewModel> ZavoPointIconAndValueViewModel;
  std::shared_ptr<UIPointIconAndValueViewModel> EnergyPointIconAndValueViewModel;
  std::optional<plat::Decimal> UsdValue;
  std::optional<std::string> InvitationUrl;
  std::shared_ptr<FinishGameApiResult> Parameter;

  std::shared_ptr<::nerolu::LocalUserDataRepository> LocalUserDataRepository;
  std::shared_ptr<::nerolu::ItemInfoService> ItemInfoService;
  std::shared_ptr<::nerolu::RecipeInfoService> RecipeInfoService;
  std::shared_ptr<::nerolu::WhaleInfoService> WhaleInfoService;
  std::shared_ptr<::nerolu::RankingInfoService> RankingInfoService;
  std::shared_ptr<::nerolu::LandInfoService> LandInfoService;

  /// The page's load (see the header comment).
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The rate of the zavo-point token to USD; left empty unless the call succeeded with a
  /// rate above zero.
  virtual plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken token);
  /// The player's avatar, name and community from the held page-common data.
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken token);
  /// The player's invitation link; none when the call failed or there is no code.
  plat::Task<> OnGetInvitationUrlAsync(plat::CancellationToken token);
  /// Fills the page's fields from the finish result in Parameter (nothing without one).
  void SetResultData();
  /// Clears the caches a game changes.
  void ClearGameCaches();

  [[nodiscard]] const std::optional<plat::Decimal>& UsdRateUt() const noexcept { return _usdRateUt; }
  /// The zavo points of the game (the first yield, exactly), 0 before SetResultData.
  [[nodiscard]] plat::Decimal ZavoPoints() const noexcept;

  /// One row view model per hit of `finish`, in server order; a result is read by its
  /// exact name (an unknown one is Unknown).
  [[nodiscard]] static std::vector<std::shared_ptr<UIResultContentViewModel>> BuildResultContents(
      const struct GameFinishResult& finish);
  /// The first yield's amount exactly as the server wrote it, 0 without yields.
  [[nodiscard]] static plat::Decimal FinishZavoPoints(const struct GameFinishResult& finish);
  /// The spent energy exactly, negated. Both throw std::invalid_argument for a missing or
  /// malformed text.
  [[nodiscard]] static plat::Decimal FinishSpentEnergy(const struct GameFinishResult& finish);

 protected:
  std::optional<plat::Decimal> _usdRateUt;
};

/// The offline twin: its server steps complete at once and fill nothing.
class UIInGameResultTestMainViewModel final : public UIInGameResultMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
};

}  // namespace nerolu
