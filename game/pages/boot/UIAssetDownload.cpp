/*
 * Follows the download of the game's assets, shows its progress and reboots the game when it
 * succeeds. StartMainUI obtains the download handle, Update polls it frame by frame through
 * following_ and isDownloadComplete_, and ChangeNextPageAsync stores the results and restarts. The
 * reboot leads back through the app-boot page, which reads both the saved remote-master setting
 * and the after-download mark set here. The finishing steps are replaceable functions, with
 * defaults filled in by Construct.
 */
#include "game/pages/boot/UIAssetDownload.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/pages/IValueRateGauge.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/domain/common/DomainCall.h"
#include "game/pages/boot/BootFades.h"
#include "game/protocol/FishingOperations.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace nerolu {

// Offline, the test view model takes the place of the real one under the same base type, so the
// page needs no case of its own.
std::shared_ptr<UIAssetDownloadMainViewModel> UIAssetDownloadMainViewModel::Create(plat::di::IObjectResolver&) {
  if (!kiv::Kiv::IsOnline()) return std::make_shared<UIAssetDownloadTestMainViewModel>();
  return std::make_shared<UIAssetDownloadMainViewModel>();
}

plat::Task<> UIAssetDownloadMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) {
  InitCommon();
  co_return;
}

plat::Task<bool> UIAssetDownloadMainViewModel::CheckPlayInGame(plat::CancellationToken token) {
  auto result = co_await RunOperation(std::make_shared<CheckInGameGraphQLApi>(), "CheckInGameGraphQLApi", token);
  co_return result->inGame;
}

// Each function left empty gets its default, so ChangeNextPageAsync can call all of them without
// checking. Passing only reboot, for example, replaces that one step and leaves the other four at
// their defaults.
void UIAssetDownload::Construct(std::shared_ptr<UIAssetDownloadMainViewModel> viewModel, Finishing finishing) {
  viewModel_ = std::move(viewModel);
  if (!finishing.saveDownloadAssetVersion) finishing.saveDownloadAssetVersion = &LocalUserDataUtil::SaveDownloadAssetVersionAsync;
  if (!finishing.saveIsLoadedRemoteMaster) finishing.saveIsLoadedRemoteMaster = &LocalUserDataUtil::SaveIsLoadedRemoteMasterAsync;
  if (!finishing.openLoading) finishing.openLoading = [] { kiv::KivUI::OpenLoading(); };
  if (!finishing.closeLoading) finishing.closeLoading = [] { kiv::KivUI::CloseLoading(); };
  if (!finishing.reboot) finishing.reboot = [] { kiv::KivBootController::RebootGame(); };
  finishing_ = std::move(finishing);
}

// Goes through Construct with no finishing functions, so injection also resets any that were
// passed in earlier to the defaults.
void UIAssetDownload::Inject(plat::di::IObjectResolver& resolver) {
  Construct(resolver.TryResolve<UIAssetDownloadMainViewModel>());
}

plat::Task<> UIAssetDownload::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                    plat::CancellationToken token) {
  // The local copy keeps the view model alive across the awaits below, even if viewModel_ is
  // replaced meanwhile.
  auto viewModel = viewModel_;
  if (!viewModel) throw std::logic_error("the asset-download page has no view model");
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await load;
  if (downloadProgressGauge)
    downloadProgressGauge->SetCurrentValueRate(viewModel->DownloadProgressValue / viewModel->DownloadProgressMaxValue, true);
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
  // The fade lifts last, so the gauge and the bound view are already set when the page becomes
  // visible.
  plat::Task<> fade = BootFades::SeagullFadeInAsync(0.0f, 1.0f, nullptr, token);
  co_await fade;
}

void UIAssetDownload::StartMainUI() {
  isDownloadComplete_ = false;
  StartDownloadAsync(PageCancelToken).Forget();  // forget: ends with the page's token, cancelled as the page ends
}

// The token is kept for the saves made after the download. following_ is set only once the handle
// is stored, so Update does nothing while the handle is still awaited.
plat::Task<> UIAssetDownload::StartDownloadAsync(plat::CancellationToken token) {
  pageToken_ = token;
  auto handle = co_await kiv::AddressableController::AllDownLoadAssetsAsync(token);
  downloadHandle_ = handle;
  following_ = true;
  UpdateProgressText();
}

// Percent() is scaled to 0..100 and capped there. A value of 0.426 gives 42.6: the gauge receives
// 42.6 divided by the maximum, while the log and the text use 42. Truncating instead of rounding
// keeps 99.9 from being shown as 100.
void UIAssetDownload::UpdateProgressText() {
  if (!viewModel_ || !downloadHandle_ || !downloadHandle_->IsValid()) return;
  const float percent = downloadHandle_->GetDownloadStatus().Percent() * 100.0f;
  viewModel_->DownloadProgressValue = std::min(percent, 100.0f);
  if (downloadProgressGauge)
    downloadProgressGauge->SetCurrentValueRate(viewModel_->DownloadProgressValue / viewModel_->DownloadProgressMaxValue,
                                               false);
  const auto whole = static_cast<std::int32_t>(std::trunc(viewModel_->DownloadProgressValue));
  // Update calls this each frame, so only a change of the whole number is logged.
  if (whole != lastLoggedPercent_) {
    lastLoggedPercent_ = whole;
    plat::Debug::Log("asset download " + std::to_string(whole) + "%");
  }
  if (loadingLocalizeStringEvent) {
    loadingLocalizeStringEvent->arguments = {std::to_string(whole)};
    loadingLocalizeStringEvent->RefreshString();
  }
}

// Progress is refreshed before IsDone is tested, so the final value is written too. Success takes
// two calls: the first marks the download complete and returns, the next one stops following and
// changes the page.
void UIAssetDownload::Update() {
  if (!following_ || !downloadHandle_) return;
  if (!isDownloadComplete_) {
    UpdateProgressText();
    if (!downloadHandle_->IsDone()) return;
    if (downloadHandle_->Status() == plat::AsyncOperationStatus::Failed) {
      // The error display offers the return to the title; the progress stays as it was.
      following_ = false;
      try {
        kiv::KivEvent::OnError(DownloadErrorCode, "UIAssetDownload", "", "", true, plat::CurrentStackTrace());
      } catch (const std::exception&) {
        // OnError ends the completion by throwing: the download is never marked complete.
      }
      return;
    }
    isDownloadComplete_ = true;
    return;
  }
  // Cleared before the page change, so later frames return at the top and the finishing steps
  // start only once.
  following_ = false;
  ChangeNextPage();
}

// forget: ends with the page's token, cancelled as the page ends
void UIAssetDownload::ChangeNextPage() { ChangeNextPageAsync().Forget(); }

// The functions and the token are copied into the coroutine's frame, so a new Construct or a new
// start during the saves does not alter a run in progress. Both the failure path and the success
// path close the overlay opened here.
plat::Task<> UIAssetDownload::ChangeNextPageAsync() {
  const Finishing finishing = finishing_;
  auto token = pageToken_;
  finishing.openLoading();
  try {
    // Both saves must finish before the reboot, because the next boot reads them back. The version
    // goes first: if it fails, the remote-master setting is not written.
    plat::Task<> version =
        finishing.saveDownloadAssetVersion(kiv::AddressableController::GetCurrentCatalogVersion(), token);
    co_await version;
    plat::Task<> remote = finishing.saveIsLoadedRemoteMaster(true, token);
    co_await remote;
  } catch (...) {
    // Nothing more happens: no reboot, the overlay closes, and the failure goes to the
    // exception handler.
    finishing.closeLoading();
    plat::Engine::ReportException(std::current_exception());
    co_return;
  }
  // The handle is released only while it is valid, and then dropped, so UpdateProgressText finds
  // none and returns early.
  if (downloadHandle_ && downloadHandle_->IsValid()) kiv::AddressableController::UnLoadAsset(*downloadHandle_);
  downloadHandle_.reset();
  // The mark has to be set before the reboot, since the app-boot page decides by it whether to
  // show the tips fade and to go on with "game_boot".
  kiv::KivBootController::SetAssetDownloadAfterBoot();
  finishing.closeLoading();
  finishing.reboot();
}

// Stops Update from following the download once the page ends; the handle itself is left alone.
plat::Task<> UIAssetDownload::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) {
  following_ = false;
  co_return;
}

// As on the app-boot page, the parent must be in place before the base Awake runs.
void UIAssetDownloadLifeTimeScope::Awake() {
  if (auto root = ProjectLifeTimeScope::Current()) set_parent(root);
  LifetimeScope::Awake();
}

void UIAssetDownloadLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  if (auto view = gameObject().GetComponent<UIAssetDownload>()) {
    builder.RegisterComponent(view);
    builder.Register<UIAssetDownloadMainViewModel>(
        [](plat::di::IObjectResolver& r) { return UIAssetDownloadMainViewModel::Create(r); });
    // Held weakly, so the callback does not prolong the view's life and does nothing if the view
    // has gone.
    std::weak_ptr<UIAssetDownload> weak = view;
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      if (auto target = weak.lock()) target->Inject(r);
    });
  }
}

}  // namespace nerolu
