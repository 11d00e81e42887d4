/*
 * Shows a tackle's level as text and passes its durability on to a linked row of hearts.
 * InitializeAsync hands the model to the base class, and UpdateViewAsync reads it back from there
 * to draw; a part whose link resolves to nothing is skipped.
 */
#include "game/ui/card/status/UITackleStatus.h"

#include <string>

namespace nerolu {

UITackleStatus::UITackleStatus(const UITackleStatus& other)
    : Cloneable(other),
      levelTxt(kiv::ComponentLink<UIText>::CopyFor(other.levelTxt, other)),
      tackleHp(kiv::ComponentLink<UITackleHp>::CopyFor(other.tackleHp, other)),
      addAnimFade(other.addAnimFade),
      animationPlayer(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.animationPlayer, other)) {}

plat::Task<> UITackleStatus::InitializeAsync(std::shared_ptr<UITackleStatusViewModel> viewModel, plat::CancellationToken token) {
  // A null model returns before binding, so an earlier model and its drawing stay in place.
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UITackleStatus::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto viewModel = CurrentViewModel();
  if (!viewModel) co_return;
  // Passes false, so a plain refresh does not start the level clip.
  SetLevel(viewModel->Level, false);
  if (const auto hearts = tackleHp.Get(*this)) hearts->SetHp(viewModel->Hp, 0.0f, viewModel->IsBroken);
}

void UITackleStatus::SetLevel(std::int32_t level, bool isPlayAnimation) {
  if (const auto text = levelTxt.Get(*this)) text->SetText(std::to_string(level), false);
  if (!isPlayAnimation) return;
  if (const auto player = animationPlayer.Get(*this)) player->CrossFade("AddLevel", addAnimFade);
}

}  // namespace nerolu
