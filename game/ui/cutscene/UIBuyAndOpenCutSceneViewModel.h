#pragma once
// UIBuyAndOpenCutSceneViewModel: the view model of the buy-and-open cut scene, a container
// singleton of the root scope (registered by CutSceneBuilder). The shop writes what the
// purchase produced before it plays the cut scene and reads UserAction afterwards; the
// cut scene fetches the player's invitation link itself (OnGetInvitationUrlAsync).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenResultType.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenUserAction.h"
#include "game/protocol/Enums.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIPointValueViewModel;
class UIRaritySymbolViewModel;
class UISkillValueViewModel;
class UITacklePartsViewModel;
class UIUrlImageViewModel;

class UIBuyAndOpenCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIBuyAndOpenCutSceneViewModel() : kiv::ViewModelBase(true) {}
  ~UIBuyAndOpenCutSceneViewModel() override;
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIBuyAndOpenCutSceneViewModel> Create(plat::di::IObjectResolver& resolver);

  /// Called when the scene turns from the barrel to the result; may be unset.
  std::function<void()> OnChangeTimelineAction;
  EBuyAndOpenShopItemResultRank ResultRank = EBuyAndOpenShopItemResultRank::COMMON;
  BuyAndOpenResultType ResultType = BuyAndOpenResultType::Tackle;
  /// The rarity stars; null for tickets.
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::optional<std::int32_t> Level;
  std::vector<std::shared_ptr<UITacklePartsViewModel>> TacklePartsViewModelList;
  std::shared_ptr<UIPointValueViewModel> LureViewModel;
  std::shared_ptr<UIPointValueViewModel> ReelViewModel;
  std::shared_ptr<UIPointValueViewModel> LineViewModel;
  std::shared_ptr<UIPointValueViewModel> RodViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillEffectViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillRangeViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillPowerViewModel;
  /// Kilograms.
  float SquidWeight = 0.0f;
  std::int32_t TicketAmount = 0;
  BuyAndOpenUserAction UserAction = BuyAndOpenUserAction::None;
  /// The UT given for recycling the result: the server's text, exactly.
  plat::Decimal RecycleValue;
  std::int32_t RecycleValueDecimalPlaces = 0;
  /// The recycle value in US dollars; absent when the server's text did not parse.
  std::optional<plat::Decimal> UsdValue;
  std::int32_t UsdValueDecimalPlaces = 0;
  bool IsRecyclable = false;
  /// The mystery box kind: the folder of its animation frames.
  std::string BuyAndOpenCode;
  /// The player's invitation link; absent when there is none.
  std::optional<std::string> InvitationUrl;
  /// Where a kept result flies to.
  glm::vec3 TackleIconPosition{0.0f};
  /// The purchase bonus shown before the barrel; may be null.
  std::shared_ptr<UIUrlImageViewModel> BonusUrlImageViewModel;
  glm::vec3 BonusStartPosition{0.0f};

  /// Asks the game server who the player is: InvitationUrl becomes the invitation code's
  /// link on a successful reply that has one, and is cleared otherwise (and offline, without
  /// asking). A failure of the query itself (not a failed reply) fails the task.
  [[nodiscard]] virtual plat::Task<> OnGetInvitationUrlAsync(plat::CancellationToken cancelToken);
};

}  // namespace nerolu
