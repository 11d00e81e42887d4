/*
 * Moves the settings between the stored record and the view models that the page and its dialogs
 * show. Create picks the class and injects the shared models; the online LoadAsync then sets the
 * frame modes, asks for the player's address and loads the record. Loading and saving share one
 * reader and take the same file lock, and a save merges the models into a freshly read record
 * instead of keeping a copy from the load. The flag settingsLoaded_ links the two: until a load
 * has finished, a save leaves the dialogs' fields alone.
 */
#include "game/pages/settings/setting/UISettingMainViewModel.h"

#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/pages/settings/setting/UISettingTestMainViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/dialog/settings/UILanguageSettingDialogViewModel.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialogViewModel.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialogViewModel.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"

namespace nerolu {

namespace {

/// Reads the settings record; the stored record (the default one for a missing file or
/// another version). A failed read ends the operation that asked for it.
plat::Task<std::shared_ptr<UISettingData>> ReadSettingRecordAsync(plat::CancellationToken token) {
  // A read that reports success but yields no record is treated like a failed one, so callers can
  // dereference the result without a check.
  auto read = std::make_shared<UISettingDataReadApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(read, std::move(token));
  co_await run;
  auto record = read->ResultType() == kiv::DataApiResultType::Success ? read->GetResult() : nullptr;
  if (!record) throw std::runtime_error("the settings could not be read");
  co_return record;
}

}  // namespace

std::shared_ptr<UISettingMainViewModel> UISettingMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UISettingMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UISettingMainViewModel>();
  else
    viewModel = std::make_shared<UISettingTestMainViewModel>();
  // Injection happens here, after construction, so a caller that makes the class directly has to
  // call Inject itself; otherwise the header, footer and dialog models stay null.
  viewModel->Inject(resolver);
  return viewModel;
}

// The two row models are created here rather than resolved, so they exist online and offline and
// are used below without the null checks that the injected ones get.
UISettingMainViewModel::UISettingMainViewModel()
    : ProfileEmailButtonViewModel(std::make_shared<UIBlueSettingButtonViewModel>()),
      VibrationButtonViewModel(std::make_shared<UIBlueSettingButtonViewModel>()) {}
UISettingMainViewModel::~UISettingMainViewModel() = default;

void UISettingMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  VolumeSettingDialogViewModel = resolver.TryResolve<UIVolumeSettingDialogViewModel>();
  PerformanceSettingDialogViewModel = resolver.TryResolve<UIPerformanceSettingDialogViewModel>();
  LanguageSettingDialogViewModel = resolver.TryResolve<UILanguageSettingDialogViewModel>();
  TipsDialogViewModel = resolver.TryResolve<UITipsDialogViewModel>();
}

// The frame modes are set before the first await, so they stand even if a later step throws. A
// query that reports failure does not stop the record from loading, since OnGetMeApiAsync simply
// returns.
plat::Task<> UISettingMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // Holds the view model alive across the awaits, even if the page drops its own reference
  // meanwhile.
  auto keep = shared_from_this();
  InitializePageHeaderViewModel();
  InitializePageFooterViewModel();
  plat::Task<> me = OnGetMeApiAsync(token);
  co_await me;
  plat::Task<> load = LoadSettingDataAsync(std::move(token));
  co_await load;
}

plat::Task<> UISettingMainViewModel::OnGetMeApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  // The conditional yields a temporary, whose life this reference extends to the end of the
  // function.
  const auto& me = result ? result->me : nullptr;
  // A missing result, a missing player, an absent address and an empty one all end as an empty
  // string, which selects the register text below.
  const std::string email = me ? me->email.value_or("") : std::string();
  ProfileEmailButtonViewModel->ContentText = email.empty() ? kiv::KivLocalize::CommonStr(RegisterEmailKey) : email;
  ProfileEmailButtonViewModel->SetChanged();
}

plat::Task<> UISettingMainViewModel::LoadSettingDataAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  std::shared_ptr<UISettingData> record;
  {
    // The inner block limits the lock to the read; it is released before the models are filled.
    // The token is copied here because the read needs it too.
    auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::SettingSaveFileName, token);
    plat::Task<std::shared_ptr<UISettingData>> read = ReadSettingRecordAsync(token);
    record = co_await read;
  }
  if (VolumeSettingDialogViewModel) VolumeSettingDialogViewModel->LoadSaveData(*record);
  VibrationButtonViewModel->LoadSaveData(*record);
  if (PerformanceSettingDialogViewModel) PerformanceSettingDialogViewModel->LoadSaveData(*record);
  if (LanguageSettingDialogViewModel) LanguageSettingDialogViewModel->LoadSaveData(*record);
  // Set last: if the read throws, no model has been touched and the flag keeps its value, so a
  // first load that fails still counts as not loaded.
  settingsLoaded_ = true;
}

plat::Task<> UISettingMainViewModel::SaveSettingDataAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  // Held to the end of the function, so the read, the merge and the write form one step for anyone
  // else using this lock. Releasing it earlier would let another writer's change slip in between
  // and be overwritten.
  auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::SettingSaveFileName, token);
  plat::Task<std::shared_ptr<UISettingData>> read = ReadSettingRecordAsync(token);
  const auto record = co_await read;
  // The dialogs' models are shared and outlive the page: before this page has loaded them
  // (offline, where the page opens without a load) they hold nothing of the record, so only
  // the vibration switch is written and the dialogs' fields keep what the file has.
  if (settingsLoaded_ && VolumeSettingDialogViewModel) VolumeSettingDialogViewModel->WriteSaveData(*record);
  // Written without looking at settingsLoaded_. Example: offline, a save before any load changes
  // this field alone; once a dialog entry has run LoadSettingDataAsync, the next save writes the
  // dialogs' fields as well.
  VibrationButtonViewModel->WriteSaveData(*record);
  if (settingsLoaded_ && PerformanceSettingDialogViewModel) PerformanceSettingDialogViewModel->WriteSaveData(*record);
  if (settingsLoaded_ && LanguageSettingDialogViewModel) LanguageSettingDialogViewModel->WriteSaveData(*record);
  auto write = std::make_shared<UISettingDataWriteApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(write, std::move(token));
  co_await run;
  // Failure reaches the awaiting caller as an exception, so a normal return means the write
  // reported success.
  if (write->ResultType() != kiv::DataApiResultType::Success) throw std::runtime_error("the settings could not be written");
}

void UISettingMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UISettingMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
}

// The offline LoadAsync does not call this, so the sample address appears only when something else
// asks for it. It never suspends; co_return is what makes the body a coroutine.
plat::Task<> UISettingTestMainViewModel::OnGetMeApiAsync(plat::CancellationToken) {
  ProfileEmailButtonViewModel->ContentText = SampleEmail;
  ProfileEmailButtonViewModel->SetChanged();
  co_return;
}

}  // namespace nerolu
