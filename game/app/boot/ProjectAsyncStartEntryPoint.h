#pragma once
// ProjectAsyncStartEntryPoint: the game's start, run by the root scope once the
// framework's start has set its boot-end flag. The fourteen steps run in this order,
// each logged as "start step N <name> at frame F" when it begins:
//    1 WaitBootEnd              the framework's boot end
//    2 OnlineServices           nothing to initialise headless
//    3 AnalyticsCountHook       filled by the analytics layer
//    4 SetOnline                the root service goes online
//    5 MigrationHook            the save-file version-migration hook
//    6 LoadSettings             the user's settings loaded and applied
//    7 LocalUserData            the device-local user record (started alone, not listed)
//    8 RemoteCatalog            the stored asset version's catalogue from "AssetServerUrl",
//                               between removing and installing the location rewrite
//    9 UILifeTimeScope          the providers inject from the root scope
//   10 OverlayUIs               the game's loading overlays, fades and notifications
//   11 RootServices             the 19 root services in two phases
//   12 FirstPage                the page changer's first page (not awaited)
//   13 ErrorHooks               the game's texts, version and support id for errors
//   14 done
// A step whose collaborator is not installed does nothing. No step catches a failure:
// a failing step ends the start there, and the later steps do not run.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/service/KivServiceAsyncStartEntryPointBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class KivBootController;
}

namespace nerolu {

class ProjectService;

class ProjectAsyncStartEntryPoint final : public kiv::KivServiceAsyncStartEntryPointBase {
 public:
  static constexpr std::array<std::string_view, 14> StepNames{
      "WaitBootEnd",   "OnlineServices", "AnalyticsCountHook", "SetOnline",  "MigrationHook",
      "LoadSettings",  "LocalUserData",  "RemoteCatalog",      "UILifeTimeScope", "OverlayUIs",
      "RootServices",  "FirstPage",      "ErrorHooks",         "Done"};

  /// The address used when config "AssetServerUrl" is absent.
  static constexpr const char* DefaultAssetServerUrl = "http://localhost:8080/";

  using Step = std::function<plat::Task<>(plat::CancellationToken)>;
  using Action = std::function<void()>;

  struct Dependencies {
    std::shared_ptr<kiv::KivBootController> bootController;
    std::shared_ptr<ProjectService> projectService;
    std::shared_ptr<kiv::IService> localUserDataRepository;
    /// The 19 root services, in start order.
    std::vector<std::shared_ptr<kiv::IService>> rootServices;
    /// Steps that layers above fill; an empty one does nothing.
    Action analyticsCountHook;
    Action migrationHook;
    Step loadSettings;
    Action uiLifeTimeScope;
    Step overlayUIs;
    Action firstPage;
    Action errorHooks;
    /// The catalogue load; defaults to the addressable controller's.
    std::function<plat::Task<>(std::string address, std::string version, plat::CancellationToken)> loadCatalog;
    /// The stored asset version; defaults to the local user data's.
    std::function<std::string()> assetVersion;
  };

  explicit ProjectAsyncStartEntryPoint(Dependencies dependencies);
  /// Dependencies gathered when the start begins (the root scope's are resolved then, so a
  /// scope without them still builds and its start fails naming what is missing).
  explicit ProjectAsyncStartEntryPoint(std::function<Dependencies()> source);

  plat::Task<> StartAsync(plat::CancellationToken token) override;

  /// config "AssetServerUrl", DefaultAssetServerUrl without it.
  [[nodiscard]] static std::string AssetServerUrl();

 private:
  void BeginStep(std::size_t index) const;
  void FillDefaults();

  Dependencies deps_;
  std::function<Dependencies()> source_;
};

}  // namespace nerolu
