#pragma once
// UIAssetDownload: downloads every asset of the remote catalogue that the device lacks,
// showing the progress each frame on a gauge (set at once; eased from empty when the page
// starts) and as a whole percentage (never above 100);
// then stores the catalogue's version and that remote master data is loaded, marks the
// next boot as one after an asset download, and reboots. A failed download reports
// "E0001" with the return to the title and saves nothing.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/main/UIMainBase.h"
#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"

namespace plat {
class LocalizeStringEvent;
}

namespace nerolu {

class IValueRateGauge;

class UIAssetDownloadMainViewModel : public kiv::UIMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UIAssetDownloadMainViewModel> Create(plat::di::IObjectResolver& resolver);

  float DownloadProgressValue = 0;
  float DownloadProgressMaxValue = 100;

  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Whether the server reports an unfinished game (this page does not ask).
  virtual plat::Task<bool> CheckPlayInGame(plat::CancellationToken token);
  void InitCommon() {
    DownloadProgressValue = 0;
    DownloadProgressMaxValue = 100;
  }
};

/// Offline: the same values; no server call.
class UIAssetDownloadTestMainViewModel final : public UIAssetDownloadMainViewModel {
 public:
  plat::Task<bool> CheckPlayInGame(plat::CancellationToken) override { co_return false; }
};

class UIAssetDownload final : public plat::Cloneable<UIAssetDownload, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr const char* DownloadErrorCode = "E0001";

  /// What the finishing steps call; each defaults to the game's own.
  struct Finishing {
    std::function<plat::Task<>(std::string version, plat::CancellationToken)> saveDownloadAssetVersion;
    std::function<plat::Task<>(bool loaded, plat::CancellationToken)> saveIsLoadedRemoteMaster;
    std::function<void()> openLoading;
    std::function<void()> closeLoading;
    std::function<void()> reboot;
  };

  UIAssetDownload() = default;
  UIAssetDownload(const UIAssetDownload& other)
      : Cloneable(other), downloadProgressGauge(other.downloadProgressGauge), loadingLocalizeStringEvent(other.loadingLocalizeStringEvent) {}

  /// Set in the editor.
  std::shared_ptr<IValueRateGauge> downloadProgressGauge;
  std::shared_ptr<plat::LocalizeStringEvent> loadingLocalizeStringEvent;

  void Construct(std::shared_ptr<UIAssetDownloadMainViewModel> viewModel, Finishing finishing = {});
  void Inject(plat::di::IObjectResolver& resolver) override;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Starts the download.
  void StartMainUI() override;
  /// Stops following the download.
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  /// Follows the download once a frame.
  void Update() override;
  /// Starts the finishing steps without waiting (for a control).
  void ChangeNextPage();

  [[nodiscard]] bool IsDownloadComplete() const noexcept { return isDownloadComplete_; }
  [[nodiscard]] bool IsFollowing() const noexcept { return following_; }

 private:
  plat::Task<> StartDownloadAsync(plat::CancellationToken token);
  void UpdateProgressText();
  plat::Task<> ChangeNextPageAsync();

  std::shared_ptr<UIAssetDownloadMainViewModel> viewModel_;
  Finishing finishing_;
  std::optional<kiv::AddressableController::UntypedHandle> downloadHandle_;
  bool isDownloadComplete_ = false;
  bool following_ = false;
  std::int32_t lastLoggedPercent_ = -1;  // the percentage is logged as it changes
  plat::CancellationToken pageToken_;
};

/// The asset-download page's scope: under the game's root scope when one is loaded.
class UIAssetDownloadLifeTimeScope final
    : public plat::Cloneable<UIAssetDownloadLifeTimeScope, plat::di::LifetimeScope> {
 public:
  UIAssetDownloadLifeTimeScope() = default;
  UIAssetDownloadLifeTimeScope(const UIAssetDownloadLifeTimeScope& other) : Cloneable(other) {}

 protected:
  void Awake() override;
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
