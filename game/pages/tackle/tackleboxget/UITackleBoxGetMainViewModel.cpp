/*
 * Turns the ids handed over by a mint into the pictures and rarities the cut scene shows.
 * LoadAsync takes the ids and the twin flag, hides the frame and then calls
 * OnGetTackleBoxApiAsync, which asks QueryIds what to request and fills the shared cut scene view
 * model. The order matters, because QueryIds reads the IsTwins flag that LoadAsync has just
 * stored. A failed server call ends with IsTackleBoxesReady false and no exception, while
 * cancellation is thrown on to the caller.
 */
#include "game/pages/tackle/tackleboxget/UITackleBoxGetMainViewModel.h"

#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/page/change/PageChanger.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITackleBoxGetPageParameter.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGetTestMainViewModel.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UITackleBoxGetCutSceneViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {
namespace {

// Accepts a whole string of decimal digits that fits 64 bits: "42" gives 42, "42a" stops early and
// fails, "-1" is no unsigned number and 18446744073709551616 is out of range. A failed call can
// still write to out ("42a" leaves 42), so use it only after true.
bool TackleBoxGetIdOf(const TackleBoxId& id, std::uint64_t& out) {
  if (!id.Value || id.Value->empty()) return false;
  const char* first = id.Value->data();
  const char* last = first + id.Value->size();
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last;
}

struct TackleBoxGetShown {
  std::shared_ptr<UIRaritySymbolViewModel> symbol;
  std::shared_ptr<UIUrlImageViewModel> image;
  std::int32_t rarity = 0;
};

TackleBoxGetShown TackleBoxGetShownOf(const TackleBox& box) {
  const ETackleBoxRarity rarity = box.rarityValue();
  // A box without a picture address still gets an image view model, built on an empty address.
  return {std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::StarOnly),
          std::make_shared<UIUrlImageViewModel>(box.imageUrl.value_or(std::string()), kiv::PageChanger::PageLifeTimeHandle()),
          static_cast<std::int32_t>(rarity)};
}

}  // namespace

std::shared_ptr<UITackleBoxGetMainViewModel> UITackleBoxGetMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITackleBoxGetMainViewModel> viewModel;
  // Both variants come from make_shared because the online coroutines call shared_from_this, which
  // throws on an object that no shared_ptr owns.
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITackleBoxGetMainViewModel>();
  else
    viewModel = std::make_shared<UITackleBoxGetTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UITackleBoxGetMainViewModel::UITackleBoxGetMainViewModel() = default;
UITackleBoxGetMainViewModel::~UITackleBoxGetMainViewModel() = default;

void UITackleBoxGetMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  TackleBoxGetCutSceneViewModel = resolver.TryResolve<UITackleBoxGetCutSceneViewModel>();
}

plat::Task<> UITackleBoxGetMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  // Keeps this object alive while the coroutine waits, even if the page drops it.
  auto keep = shared_from_this();
  // When no such parameter is found, the ids and the twin flag keep their earlier values.
  if (const auto given = PageParameterOf<UITackleBoxGetPageParameter>(parameter)) {
    TackleBoxIdList = given->TackleBoxIdList;
    if (TackleBoxGetCutSceneViewModel)
      TackleBoxGetCutSceneViewModel->IsTwins = given->DisplayMode == UITackleBoxGetDisplayMode::TwoTackleBox;
  }
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::Hide;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  plat::Task<> read = OnGetTackleBoxApiAsync(token);
  co_await read;
}

std::optional<std::vector<std::uint64_t>> UITackleBoxGetMainViewModel::QueryIds() const {
  // With no cut scene view model the request counts as a single box.
  const bool twins = TackleBoxGetCutSceneViewModel && TackleBoxGetCutSceneViewModel->IsTwins;
  std::uint64_t value = 0;
  if (twins) {
    std::vector<std::uint64_t> ids;
    for (const auto& id : TackleBoxIdList) {
      // One unreadable id voids the whole twin request: "7" and "x" give nullopt, not {7}.
      if (!TackleBoxGetIdOf(id, value)) return std::nullopt;
      ids.push_back(value);
    }
    return ids;
  }
  // An empty entry followed by "7" gives {7}. The single-box result has exactly one entry in every
  // case, so the caller's asked count is 1.
  for (const auto& id : TackleBoxIdList)
    if (TackleBoxGetIdOf(id, value)) return std::vector<std::uint64_t>{value};
  return std::vector<std::uint64_t>{0};
}

void UITackleBoxGetMainViewModel::ClearCutSceneBoxes() const {
  const auto& scene = TackleBoxGetCutSceneViewModel;
  if (!scene) return;
  scene->OneTackleBoxRaritySymbolViewModel.reset();
  scene->OneTackleBoxUrlImageViewModel.reset();
  scene->OneTackleBoxRarity = 0;
  scene->TwoTackleBoxARaritySymbolViewModel.reset();
  scene->TwoTackleBoxAUrlImageViewModel.reset();
  scene->TwoTackleBoxARarity = 0;
  scene->TwoTackleBoxBRaritySymbolViewModel.reset();
  scene->TwoTackleBoxBUrlImageViewModel.reset();
  scene->TwoTackleBoxBRarity = 0;
}

plat::Task<> UITackleBoxGetMainViewModel::OnGetTackleBoxApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  // Reset ahead of the first early return, so each exit before the last line leaves the page not
  // ready.
  IsTackleBoxesReady = false;
  ClearCutSceneBoxes();
  const auto scene = TackleBoxGetCutSceneViewModel;
  if (!scene) co_return;
  auto api = std::make_shared<GetTackleBoxesGraphQLApi>();
  auto query = std::make_shared<TackleBoxesQueryInput>();
  auto ids = QueryIds();
  // Twins of which one id is no number: nothing to ask for.
  if (!ids) co_return;
  // Counted before the list is moved into the query, as the reply is measured against it later.
  const std::size_t asked = ids->size();
  query->ids = std::move(*ids);
  api->SetTackleBoxesInput(query);
  bool failed = false;
  try {
    plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
    co_await run;
  } catch (const plat::OperationCanceledException&) {
    // Cancellation must not be taken for a failed read, so it is caught ahead of the general
    // handler.
    throw;
  } catch (const std::exception&) {
    // The server-call layer has reported it; the page shows that no box could be read.
    failed = true;
  }
  // The call may finish although the token was cancelled meanwhile; stopping here keeps its boxes
  // out of the shared cut scene.
  token.ThrowIfCancellationRequested();
  if (failed || api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  if (!result || !result->tackleBoxes) co_return;
  std::vector<std::shared_ptr<TackleBox>> boxes;
  for (const auto& box : *result->tackleBoxes)
    if (box) boxes.push_back(box);
  // Null entries were dropped above, so a reply of two boxes with one null counts as 1, less than
  // the 2 asked for, and is refused.
  if (boxes.size() < asked) co_return;
  if (!scene->IsTwins) {
    auto one = TackleBoxGetShownOf(*boxes[0]);
    scene->OneTackleBoxRaritySymbolViewModel = std::move(one.symbol);
    scene->OneTackleBoxUrlImageViewModel = std::move(one.image);
    scene->OneTackleBoxRarity = one.rarity;
  } else {
    auto a = TackleBoxGetShownOf(*boxes[0]);
    auto b = TackleBoxGetShownOf(*boxes[1]);
    scene->TwoTackleBoxARaritySymbolViewModel = std::move(a.symbol);
    scene->TwoTackleBoxAUrlImageViewModel = std::move(a.image);
    scene->TwoTackleBoxARarity = a.rarity;
    scene->TwoTackleBoxBRaritySymbolViewModel = std::move(b.symbol);
    scene->TwoTackleBoxBUrlImageViewModel = std::move(b.image);
    scene->TwoTackleBoxBRarity = b.rarity;
  }
  // Set last, once the fields are filled, because the page starts the cut scene on this flag.
  IsTackleBoxesReady = true;
}

plat::Task<> UITackleBoxGetTestMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken) {
  if (const auto given = PageParameterOf<UITackleBoxGetPageParameter>(parameter)) {
    TackleBoxIdList = given->TackleBoxIdList;
    if (TackleBoxGetCutSceneViewModel)
      TackleBoxGetCutSceneViewModel->IsTwins = given->DisplayMode == UITackleBoxGetDisplayMode::TwoTackleBox;
  }
  // Nothing is read offline, so ready is set directly; the header and footer modes are left as
  // they are.
  IsTackleBoxesReady = true;
  co_return;
}

plat::Task<> UITackleBoxGetTestMainViewModel::OnGetTackleBoxApiAsync(plat::CancellationToken) { co_return; }

}  // namespace nerolu
