/*
 * Plain data for one panel, with no logic beyond the constructor. Whoever fills the model supplies
 * the card models, the values and the callbacks that answer taps. Card actions return a task,
 * while the two tab actions return nothing.
 */
#pragma once
// The home page's deck-cell panel: the cell, the cards set on it (tackle, land, item) with
// their actions, the status and skill tabs and the cell's skill-effect values.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "platform/async/Task.h"

namespace nerolu {

enum class UIFishingDeckCellSetInfoDisplayMode : std::int32_t { ShowItemDetailInfo = 0, HideItemDetailInfo = 1 };
enum class UIFishingDeckCellSetInfoTabMode : std::int32_t { StatusMode = 0, SkillMode = 1 };

class UIFishingDeckCellSetInfoViewModel : public kiv::ViewModelBase {
 public:
  // The card reaches the action as a shared pointer, so a task that stores it keeps the card alive
  // while it runs. An action left unset is an empty std::function, which throws
  // std::bad_function_call when called.
  template <class Card>
  using CardAction = std::function<plat::Task<>(std::shared_ptr<Card>)>;

  UIFishingDeckCellSetInfoViewModel() : kiv::ViewModelBase(true) {}

  // The type needs its namespace here because the member has the same name and hides it inside the
  // class.
  nerolu::DeckPosition DeckPosition;
  // The three card pointers start out null until the model is filled.
  std::shared_ptr<UITackleDetailInfoViewModel> TackleDetailInfoViewModel;
  std::shared_ptr<UILandDetailInfoViewModel> LandDetailInfoViewModel;
  std::shared_ptr<UIItemDetailInfoViewModel> ItemDetailInfoViewModel;
  /// Started without waiting.
  CardAction<UITackleDetailInfo> OnClickTackleDetailAction;
  CardAction<UITackleDetailInfo> OnClickTackleDeSelectAction;
  CardAction<UILandDetailInfo> OnClickLandDetailAction;
  CardAction<UIItemDetailInfo> OnClickItemDetailAction;
  CardAction<UIItemDetailInfo> OnClickItemDeSelectAction;
  UIFishingDeckCellSetInfoDisplayMode DisplayMode = UIFishingDeckCellSetInfoDisplayMode::ShowItemDetailInfo;
  UIFishingDeckCellSetInfoTabMode TabMode = UIFishingDeckCellSetInfoTabMode::StatusMode;
  float BonusValue = 0.0f;
  float AutoRepairValue = 0.0f;
  float ShieldValue = 0.0f;
  float ReelValue = 0.0f;
  float LureValue = 0.0f;
  float RevivalValue = 0.0f;
  std::function<void()> OnSelectStatusAction;
  std::function<void()> OnSelectSkillAction;
  bool IsEnableTabSwitch = false;
};

}  // namespace nerolu
