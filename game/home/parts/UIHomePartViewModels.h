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

// The deck-cell set-info panel's view model is the UI layer's
// (game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h, included where it is used: it
// brings the three card headers, too heavy for every file of the page).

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
