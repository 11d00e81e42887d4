/*
 * Draws one result row by turning the hit's State into sprites and into parts that are shown or
 * hidden. InitializeAsync binds the model, and the refresh in UpdateViewAsync waits for the
 * pictures, applies the outcome and writes the weight, in that order. The scene parts are reached
 * through links resolved against this row at each use, and the row's own code skips a picture,
 * sprite or part whose link finds nothing.
 */
#include "game/ingame/result/UIResultContent.h"

#include <utility>
#include <vector>

#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

namespace {

void ShowResultRowPart(const kiv::ComponentLink<plat::RectTransform>& link, const plat::Component& owner, bool shown) {
  if (const auto target = link.Get(owner)) target->gameObject().SetActive(shown);
}

void SetResultRowSprite(const kiv::ComponentLink<plat::Image>& link, const plat::Component& owner, const std::string& sprite) {
  if (const auto image = link.Get(owner)) image->set_spriteName(sprite);
}

}  // namespace

// The members are listed by hand: links go through CopyFor with the source row, sprite names are
// plain string copies. A field added to the class but not here would keep its default in a clone.
UIResultContent::UIResultContent(const UIResultContent& other)
    : Cloneable(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      getBg(other.getBg),
      missBg(other.missBg),
      filterImage(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.filterImage, other)),
      newIcon(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.newIcon, other)),
      zavoUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.zavoUrlImage, other)),
      tackleUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.tackleUrlImage, other)),
      iconImage(kiv::ComponentLink<plat::Image>::CopyFor(other.iconImage, other)),
      getIcon(other.getIcon),
      missIcon(other.missIcon),
      tackleBrokenIcon(other.tackleBrokenIcon),
      lineBrokenIcon(other.lineBrokenIcon),
      weightText(kiv::ComponentLink<UIText>::CopyFor(other.weightText, other)),
      horizontalLayoutGroup(kiv::ComponentLink<plat::HorizontalLayoutGroup>::CopyFor(other.horizontalLayoutGroup, other)) {}

plat::Task<> UIResultContent::InitializeAsync(std::shared_ptr<UIResultContentViewModel> viewModel,
                                              plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), token, true);
  co_await bind;
}

plat::Task<> UIResultContent::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // Null when nothing is bound or when the bound model is of another type; the row then stays
  // untouched.
  const auto model = CurrentViewModel();
  if (!model) co_return;
  {
    // Both tasks are created before either is awaited, so neither picture waits for the other to
    // finish. The list may hold two, one or no tasks, depending on which links resolve.
    std::vector<plat::Task<>> images;
    if (const auto zavo = zavoUrlImage.Get(*this)) images.push_back(zavo->InitializeAsync(model->ZavoUrlImageViewModel, token));
    if (const auto tackle = tackleUrlImage.Get(*this))
      images.push_back(tackle->InitializeAsync(model->TackleUrlImageViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(images));
    co_await all;
  }
  // Goes before the weight, so the icon and background are already right if the weight text makes
  // the next call throw.
  ApplyOutcome(*model);
  ResultTexts::ApplyWeightText(weightText.Get(*this), horizontalLayoutGroup.Get(*this), model->Weight,
                        ResultTexts::RowWeightSizeTag);
}

void UIResultContent::ApplyOutcome(const UIResultContentViewModel& model) {
  // Points at one of this row's own sprite names, which outlive the call; it is set on each path
  // that gets past the switch.
  const std::string* icon = nullptr;
  switch (model.State) {
    case EGameFinishResultHitResult::SUCCESS: icon = &getIcon; break;
    case EGameFinishResultHitResult::LINE_BROKEN: icon = &lineBrokenIcon; break;
    case EGameFinishResultHitResult::TACKLE_BROKEN: icon = &tackleBrokenIcon; break;
    case EGameFinishResultHitResult::MISS: icon = &missIcon; break;
    default: return;  // an outcome the row does not know keeps the scene's look
  }
  // Worked cases: SUCCESS with IsNew gives getBg, no veil and the new mark; MISS with IsNew gives
  // missBg, the veil and no mark.
  const bool caught = model.State == EGameFinishResultHitResult::SUCCESS;
  SetResultRowSprite(iconImage, *this, *icon);
  SetResultRowSprite(bgImage, *this, caught ? getBg : missBg);
  // Both parts are set whether shown or hidden, so a row bound again to another hit loses the
  // marks of the former one.
  ShowResultRowPart(filterImage, *this, !caught);
  ShowResultRowPart(newIcon, *this, caught && model.IsNew);
}

}  // namespace nerolu
