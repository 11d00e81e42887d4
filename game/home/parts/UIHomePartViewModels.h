#pragma once
// The view models of the home page's own parts, registered in the page's scope: the deck
// cell set-info panel, the news and chat lines, and the stamina panel. The main view model
// fills them from its loads; their views draw them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class CommonListItemDetailInfoBase;
class UIItemDetailInfoViewModel;
class UILandDetailInfoViewModel;
class UITackleDetailInfoViewModel;

enum class UIFishingDeckCellSetInfoDisplayMode : std::int32_t { ShowItemDetailInfo = 0, HideItemDetailInfo = 1 };
enum class UIFishingDeckCellSetInfoTabMode : std::int32_t { StatusMode = 0, SkillMode = 1 };

/// What the set-info panel shows of the deck cell being edited: its position, the three
/// cards (none for an empty slot), the six skill-effect values (percentages) and the tabs.
class UIFishingDeckCellSetInfoViewModel : public kiv::ViewModelBase {
 public:
  /// A card tapped or removed; the home page starts its picker work from it.
  using CardAction = std::function<void(const std::shared_ptr<CommonListItemDetailInfoBase>&)>;

  UIFishingDeckCellSetInfoViewModel() : kiv::ViewModelBase(true) {}
  std::int32_t DeckPosition = 0;
  std::shared_ptr<UITackleDetailInfoViewModel> TackleDetailInfoViewModel;
  std::shared_ptr<UILandDetailInfoViewModel> LandDetailInfoViewModel;
  std::shared_ptr<UIItemDetailInfoViewModel> ItemDetailInfoViewModel;
  CardAction OnClickTackleDetailAction;
  CardAction OnClickTackleDeSelectAction;
  CardAction OnClickLandDetailAction;
  CardAction OnClickItemDetailAction;
  CardAction OnClickItemDeSelectAction;
  UIFishingDeckCellSetInfoDisplayMode DisplayMode = UIFishingDeckCellSetInfoDisplayMode::ShowItemDetailInfo;
  UIFishingDeckCellSetInfoTabMode TabMode = UIFishingDeckCellSetInfoTabMode::StatusMode;
  float BonusValue = 0;
  float AutoRepairValue = 0;
  float ShieldValue = 0;
  float ReelValue = 0;
  float LureValue = 0;
  float RevivalValue = 0;
  std::function<void()> OnSelectStatusAction;
  std::function<void()> OnSelectSkillAction;
  bool IsEnableTabSwitch = false;
};

/// One line of the news ticker; PublishedAt is the default date-time when the item has none.
struct UINewsData {
  std::string Title;
  std::optional<std::string> Url;
  plat::DateTime PublishedAt{};
};

class UINewsAreaViewModel : public kiv::ViewModelBase {
 public:
  UINewsAreaViewModel() : kiv::ViewModelBase(true) {}
  std::vector<UINewsData> NewsList;
  /// Called with the news the player opened.
  std::function<void(const UINewsData&)> OnClickNewsCallback;
};

/// One line of the chat ticker.
struct UIChatData {
  std::string Title;
  std::optional<std::string> Url;
};

class UIChatAreaViewModel : public kiv::ViewModelBase {
 public:
  UIChatAreaViewModel() : kiv::ViewModelBase(true) {}
  std::vector<UIChatData> ChatList;
  /// The "new" badge.
  bool IsNew = false;
};

enum class UIHomeStaminaInfoDisplayMode : std::int32_t { Default = 0, DeckNoSetTackle = 1, StaminaZero = 2 };

class UIHomeStaminaInfoViewModel : public kiv::ViewModelBase {
 public:
  UIHomeStaminaInfoViewModel() : kiv::ViewModelBase(true) {}
  Stamina DeckNumGaugeValue;
  Stamina DeckNumGaugeMaxValue;
  UIHomeStaminaInfoDisplayMode DisplayMode = UIHomeStaminaInfoDisplayMode::Default;
  /// When the stamina will be full (UTC).
  plat::DateTime StaminaMaxTime{};
  /// When the next refill comes (UTC).
  plat::DateTime StaminaRefillTime{};
  bool IsSetDeckTackle = false;
  bool IsHaveTackle = false;
};

}  // namespace nerolu
