/*
 * Supplies the page's frame modes and the fixed contents of the result dialog. Create picks the
 * class and injects the models it writes to; LoadAsync then sets footer and header, and
 * SetResultDialogViewModel runs later, at each card press. Every injected model may be missing, in
 * which case its step is skipped.
 */
#include "game/pages/ranking/resulthistory/UIResultHistoryMainViewModel.h"

#include <iterator>

#include "framework/core/util/Kiv.h"
#include "game/pages/ranking/resulthistory/UIResultHistoryTestMainViewModel.h"
#include "game/ui/dialog/result/UIResultDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

namespace {

constexpr const char* kSampleTackleImage = "Assets/Project/Runtime/Asset/Local/Common/Tackle/Texture/00005.png";

// One row of the table below, filled by position, so the field order must match the rows. The
// weight is text and reaches the dialog model as written.
struct SampleResult {
  const char* zavoImage;
  const char* weight;
  EGameFinishResultHitResult state;
  bool isNew;
};

// Row order is the order of the dialog's list. The second to fourth rows carry the three failed
// outcomes, and only the last is marked new. A row added here is picked up by the loop, but
// SampleTotalWeight is a separate constant and does not follow.
constexpr SampleResult kSampleResults[] = {
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_001.png", "10.0",
     EGameFinishResultHitResult::SUCCESS, false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_004.png", "20.0", EGameFinishResultHitResult::MISS,
     false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_002.png", "30.0",
     EGameFinishResultHitResult::TACKLE_BROKEN, false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_005.png", "40.0",
     EGameFinishResultHitResult::LINE_BROKEN, false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_003.png", "50.0",
     EGameFinishResultHitResult::SUCCESS, false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_006.png", "60.0",
     EGameFinishResultHitResult::SUCCESS, false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_007.png", "70.0",
     EGameFinishResultHitResult::SUCCESS, false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_008.png", "80.0",
     EGameFinishResultHitResult::SUCCESS, false},
    {"Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_009.png", "90.0",
     EGameFinishResultHitResult::SUCCESS, true},
};

}  // namespace

// The online state is read once, here; a later change does not swap the class of a view model
// already made. Inject is not virtual, so both classes receive the same three models.
std::shared_ptr<UIResultHistoryMainViewModel> UIResultHistoryMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIResultHistoryMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIResultHistoryMainViewModel>();
  else
    viewModel = std::make_shared<UIResultHistoryTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UIResultHistoryMainViewModel::UIResultHistoryMainViewModel() = default;
UIResultHistoryMainViewModel::~UIResultHistoryMainViewModel() = default;

// TryResolve leaves a pointer null when nothing is registered, which is why each user of these
// fields checks first.
void UIResultHistoryMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ResultDialogViewModel = resolver.TryResolve<UIResultDialogViewModel>();
}

// Ignores its arguments and finishes without suspending, so both modes are set when the page's
// await returns. The list of past games is not touched.
plat::Task<> UIResultHistoryMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) {
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  co_return;
}

// Writes only to the model; the page initializes the footer view after LoadAsync, so these values
// must be in place by then.
void UIResultHistoryMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UIResultHistoryMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

// Builds new result objects on each call, so a list handed out earlier is replaced and its entries
// are never rewritten.
void UIResultHistoryMainViewModel::SetResultDialogViewModel() {
  if (!ResultDialogViewModel) return;
  std::vector<std::shared_ptr<UIResultContentViewModel>> results;
  results.reserve(std::size(kSampleResults));
  for (const auto& sample : kSampleResults) {
    auto result = std::make_shared<UIResultContentViewModel>();
    result->ZavoUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(sample.zavoImage);
    result->TackleUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(kSampleTackleImage);
    result->State = sample.state;
    result->Weight = sample.weight;
    result->IsNew = sample.isNew;
    results.push_back(std::move(result));
  }
  ResultDialogViewModel->ResultContentViewModelList = std::move(results);
  // A fixed text, not computed from the rows.
  ResultDialogViewModel->TotalWeight = SampleTotalWeight;
  // Comes after both assignments, so whatever reacts to the change finds the new list together
  // with its total.
  ResultDialogViewModel->SetChanged();
}

}  // namespace nerolu
