#pragma once
// KivDIAsyncStartEntryPoint: the framework start, run once by the framework container
// as its asynchronous start entry point. In this order it:
//   records the main thread; reports "F0006" "config file not found." when the settings
//   name no config asset (the start ends there); initialises the addressable asset
//   controller; marks the application offline; hands the framework scope to KivUI;
//   parses the config asset; lists its services (the 60 of the start list, appending the
//   three analytics adapters to the analytics controller right after each is listed);
//   gives the exception handler the reboot; starts the services in two phases; and then,
//   without a wait in between, seeds the random generator with the current millisecond,
//   sets the frame rate from config "App.Fps" (DefaultFps without it), installs the
//   GraphQL alert dialog and the flag controller's loading hooks, initialises the
//   action-state parser, clears expired cache files, sets the boot-end flag, hooks the
//   addressable controller and the chain controller to the loading overlay and makes
//   KivUI look its texts up in the common string table.
//
// A start that fails (the missing config, a config value that does not parse, a failing
// service phase, any failing step) is logged with its cause and recorded on the boot
// controller (KivStartup::BootFailure); no boot end comes then. Its task completes
// after that record, so the failure is reported once. A start cancelled by the
// disposal of its container ends quietly.
//
// Disposing the entry point removes the loading hooks and the text function it set,
// unless another start has replaced them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/boot/FrameworkSettings.h"
#include "framework/core/service/KivServiceAsyncStartEntryPointBase.h"
#include "platform/di/LifetimeScope.h"

namespace kiv {

class CacheContainer;
class ConfigProvider;
class EventDispatcher;
class EvmChainController;
class ExceptionHandler;
class FlagController;
class GraphQLRequestSender;
class IActionStateDataParser;
class IAnalyticsAdapter;
class AnalyticsController;
class KivBootController;
class KivVibration;
class QRCodeReader;

class KivDIAsyncStartEntryPoint final : public KivServiceAsyncStartEntryPointBase,
                                        public plat::IDisposable,
                                        public std::enable_shared_from_this<KivDIAsyncStartEntryPoint> {
 public:
  static constexpr std::int32_t DefaultFps = 30;

  /// One service of the start list.
  struct StartService {
    /// The service's class name.
    std::string name;
    std::shared_ptr<IService> service;
    /// Set for the analytics adapters: appended to the analytics controller once listed.
    std::shared_ptr<IAnalyticsAdapter> analyticsAdapter;
  };

  /// What the framework scope hands the start.
  struct Dependencies {
    std::weak_ptr<plat::di::LifetimeScope> scope;
    std::shared_ptr<const FrameworkSettings> frameworkSettings;
    /// The start list, in order.
    std::vector<StartService> services;
    std::shared_ptr<ConfigProvider> configProvider;
    std::shared_ptr<ExceptionHandler> exceptionHandler;
    std::shared_ptr<KivBootController> bootController;
    std::shared_ptr<GraphQLRequestSender> graphQLRequestSender;
    std::shared_ptr<FlagController> flagController;
    std::shared_ptr<CacheContainer> cacheContainer;
    std::shared_ptr<AnalyticsController> analyticsController;
    std::shared_ptr<EvmChainController> evmChainController;
    std::shared_ptr<IActionStateDataParser> actionStateDataParser;
    /// Registered, held by the start, not started.
    std::shared_ptr<EventDispatcher> eventDispatcher;
    std::shared_ptr<QRCodeReader> qrCodeReader;
    std::shared_ptr<KivVibration> kivVibration;
  };

  explicit KivDIAsyncStartEntryPoint(Dependencies dependencies);
  ~KivDIAsyncStartEntryPoint() override;

  plat::Task<> StartAsync(plat::CancellationToken cancelToken) override;
  void Dispose() override;

  /// Closes the loading overlay by force, then awaits the alert dialog with `title`,
  /// `message` as its description and one "OK" button; yields the dialog's result.
  [[nodiscard]] static plat::Task<std::int64_t> DisplayAlertDialog(std::string title, std::string message,
                                                                   plat::CancellationToken cancelToken);

  /// The names of the start list as listed so far, in order.
  [[nodiscard]] const std::vector<std::string>& ServiceNames() const noexcept { return serviceNames_; }

 private:
  static plat::Task<> RunAsync(std::shared_ptr<KivDIAsyncStartEntryPoint> self, plat::CancellationToken token);
  void ListServices();
  void InstallHooks();

  Dependencies dependencies_;
  std::vector<std::string> serviceNames_;
  bool installedLateHooks_ = false;
};

}  // namespace kiv
