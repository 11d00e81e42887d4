#pragma once
// UIGameBoot: the page the app-boot page opens ("game_boot") on the first boot after an
// asset download. It loads the page-common information (so that balances, the player and
// the support id are cached), asks the server whether a fishing game is still running, and
// moves on: "in_game" in its Restart mode with the cloud fade's count-down off, or "home".
// Leaving it builds and starts the game-play scope.

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "framework/page/parameter/IPageParameter.h"
#include "framework/ui/main/UIMainBase.h"
#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"

namespace nerolu {

class PageCommonInfoService;
class ProjectService;
class UICloudFadeViewModel;

class UIGameBootMainViewModel : public kiv::UIMainViewModelBase {
 public:
  /// The online view model, or the offline test one when the application is offline.
  [[nodiscard]] static std::shared_ptr<UIGameBootMainViewModel> Create(plat::di::IObjectResolver& resolver);

  explicit UIGameBootMainViewModel(std::shared_ptr<PageCommonInfoService> pageCommonInfoService = nullptr)
      : pageCommonInfoService_(std::move(pageCommonInfoService)) {}

  /// Reads the page-common information, not forced.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Whether the server reports an unfinished game of the player.
  virtual plat::Task<bool> CheckPlayInGame(plat::CancellationToken token);

 private:
  std::shared_ptr<PageCommonInfoService> pageCommonInfoService_;
};

/// Offline: nothing is loaded and no game is running.
class UIGameBootTestMainViewModel final : public UIGameBootMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
  plat::Task<bool> CheckPlayInGame(plat::CancellationToken) override { co_return false; }
};

class UIGameBoot final : public plat::Cloneable<UIGameBoot, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view EventInGame = "in_game";
  static constexpr std::string_view EventHome = "home";

  struct Services {
    std::shared_ptr<UIGameBootMainViewModel> viewModel;
    std::shared_ptr<UICloudFadeViewModel> cloudFadeViewModel;
    std::shared_ptr<ProjectService> projectService;
  };
  /// Where the page goes next.
  struct NextPage {
    std::string event;
    std::shared_ptr<kiv::IPageParameter> parameter;
  };

  UIGameBoot() = default;
  UIGameBoot(const UIGameBoot& other) : Cloneable(other) {}

  void Construct(Services services) { services_ = std::move(services); }
  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const Services& services() const noexcept { return services_; }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Starts the choice of the next page with the current page's token, without waiting.
  void StartMainUI() override;
  /// Builds and starts the game-play scope (once per run).
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// Asks for a running game and decides the next page; a running game also switches the
  /// cloud fade's count-down off.
  static plat::Task<NextPage> ChooseNextPageAsync(Services services, plat::CancellationToken token);

 private:
  static plat::Task<> ChangeNextPageAsync(Services services, plat::CancellationToken token);

  Services services_;
};

/// The game-boot page's scope: under the game's root scope when one is loaded; registers
/// the page's view and view model and hands the view its collaborators.
class UIGameBootLifeTimeScope final : public plat::Cloneable<UIGameBootLifeTimeScope, plat::di::LifetimeScope> {
 public:
  UIGameBootLifeTimeScope() = default;
  UIGameBootLifeTimeScope(const UIGameBootLifeTimeScope& other) : Cloneable(other) {}

 protected:
  void Awake() override;
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
