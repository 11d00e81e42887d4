#pragma once
// The settings pages' fixture: the game's own page settings and templates of
// "SettingOther" and "Legal" with the page footer and header, a plain first page "Start",
// the project's mail and label tables (English), the build's version data and the local
// user record in the data store, and a game-play scope under a root container of the
// shared view models, the data store and a started mail app controller, against the local
// game server. The credits dialog is the project's, on the header layer. Its set-up is compiled once (SettingsPageFixture.cpp).

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"

namespace plat {
class LocalizationSystem;
}
namespace plat::di {
class LifetimeScope;
}
namespace kiv {
class KivLocalize;
class KivUI;
class LocalizeController;
class UIDialogProvider;
class MailAppController;
class UILoadingProvider;
}  // namespace kiv

namespace nerolu {
class EnvUtil;
class GamePlayLifeTimeScope;
class LocalUserDataRepository;
class LocalUserDataUtil;
class UICreditsDialogViewModel;
class UIUtil;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
}  // namespace nerolu

namespace nerolu::test {

class SettingsPageFixture : public kiv::test::PageFixture {
 protected:
  SettingsPageFixture();
  ~SettingsPageFixture() override;
  void SetUp() override;
  void TearDown() override;

  /// Builds the scopes and opens "Start", online or offline.
  void OpenStart(bool online);
  /// Changes to `page` by its name and waits until it is shown and no load runs.
  void ChangeToPage(const std::string& page);
  /// Runs frames until no load is under way (the server answers on its own thread).
  void Settle();
  /// The page shown now, once no change runs.
  [[nodiscard]] std::string SettledPage();
  /// Presses the button at `path` below the current page's view; false when there is none.
  bool Press(const std::string& path);
  /// How many requests of the root field `field` the server has answered.
  [[nodiscard]] std::size_t Calls(const std::string& field) { return peer.Count(field); }
  /// The addresses handed to the system (browser or mail app) since there were `from`.
  [[nodiscard]] static std::vector<std::string> OpenedSince(std::size_t from);
  /// Whether the page header shows its player icon (false without a header).
  [[nodiscard]] static bool HeaderShowsPlayerIcon();
  /// True while the credits dialog is open.
  [[nodiscard]] bool IsCreditsShown() const;
  /// The text the open credits dialog shows ("<none>" without one).
  [[nodiscard]] std::string CreditsShown() const;
  /// Stores `version` as the downloaded asset version ("" for none).
  void SetStoredAssetVersion(const std::string& version);

  UiPeerStack peer;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::shared_ptr<kiv::UIDialogProvider> dialogs;
  std::unique_ptr<kiv::KivUI> loadingFacade;
  std::unique_ptr<UIUtil> uiUtil;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<kiv::LocalizeController> localizeController;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
  std::shared_ptr<kiv::MailAppController> mailer;
  std::unique_ptr<EnvUtil> env;
  std::shared_ptr<LocalUserDataRepository> userRecord;
  std::unique_ptr<LocalUserDataUtil> userFacade;
  std::shared_ptr<UIPageHeaderViewModel> header;
  std::shared_ptr<UIPageFooterViewModel> footer;
  std::shared_ptr<UICreditsDialogViewModel> credits;
  /// The root scope: the shared view models, the data store and the mail app controller;
  /// the dialogs are injected from it.
  std::shared_ptr<plat::di::LifetimeScope> rootScope;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;

 private:
  bool wasOnline_ = true;
};

}  // namespace nerolu::test
