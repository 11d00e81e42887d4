#pragma once
// UIAppBoot: the app-boot page, the first page after every start and reboot. It draws
// nothing; it prepares what every later page and server call needs, then moves on with
// the page event "next" (the title page) or, on the first boot after an asset-download
// reboot, "game_boot".
//
// Preparation (InitializeMainUIAsync), in this order; nothing in it catches a failure,
// which passes to the page changer:
//   1 after an asset-download reboot (flag read without clearing), the tips fade covers
//     the screen;
//   2 with a stored user id, the push-messaging sign-in;
//   3 config "MessagePackEnable" (false without it) picks the master-data file form;
//   4 master data from the downloaded files when they were loaded before, else the
//     built-in ones, and a new flag adapter ("GameFlag", version 1) over the same;
//   5 the flag store loaded;
//   6 the build data read into the data model store;
//   7 every stored sort-filter selection whose IsSaveFilter is false deleted (loads one
//     after another, deletes together, awaited before step 8);
//   8 the game-server sender: error check, endpoint, exception classification, the five
//     default headers, MessagePack replies (whatever step 3 said);
//   9 the shader-variant collection warmed up when the settings name one;
//  10 the page's view model bound with a forced update.
//
// The collaborators come from the page scope (Inject) or from Construct.

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/main/UIMainBase.h"
#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"

namespace kiv {
class ExceptionHandler;
class FlagController;
class GlobalNotificationReceiver;
class GraphQLRequestSender;
class UILayer;
}  // namespace kiv

namespace nerolu {

struct ProjectSettings;

/// The app-boot page's view model: no state.
class UIAppBootMainViewModel final : public kiv::UIMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UIAppBootMainViewModel> Create(plat::di::IObjectResolver& resolver);
  [[nodiscard]] plat::Task<> LoadAsync(plat::CancellationToken) { co_return; }
};

class UIAppBoot final : public plat::Cloneable<UIAppBoot, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view EventNext = "next";
  static constexpr std::string_view EventGameBoot = "game_boot";
  static constexpr const char* FlagSaveFileName = "GameFlag";
  static constexpr int FlagSaveFileVersion = 1;

  struct Services {
    std::shared_ptr<kiv::GraphQLRequestSender> sender;
    std::shared_ptr<kiv::ExceptionHandler> exceptionHandler;
    std::shared_ptr<kiv::FlagController> flags;
    std::shared_ptr<kiv::GlobalNotificationReceiver> notifications;
    std::shared_ptr<kiv::UILayer> uiLayer;
    std::shared_ptr<const ProjectSettings> settings;
    std::shared_ptr<UIAppBootMainViewModel> viewModel;
  };

  UIAppBoot() = default;
  UIAppBoot(const UIAppBoot& other) : Cloneable(other) {}

  /// The developer panel; hidden when the page's object wakes, and nothing shows it.
  std::weak_ptr<plat::GameObject> content;

  void Construct(Services services) { services_ = std::move(services); }
  /// Resolves the collaborators from the page scope (and its parents).
  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const Services& services() const noexcept { return services_; }

  void Awake() override;
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Starts the move to the next page without waiting.
  void StartMainUI() override;
  /// The page has nothing to draw.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // Developer panel handlers that do something headless.
  /// Shows the splash fully and moves on as StartMainUI does.
  void OnStart();
  /// Starts clearing the stored two-step URI, then the two-step secret.
  void OnDeleteAuth();

  /// The page event the move on fires now: "game_boot" once after an asset-download
  /// reboot (the flag is cleared by asking), else "next".
  [[nodiscard]] static std::string NextPageEvent();

  /// The preparation (steps 1 to 10 above) over `services`.
  static plat::Task<> PrepareAsync(Services services, plat::CancellationToken token);
  /// Step 7 alone.
  static plat::Task<> CleanSortFiltersAsync(plat::CancellationToken token);

 private:
  Services services_;
};

/// The app-boot page's scope: when its object wakes it takes the game's root scope (when
/// one is loaded) as its parent, registers the page's view and view model, and hands the
/// view its collaborators.
class UIAppBootLifeTimeScope final : public plat::Cloneable<UIAppBootLifeTimeScope, plat::di::LifetimeScope> {
 public:
  UIAppBootLifeTimeScope() = default;
  UIAppBootLifeTimeScope(const UIAppBootLifeTimeScope& other) : Cloneable(other) {}

 protected:
  void Awake() override;
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
