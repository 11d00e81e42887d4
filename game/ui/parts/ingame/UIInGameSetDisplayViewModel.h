#pragma once
// The fishing game's deck-cell panels: the one shown on a long tap (the cell's cards, the
// status and skill tabs, the skill-effect values) and the cell confirmation display.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"

namespace nerolu {

enum class UIInGameSetDisplayDisplayMode : std::int32_t { StatusMode = 0, SkillMode = 1 };

class UIInGameSetDisplayViewModel : public kiv::ViewModelBase {
 public:
  UIInGameSetDisplayViewModel() : kiv::ViewModelBase(true) {}

  UIInGameSetDisplayDisplayMode DisplayMode = UIInGameSetDisplayDisplayMode::StatusMode;
  std::shared_ptr<UITackleDetailInfoViewModel> TackleDetailInfoData;
  std::shared_ptr<UILandDetailInfoViewModel> LandDetailInfoData;
  std::shared_ptr<UIItemDetailInfoViewModel> ItemDetailInfoData;
  nerolu::DeckPosition DeckPosition;
  float BonusValue = 0.0f;
  float AutoRepairValue = 0.0f;
  float ShieldValue = 0.0f;
  float ReelValue = 0.0f;
  float LureValue = 0.0f;
  float RevivalValue = 0.0f;
  std::function<void()> OnSelectStatusAction;
  std::function<void()> OnSelectSkillAction;
};

class UIInGameConfirmationDisplayViewModel : public kiv::ViewModelBase {
 public:
  UIInGameConfirmationDisplayViewModel() : kiv::ViewModelBase(true) {}

  std::function<void()> OnClickConfirmAction;
  std::function<void()> OnClickContinueAction;
};

}  // namespace nerolu
