/*
 * Draws a land's picture and its card, and fills the card's view model from a decoded record.
 * SetLand turns the record into display values and new child models; InitializeAsync binds that
 * model with a forced refresh, and UpdateViewAsync does the drawing. It writes the congestion flag
 * into the picture's model, waits for picture, ratio and rates together, and sets zone, swap mark,
 * commission and selection last. The view may be gone after such a wait, so IsAlive is asked
 * before the parts that follow are touched.
 */
#include "game/ui/card/land/UILandDetailInfo.h"

#include <cmath>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// --- land picture ----------------------------------------------------------------------------

UILandImage::UILandImage(const UILandImage& other)
    : Cloneable(other), imgLand(CopyLink(other.imgLand, other)), imgIconExclamation(CopyLink(other.imgIconExclamation, other)) {}

// The picture's url model is rebuilt on each call from LandImageUrl and the life-time handle, so a
// value put into UrlImageViewModel beforehand is replaced.
plat::Task<> UILandImage::InitializeAsync(std::shared_ptr<UILandImageViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  // The reference is held across the wait for the picture, so that IsAlive can still be asked
  // afterwards.
  const auto self = WeakSelfOf(*this).lock();
  if (!self) co_return;
  viewModel->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(viewModel->LandImageUrl, viewModel->LandImageLifeTimeHandle);
  if (const auto image = imgLand.Get(*this)) {
    plat::Task<> bind = image->InitializeAsync(viewModel->UrlImageViewModel, token);
    co_await bind;
  }
  if (!self->IsAlive()) co_return;
  // The flag is read after the wait, so a change made while the picture was loading is still
  // shown.
  if (const auto mark = imgIconExclamation.Get(*this)) mark->set_enabled(viewModel->IsExclamationEnabled);
  // The model is moved away here, so reads of it have to come earlier.
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// --- view model ------------------------------------------------------------------------------

UILandDetailInfoViewModel& UILandDetailInfoViewModel::SetLand(const Land& land) {
  // The type is written with its namespace because the member LandId hides it inside this class.
  // An absent id goes in as a null pointer, while the absent texts below become empty strings.
  LandId = ::nerolu::LandId(land.id ? land.id->c_str() : nullptr);
  LandImageUrl = land.imageUrl512.value_or(std::string());
  LandMaskImageUrl = land.maskImageUrl.value_or(std::string());
  Title = land.name.value_or(std::string());
  LandImagePoolCenterX = land.imagePoolCenterX;
  LandImagePoolCenterY = land.imagePoolCenterY;
  IsEnableSelect = true;

  // New children are built instead of rewriting the old ones, because DeepCopy shares them: a
  // model copied earlier keeps its picture and numbers when this one is filled again.
  LandImageViewModel = std::make_shared<UILandImageViewModel>();
  LandImageViewModel->LandId = LandId;
  LandImageViewModel->LandImageUrl = LandImageUrl;
  LandImageViewModel->LandMaskImageUrl = LandMaskImageUrl;
  LandImageViewModel->LandImagePoolCenterX = LandImagePoolCenterX;
  LandImageViewModel->LandImagePoolCenterY = LandImagePoolCenterY;
  LandImageViewModel->IsExclamationEnabled = ProjectUtil::IsLandUsageRateOver(static_cast<float>(land.usageRate));
  LandImageViewModel->LandImageLifeTimeHandle = card::PageLifeTime();

  PlayerRatioViewModel = std::make_shared<UIPlayerRatioNumViewModel>();
  PlayerRatioViewModel->UsageRate = land.usageRate;
  PlayerRatioViewModel->Capacity = land.capacity;

  ZavoRateViewModel = std::make_shared<UICircleGaugeViewModel>();
  // Fractions are cut, not rounded: 12.9 becomes 12, so the five values can add up to less than
  // the record's rates. The gauge's rarity slots carry the size rates here.
  ZavoRateViewModel->LegendaryValue = std::trunc(land.xRate);
  ZavoRateViewModel->EpicValue = std::trunc(land.lRate);
  ZavoRateViewModel->RareValue = std::trunc(land.mRate);
  ZavoRateViewModel->UncommonValue = std::trunc(land.sRate);
  ZavoRateViewModel->WhaleValue = std::trunc(land.wRate);

  // With the zone cleared, IsShowSwapIcon stays false until the caller sets a zone other than 0.
  // The asset id, the back-click flag and the selection and deck flags are not reset, which
  // matters when a model is filled a second time.
  ZoneNum = 0;
  CommissionRate = land.commissionRate;
  return *this;
}

// A field added to the model has to be added here too, or the target keeps its old value. As the
// children are shared, a congestion flag written while one card is drawn is also seen through the
// other model.
void UILandDetailInfoViewModel::DeepCopy(const std::shared_ptr<UILandDetailInfoViewModel>& source) {
  if (!source || source.get() == this) return;
  const UILandDetailInfoViewModel& s = *source;
  LandId = s.LandId;
  LandAssetId = s.LandAssetId;
  IsEnableSelect = s.IsEnableSelect;
  IsEnableBackClick = s.IsEnableBackClick;
  Title = s.Title;
  LandImageViewModel = s.LandImageViewModel;
  PlayerRatioViewModel = s.PlayerRatioViewModel;
  ZavoRateViewModel = s.ZavoRateViewModel;
  CommissionRate = s.CommissionRate;
  IsOriginalOnCurrentEditDeckCell = s.IsOriginalOnCurrentEditDeckCell;
  LandImageUrl = s.LandImageUrl;
  LandMaskImageUrl = s.LandMaskImageUrl;
  LandImagePoolCenterX = s.LandImagePoolCenterX;
  LandImagePoolCenterY = s.LandImagePoolCenterY;
  ZoneNum = s.ZoneNum;
  ShowZoneSwapIcon = s.ShowZoneSwapIcon;
}

// --- card ------------------------------------------------------------------------------------

UILandDetailInfo::UILandDetailInfo(const UILandDetailInfo& other)
    : Cloneable(other),
      txtTitle(CopyLink(other.txtTitle, other)),
      landImage(CopyLink(other.landImage, other)),
      playerRatioTxt(CopyLink(other.playerRatioTxt, other)),
      playerRatioGauge(CopyLink(other.playerRatioGauge, other)),
      commissionPercentText(CopyLink(other.commissionPercentText, other)),
      zavoRateGauge(CopyLink(other.zavoRateGauge, other)),
      zoneNumImage(CopyLink(other.zoneNumImage, other)),
      imgZoneSwap(CopyLink(other.imgZoneSwap, other)) {}

plat::Task<> UILandDetailInfo::InitializeAsync(std::shared_ptr<UILandDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UILandDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto self = WeakSelfOf(*this).lock();
  const auto model = CurrentViewModel();
  if (!self || !model) co_return;
  if (const auto title = txtTitle.Get(*this)) title->SetText(model->Title, false);
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);

  // Without a ratio model both numbers count as 0, which leaves the gauge empty.
  const std::int32_t usageRate = model->PlayerRatioViewModel ? model->PlayerRatioViewModel->UsageRate : 0;
  const std::int32_t capacity = model->PlayerRatioViewModel ? model->PlayerRatioViewModel->Capacity : 0;
  const bool congested = ProjectUtil::IsLandUsageRateOver(static_cast<float>(usageRate));
  // This has to precede the picture's InitializeAsync below, which reads the flag. It replaces the
  // value SetLand stored.
  if (model->LandImageViewModel) model->LandImageViewModel->IsExclamationEnabled = congested;
  if (const auto gauge = playerRatioGauge.Get(*this)) {
    // A capacity of 0 empties the gauge whatever the usage rate is, and the fill colour is then
    // left as it was.
    if (capacity != 0) {
      if (const auto fill = gauge->CurrentValueImage())
        fill->set_color(Style::GetImageColor(kiv::Kiv::H(congested ? "TextErrorColor" : "Gauge_CurrentValue")));
      // Percent to fraction: a usage rate of 85 fills 0.85 of the gauge.
      gauge->SetCurrentValueRate(static_cast<float>(usageRate) / 100.0f);
    } else {
      gauge->SetCurrentValueRate(0.0f);
    }
  }
  {
    // A part without a link adds no task, so the wait covers just the parts this card has.
    std::vector<plat::Task<>> draws;
    if (const auto image = landImage.Get(*this)) draws.push_back(image->InitializeAsync(model->LandImageViewModel, token));
    if (const auto ratio = playerRatioTxt.Get(*this)) draws.push_back(ratio->InitializeAsync(model->PlayerRatioViewModel, token));
    if (const auto rates = zavoRateGauge.Get(*this)) draws.push_back(rates->InitializeAsync(model->ZavoRateViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(draws));
    co_await all;
  }
  if (!self->IsAlive()) co_return;
  if (const auto zone = zoneNumImage.Get(*this)) {
    // Visibility is set both ways, so a card drawn again for a land with zone 0 hides the earlier
    // icon; no load is started for it.
    ShowLinked(zoneNumImage, *this, model->ZoneNum != 0);
    if (model->ZoneNum != 0) {
      plat::Task<> load = zoneIcon_.LoadAsync(zone, model->ZoneNum, token);
      co_await load;
    }
  }
  if (!self->IsAlive()) co_return;
  if (!imgZoneSwap.IsEmpty()) ShowLinked(imgZoneSwap, *this, model->IsShowSwapIcon());
  if (const auto commission = commissionPercentText.Get(*this)) {
    if (kiv::KivLocalize::GetSelectLocaleCode() != kEnglishLocale) commission->SetIsSkipAdjustWidth(true);
    // The rate takes the place of {0} and the percent sign follows at 70% size, so a rate of 5
    // reads as 5 with a small %.
    commission->SetText("{0}<size=70%>%", false, model->CommissionRate);
  }
  // The selection frame and the info area follow the same flag. DeepCopy leaves that flag out, so
  // a copied model shows its own selection.
  SetSelectDisplay(model->IsDisplaySelected);
  ShowLinked(setInfoArea, *this, model->IsDisplaySelected);
}

}  // namespace nerolu
