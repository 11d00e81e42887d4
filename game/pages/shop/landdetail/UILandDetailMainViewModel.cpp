/*
 * Turns one cached land record into the values the land detail page shows. Create picks the class
 * by the online state and injects the services; LoadAsync sets the frame modes, takes the id and
 * list from the page parameter and goes through the virtual OnGetLandApiAsync to SetLand, which
 * builds the sub-models anew. A lookup that finds no land keeps the earlier values, so after a
 * first load without a land the picture, ratio and trend models are still null and the view has to
 * check them.
 */
#include "game/pages/shop/landdetail/UILandDetailMainViewModel.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/land/LandInfo.h"
#include "game/pages/shop/landdetail/UILandDetailTestMainViewModel.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizationSystem.h"

namespace nerolu {

namespace {

std::shared_ptr<UIHelpPopupViewModel> LandDetailHelpText(const char* key) {
  auto popup = std::make_shared<UIHelpPopupViewModel>();
  // Without a localisation system (a model built for its data alone) the balloon keeps no text.
  if (plat::LocalizationSystem::CurrentOrNull()) popup->PopupStringContent = kiv::KivLocalize::Str("HelpString", key);
  return popup;
}

}  // namespace

// any_cast needs the exact stored type, so the base and the derived pointer are tried in turn. A
// base pointer to another page's parameter ends as null in the dynamic cast, and an empty std::any
// reaches the last return.
std::shared_ptr<UILandDetailPageParameter> UILandDetailMainViewModel::LandDetailParameterOf(const std::any& parameter) {
  if (const auto* given = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter))
    return std::dynamic_pointer_cast<UILandDetailPageParameter>(*given);
  if (const auto* given = std::any_cast<std::shared_ptr<UILandDetailPageParameter>>(&parameter)) return *given;
  return nullptr;
}

std::shared_ptr<UILandDetailMainViewModel> UILandDetailMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UILandDetailMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UILandDetailMainViewModel>();
  else
    viewModel = std::make_shared<UILandDetailTestMainViewModel>();
  // Both classes get their services here; a model built without Create has null services until
  // Inject is called on it.
  viewModel->Inject(resolver);
  return viewModel;
}

// The help texts do not depend on the land, so they are set once here and SetLand leaves them
// alone.
UILandDetailMainViewModel::UILandDetailMainViewModel()
    : CapacityHelpPopupViewModel(LandDetailHelpText("iBtn_LandDetail_Capacity")),
      CommissionHelpPopupViewModel(LandDetailHelpText("iBtn_LandDetail_Commission")),
      FishingTrendHelpPopupViewModel(LandDetailHelpText("iBtn_LandDetail_FishingTrend")) {}

UILandDetailMainViewModel::~UILandDetailMainViewModel() = default;

// Each of the three may come back null; the load then skips the frame setting or the lookup that
// needs it.
void UILandDetailMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  _landInfoService = resolver.TryResolve<LandInfoService>();
}

plat::Task<> UILandDetailMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = true;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
    // With no callback left the footer's back button fires "back" by itself.
    PageFooterViewModel->ClearAction();
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
  // Taken before the lookup, which receives LandId by value. Without a fitting parameter the id of
  // the last load is looked up again.
  if (const auto given = LandDetailParameterOf(parameter)) {
    LandId = given->LandId;
    LandIdList = given->LandIdList;
  }
  plat::Task<> land = OnGetLandApiAsync(LandId, token);
  co_await land;
}

plat::Task<> UILandDetailMainViewModel::OnGetLandApiAsync(::nerolu::LandId landId, plat::CancellationToken) {
  if (!_landInfoService) co_return;
  // The entity is a local, so the record that SetLand reads by reference lives until the call has
  // returned.
  const LandEntity entity = _landInfoService->GetLandInfoUseId(landId);
  // A land missing from the cached list leaves the page as it was.
  if (const auto& land = entity.Land) SetLand(*land);
  co_return;
}

void UILandDetailMainViewModel::SetLand(const Land& land) {
  // The members are filled before the image model, which copies the id, the addresses, the pool
  // centre and the congestion flag from them further down.
  LandId = ::nerolu::LandId(land.id ? land.id->c_str() : nullptr);
  LandImageUrl = land.imageUrl1024.value_or(std::string());
  LandMaskImageUrl = land.maskImageUrl.value_or(std::string());
  LandImagePoolCenterX = land.imagePoolCenterX;
  LandImagePoolCenterY = land.imagePoolCenterY;

  // A new object for each land, not an update of the old one: a view has to be handed the model
  // again after a load, as the page does on each redraw.
  PlayerRatioViewModel = std::make_shared<UIPlayerRatioNumViewModel>();
  PlayerRatioViewModel->UsageRate = land.usageRate;
  PlayerRatioViewModel->Capacity = land.capacity;
  IsLandImageExclamationEnabled = ProjectUtil::IsLandUsageRateOver(static_cast<float>(land.usageRate));

  LandImageViewModel = std::make_shared<UILandImageViewModel>();
  LandImageViewModel->LandId = LandId;
  LandImageViewModel->LandImageUrl = LandImageUrl;
  LandImageViewModel->LandMaskImageUrl = LandMaskImageUrl;
  LandImageViewModel->LandImagePoolCenterX = LandImagePoolCenterX;
  LandImageViewModel->LandImagePoolCenterY = LandImagePoolCenterY;
  LandImageViewModel->IsExclamationEnabled = IsLandImageExclamationEnabled;
  // The downloaded picture is released with the page.
  LandImageViewModel->LandImageLifeTimeHandle = kiv::PageChanger::PageLifeTimeHandle();

  LandName = land.name.value_or(std::string());

  TrendRateViewModel = std::make_shared<UICircleGaugeViewModel>();
  // Rates are cut, not rounded, so the shown shares can add up to less than the land's: 33.4, 33.3
  // and 33.3 become three times 33.
  TrendRateViewModel->LegendaryValue = std::trunc(land.xRate);
  TrendRateViewModel->EpicValue = std::trunc(land.lRate);
  TrendRateViewModel->RareValue = std::trunc(land.mRate);
  TrendRateViewModel->UncommonValue = std::trunc(land.sRate);
  TrendRateViewModel->WhaleValue = std::trunc(land.wRate);

  // Also cut toward zero: a rate of 5.9 shows as 5.
  CommissionPercent = static_cast<std::int32_t>(std::trunc(land.commissionRate));
}

}  // namespace nerolu
