/*
 * Loads the current whales from the whale service and turns each into the model of one reward
 * panel. LoadAsync sets up the footer and header models and makes the first request; a pull in
 * UIWhaleReward calls OnGetCurrentWhalesApiAsync directly and then redraws. Both paths refill the
 * same WhaleRewardContentViewModelList, which the view reads when it draws, so a load has to
 * finish before the drawing starts.
 */
#include "game/pages/whale/reward/UIWhaleRewardMainViewModel.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "framework/core/util/Kiv.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/pages/whale/reward/UIWhaleRewardTestMainViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"
#include "platform/di/Container.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

namespace {

/// A number the server sends as text, read in the invariant culture; anything that is
/// not a number throughout counts as 0.
plat::Decimal WhaleRewardNumberOf(const std::optional<std::string>& text) {
  if (!text || text->empty()) return plat::Decimal::Zero;
  // A plain number only (no blanks or group separators), read exactly.
  constexpr auto kPlain =
      plat::NumberStyles::AllowLeadingSign | plat::NumberStyles::AllowDecimalPoint | plat::NumberStyles::AllowExponent;
  // Text that fails to parse becomes 0 instead of an error: "0.75" gives 0.75 and "2e3" gives
  // 2000, while "7 " with its trailing blank gives 0.
  return plat::TryParse<plat::Decimal>(*text, kPlain).value_or(plat::Decimal::Zero);
}

}  // namespace

std::shared_ptr<UIWhaleRewardMainViewModel> UIWhaleRewardMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIWhaleRewardMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIWhaleRewardMainViewModel>();
  else
    viewModel = std::make_shared<UIWhaleRewardTestMainViewModel>();
  // Placed after the branch so that both classes receive their collaborators before the caller
  // gets the object.
  viewModel->Inject(resolver);
  return viewModel;
}

UIWhaleRewardMainViewModel::UIWhaleRewardMainViewModel() = default;
UIWhaleRewardMainViewModel::~UIWhaleRewardMainViewModel() = default;

// A missing footer or header model is tolerated, as the two initializers return early, but a
// missing service makes this class's whale request throw.
void UIWhaleRewardMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  _whaleInfoService = resolver.TryResolve<WhaleInfoService>();
}

void UIWhaleRewardMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UIWhaleRewardMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

plat::Task<> UIWhaleRewardMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // Keeps the view model alive until the load ends, even if the page releases it while the request
  // is under way.
  auto keep = shared_from_this();
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  // Opening the page does not force a reload; the pull to refresh passes true instead.
  co_await OnGetCurrentWhalesApiAsync(false, token);
}

plat::Task<> UIWhaleRewardMainViewModel::OnGetCurrentWhalesApiAsync(bool isForce, plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (!_whaleInfoService) throw std::logic_error("the whale reward page has no whale service");
  const WhaleCurrentEntityList whales = co_await _whaleInfoService->GetWhaleCurrentAsync(isForce, token);
  // Done after the await, so a failed request keeps the panels' previous data, while a reply
  // without a list leaves none.
  WhaleRewardContentViewModelList->clear();
  if (!whales.List()) co_return;
  // An entry without a record becomes a default panel model, so three entries give three panels in
  // the reply's order.
  for (const auto& whale : *whales.List())
    WhaleRewardContentViewModelList->push_back(whale.Record() ? PanelOf(*whale.Record())
                                                              : std::make_shared<UIWhaleRewardContentViewModel>());
}

// Without an item master the id, name and image address are empty strings, while the reward, hit
// count and difficulty still come from the whale itself.
std::shared_ptr<UIWhaleRewardContentViewModel> UIWhaleRewardMainViewModel::PanelOf(const CurrentWhale& whale) {
  auto panel = std::make_shared<UIWhaleRewardContentViewModel>();
  const auto& master = whale.itemMaster;
  panel->WhaleId = master ? master->id.value_or("") : "";
  panel->WhaleName = master ? master->name.value_or("") : "";
  panel->WhaleImageUrlViewModel = std::make_shared<UIUrlImageViewModel>(master ? master->imageUrl.value_or("") : "");
  panel->TokenImgViewModel = std::make_shared<UITokenImgViewModel>(ETokenType::UT);
  panel->TokenValue = WhaleRewardNumberOf(whale.currentRewardAmount);
  panel->HitNum = whale.currentHitCount;
  panel->Difficulty = whale.difficulty;
  return panel;
}

}  // namespace nerolu
