/*
 * Fills one whale row in two stages, pictures first and texts after, from the view model bound to
 * it. InitializeAsync only binds the model; the forced refresh then reaches UpdateViewAsync, which
 * reads the model back through CurrentViewModel. Each link is looked up at the moment of use and
 * skipped when it finds no target, so a layout may leave parts out.
 */
#include "game/ingame/result/UICommonWhaleRewardContent.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/async/WhenAll.h"
#include "platform/image/Sprite.h"
#include "platform/text/Format.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

// A link field added to the class must be added here too; one left out would be
// default-constructed, and a cloned row would lose that part.
UICommonWhaleRewardContent::UICommonWhaleRewardContent(const UICommonWhaleRewardContent& other)
    : Cloneable(other),
      bg(kiv::ComponentLink<plat::Image>::CopyFor(other.bg, other)),
      whaleNameTxt(kiv::ComponentLink<UIText>::CopyFor(other.whaleNameTxt, other)),
      whaleImgUrl(kiv::ComponentLink<UIUrlImage>::CopyFor(other.whaleImgUrl, other)),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      tokenValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.tokenValueTxt, other)),
      hitNumTxt(kiv::ComponentLink<UIText>::CopyFor(other.hitNumTxt, other)),
      difficultyTxt(kiv::ComponentLink<UIText>::CopyFor(other.difficultyTxt, other)) {}

plat::Task<> UICommonWhaleRewardContent::InitializeAsync(std::shared_ptr<UIWhaleRewardContentViewModel> viewModel,
                                                         plat::CancellationToken token) {
  // Returns before the binding, so a row that was filled earlier keeps its model and its content.
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), token, true);
  co_await bind;
}

plat::Task<> UICommonWhaleRewardContent::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  // Null when nothing is bound or when the bound model is of another type; the row then stays as
  // it is.
  if (!model) co_return;
  {
    // An unlinked picture adds no task, so the list holds zero to two entries.
    std::vector<plat::Task<>> images;
    if (const auto whale = whaleImgUrl.Get(*this)) images.push_back(whale->InitializeAsync(model->WhaleImageUrlViewModel, token));
    if (const auto token_ = tokenImg.Get(*this)) images.push_back(token_->InitializeAsync(model->TokenImgViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(images));
    co_await all;
  }
  {
    const WhaleType whaleType = UIUtil::GetWhaleType(model->WhaleId);
    plat::Task<std::shared_ptr<plat::Sprite>> load = AssetUtil::LoadWhaleBgImageAsync(whaleType, token);
    const std::shared_ptr<plat::Sprite> sprite = co_await load;
    // A load that yields no sprite clears the name, so a reused row does not keep the background
    // of its previous whale.
    if (const auto image = bg.Get(*this)) image->set_spriteName(sprite ? sprite->name() : std::string());
  }
  if (const auto name = whaleNameTxt.Get(*this)) name->SetText(model->WhaleName);
  if (const auto value = tokenValueTxt.Get(*this)) value->SetText(InGameResultTexts::WhaleTokenValueText(model->TokenValue));
  if (const auto hits = hitNumTxt.Get(*this)) {
    hits->SetText(std::to_string(model->HitNum));
    // With a difficulty of 5, four hits get the main colour and five hits the legend colour,
    // because the comparison is strict.
    hits->SetColor(Style::GetTextColor(model->HitNum < model->Difficulty ? kiv::Kiv::H("TextMainColor")
                                                                          : kiv::Kiv::H("TextLegendColor")));
  }
  // A difficulty of 5 reads "1 / 5".
  if (const auto difficulty = difficultyTxt.Get(*this)) difficulty->SetText(plat::Format("1 / {0}", model->Difficulty));
}

}  // namespace nerolu
