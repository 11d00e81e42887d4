#pragma once
// UIInGameGetCutSceneViewModel: what the in-game catch cut scene shows: the catch (name,
// images, numbers and yields) or the fight, miss or break it stands for, and the tackle's
// picture and hearts. The catch cut-scene kind fills it before each play; the cut scene sets
// IsSkipEnd when it closes. One per composition of the root scope: every in-game page gets
// the same instance until the next reboot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/cutscene/InGameYieldParameter.h"
#include "game/ui/cutscene/UIInGameGetCutSceneDisplayMode.h"
#include "platform/numeric/Decimal.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIRaritySymbolDirectionViewModel;
class UIUrlImageViewModel;

class UIInGameGetCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIInGameGetCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIInGameGetCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIInGameGetCutSceneViewModel>();
  }

  UIInGameGetCutSceneDisplayMode DisplayMode = UIInGameGetCutSceneDisplayMode::GetZavoMode;
  /// The game runs in quick-zavo play: the cut scene's timeline runs three times as fast.
  bool IsQuickZavo = false;
  std::int32_t WhaleType = 0;
  bool IsWhale = false;
  std::int32_t WhaleHitCount = 0;
  std::string ZavoName;
  bool IsNew = false;
  std::int32_t RarityStar = 0;
  std::shared_ptr<UIUrlImageViewModel> UrlZavoImageViewModel;
  std::shared_ptr<std::vector<InGameYieldParameter>> YieldParameters;
  EZavoType ZavoType = EZavoType::S;
  float ZavoWeight = 0;
  /// -1 until a catch gives a rank.
  std::int32_t AllRank = -1;
  std::int32_t ZavoRank = -1;
  plat::Decimal TokenValue;
  std::int32_t CommissionPercent = 0;
  plat::Decimal TokenIncreaseAmount;
  std::shared_ptr<UIUrlImageViewModel> UrlTackleImageViewModel;
  float TackleHp = 0;
  float TacklePreHp = 0;
  std::int32_t TackleRarityStar = 0;
  /// Set by the cut scene when it has closed.
  bool IsSkipEnd = false;
  /// Made by the cut scene on each play: the zavo's stars from RarityStar, the tackle's
  /// from TackleRarityStar.
  std::shared_ptr<UIRaritySymbolDirectionViewModel> RaritySymbolDirectionViewModel;
  std::shared_ptr<UIRaritySymbolDirectionViewModel> TackleRaritySymbolDirectionViewModel;
};

}  // namespace nerolu
