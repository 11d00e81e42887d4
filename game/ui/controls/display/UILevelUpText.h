/*
 * Copies two level numbers from a bound view model into two text controls, with no animation or
 * comparison between them. UpdateViewAsync passes both numbers through the public setters, which
 * may also be called directly; the next update with a model overwrites what they wrote.
 */
#pragma once
// UILevelUpText: the levels before and after a level-up, as decimal digits.

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/text/UIText.h"

namespace nerolu {

class UILevelUpTextViewModel : public kiv::ViewModelBase {
 public:
  UILevelUpTextViewModel() : kiv::ViewModelBase(true) {}
  std::int32_t BeforeLevel = 0;
  std::int32_t AfterLevel = 0;
};

class UILevelUpText : public plat::Cloneable<UILevelUpText, kiv::ViewBase> {
 public:
  UILevelUpText() = default;
  // Each link is copied with its owner `other`; a link left out of this list would be
  // default-constructed in clones.
  UILevelUpText(const UILevelUpText& other)
      : Cloneable(other),
        beforeLevelTxt(kiv::ComponentLink<UIText>::CopyFor(other.beforeLevelTxt, other)),
        afterLevelTxt(kiv::ComponentLink<UIText>::CopyFor(other.afterLevelTxt, other)) {}

  kiv::ComponentLink<UIText> beforeLevelTxt;
  kiv::ComponentLink<UIText> afterLevelTxt;

  plat::Task<> InitializeAsync(std::shared_ptr<UILevelUpTextViewModel> viewModel, plat::CancellationToken token) {
    return SetViewModelAsync(std::move(viewModel), std::move(token), true);
  }
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override {
    // Without a model of this type both texts keep their last value.
    if (const auto model = std::dynamic_pointer_cast<UILevelUpTextViewModel>(ViewModel())) {
      SetBeforeLevel(model->BeforeLevel);
      SetAfterLevel(model->AfterLevel);
    }
    return plat::Task<>::CompletedTask();
  }
  void SetBeforeLevel(std::int32_t level) {
    // std::to_string adds no padding or separators: 7 gives "7" and 1200 gives "1200".
    if (const auto text = beforeLevelTxt.Get(*this)) text->SetText(std::to_string(level));
  }
  void SetAfterLevel(std::int32_t level) {
    if (const auto text = afterLevelTxt.Get(*this)) text->SetText(std::to_string(level));
  }
};

}  // namespace nerolu
