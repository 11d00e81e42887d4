/*
 * Loads the whale history page's data from the whale service and reshapes it for the common list.
 * LoadAsync sets up the footer and header models, awaits the whale ids and then the history of all
 * whales, whose records go through RowOf into list items. The rows are refilled in place while the
 * frame model around them is replaced. Inject has to run before a load, since both service calls
 * throw without _whaleInfoService.
 */
#include "game/pages/whale/history/UIWhaleHistoryMainViewModel.h"

#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/pages/whale/history/UIWhaleHistoryTestMainViewModel.h"
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/di/Container.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

namespace {

/// A number the server sends as text, read in the invariant culture; anything that is
/// not a number throughout counts as 0.
plat::Decimal WhaleHistoryNumberOf(const std::optional<std::string>& text) {
  if (!text || text->empty()) return plat::Decimal::Zero;
  // A plain number only (no blanks or group separators), read exactly.
  constexpr auto kPlain =
      plat::NumberStyles::AllowLeadingSign | plat::NumberStyles::AllowDecimalPoint | plat::NumberStyles::AllowExponent;
  // The whole text has to parse: "1.5e2" gives 150 and "-3" gives -3, while "1,000" or "12 UT"
  // fails and gives 0, so a bad amount shows as zero instead of failing the load.
  return plat::TryParse<plat::Decimal>(*text, kPlain).value_or(plat::Decimal::Zero);
}

/// The frame's model for the whale history kind, with no rows yet.
std::shared_ptr<UICommonListFrameViewModel> NewListFrameViewModel() {
  auto frame = std::make_shared<UICommonListFrameViewModel>();
  frame->DisplayType = CommonListType::WhaleHistory;
  frame->CreateTypeList = {CommonListType::WhaleHistory};
  return frame;
}

}  // namespace

std::shared_ptr<UIWhaleHistoryMainViewModel> UIWhaleHistoryMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIWhaleHistoryMainViewModel> viewModel;
  // The check is made once, so a view model keeps its class for life even if the online state
  // changes later.
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIWhaleHistoryMainViewModel>();
  else
    viewModel = std::make_shared<UIWhaleHistoryTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

// Starting with an empty frame keeps ListFrameViewModel non-null before the first load has
// finished.
UIWhaleHistoryMainViewModel::UIWhaleHistoryMainViewModel() : ListFrameViewModel(NewListFrameViewModel()) {}
UIWhaleHistoryMainViewModel::~UIWhaleHistoryMainViewModel() = default;

void UIWhaleHistoryMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  _whaleInfoService = resolver.TryResolve<WhaleInfoService>();
}

void UIWhaleHistoryMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UIWhaleHistoryMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

plat::Task<> UIWhaleHistoryMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // Holds the view model in the coroutine frame, so it outlives the awaits even if the page lets
  // go of it. This needs an object owned by a shared_ptr, as Create makes it.
  auto keep = shared_from_this();
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  // The two calls run one after the other, so if the ids fail, the exception leaves here and the
  // history is not requested.
  co_await OnGetWhaleHistoryWhalesApiAsync(token);
  co_await OnGetWhaleHistoryApiAsync(std::nullopt, token);
}

plat::Task<> UIWhaleHistoryMainViewModel::OnGetWhaleHistoryWhalesApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (!_whaleInfoService) throw std::logic_error("the whale history page has no whale service");
  const WhaleHistoryWhalesEntityList whales = co_await _whaleInfoService->GetWhaleHistoryWhalesAsync(true, token);
  // Cleared after the await, so a failed call leaves the previous ids in place; a reply without a
  // list empties them.
  WhaleHistoryWhaleIdList.clear();
  if (!whales.List()) co_return;
  for (const auto& whale : *whales.List()) {
    const auto& master = whale.Record();
    // A whale without a master or id adds an empty string, so positions still match the reply:
    // three whales with the second lacking an id give three entries.
    WhaleHistoryWhaleIdList.push_back(master && master->id ? *master->id : std::string());
  }
}

plat::Task<> UIWhaleHistoryMainViewModel::OnGetWhaleHistoryApiAsync(std::optional<std::uint64_t> itemMasterId,
                                                                    plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (!_whaleInfoService) throw std::logic_error("the whale history page has no whale service");
  const WhaleHistoryEntityList history = co_await _whaleInfoService->GetWhaleHistoryAsync(itemMasterId, true, token);
  // The old rows stay readable during the await. From here to the end nothing suspends, so
  // overlapping loads cannot mix their rows; the one that finishes last wins.
  WhaleHistoryListViewModel->clear();
  auto frame = NewListFrameViewModel();
  if (history.List()) {
    WhaleHistoryListViewModel->reserve(history.List()->size());
    for (const auto& entity : *history.List()) {
      auto row = std::make_shared<UICommonWhaleHistoryListItemViewModel>();
      // A record the reply left out still takes its place, as an empty row.
      row->DetailInfo = entity.Record() ? RowOf(*entity.Record()) : std::make_shared<UIWhaleHistoryDetailInfoViewModel>();
      WhaleHistoryListViewModel->push_back(std::move(row));
    }
  }
  frame->DisplayDataList = DisplayRows();
  // Published last, once the rows are complete. An empty history still gets a new frame.
  ListFrameViewModel = std::move(frame);
}

// User, avatar and item master may each be absent; their texts then become empty strings and the
// image models are still created, so readers find no null image model in the row.
std::shared_ptr<UIWhaleHistoryDetailInfoViewModel> UIWhaleHistoryMainViewModel::RowOf(const WhaleHistoryRecord& record) {
  auto row = std::make_shared<UIWhaleHistoryDetailInfoViewModel>();
  row->IsEnableSelect = false;
  row->IsEnableBackClick = false;
  const auto& user = record.user;
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the function.
  const auto& avatar = user ? user->avatar : nullptr;
  row->AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(avatar ? avatar->imageUrl.value_or("") : "");
  row->UserName = user ? user->name.value_or("") : "";
  // A zoned text reads as the device's local time; an unreadable one as the zero date.
  if (record.caughtAt)
    if (const auto caught = plat::DateTime::TryParse(*record.caughtAt)) row->DateTime = *caught;
  const auto& master = record.itemMaster;
  row->WhaleUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(master ? master->smallImageUrl.value_or("") : "");
  row->HitNum = record.hitCount;
  row->TokenImgViewModel = std::make_shared<UITokenImgViewModel>(ETokenType::UT);
  row->TokenValue = WhaleHistoryNumberOf(record.actualRewardAmount);
  row->IsYou = user && user->isMe;
  return row;
}

CommonListRows UIWhaleHistoryMainViewModel::DisplayRows() const { return CommonListRows::Of(*WhaleHistoryListViewModel); }

}  // namespace nerolu
