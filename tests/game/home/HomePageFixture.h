#pragma once
// The home page's fixture, shared by the page's test files: pages "Home" (first, or after
// "Title"), "InGame", "InGameResult" and the plain pages the home page's buttons lead to,
// with a game-play scope under a root container of the domain services the page uses,
// against the local game server. Its set-up is compiled once (HomePageFixture.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/IFlagDataAdapter.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/page/facade/KivPage.h"
#include "game/home/page/UIHome.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace plat {
class LocalizationSystem;
}

namespace nerolu {
class FishingDeckViewModel;
class GameInfoService;
class GamePlayLifeTimeScope;
struct ProjectSettings;
class UICloudFadeViewModel;
class UINewsDialogViewModel;
class UIWhaleCapturedCutSceneViewModel;
class VersionInfoUtil;
}  // namespace nerolu

namespace nerolu::test {

using HomePageFlags = test_support::MemoryFlagAdapter;

/// Pages "Home" (first, from the game's own page settings, view and state settings) and
/// "InGame" (a plain page), with a game-play scope under a root container of the domain
/// services the home page uses.
class HomePageTest : public kiv::test::PageFixture {
 protected:
  HomePageTest();
  ~HomePageTest() override;

  void SetUp() override;
  void TearDown() override;
  /// Builds the scopes and opens "Home", online or offline, first or coming from "Title".
  void OpenHome(bool online, bool fromTitle = false);
  /// The player's first land with its first tackle on cell 1.
  void PlaceOneCell();
  /// Called by OpenHome before the root container is built: more services for a test's page.
  virtual void RegisterMoreServices(plat::di::ContainerBuilder&) {}

  /// Before SetUp: true loads the page as shipped with its list frame, its lists and the
  /// page footer; false (the page tests' rig) leaves the three out.
  bool shippedListsAndFooter = false;

  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings;
  std::shared_ptr<GameInfoService> gameService;
  std::shared_ptr<FishingDeckViewModel> deck;
  std::shared_ptr<UICloudFadeViewModel> cloudFade;
  std::shared_ptr<UINewsDialogViewModel> newsDialog;
  /// What the whale-captured cut scene shows (the root scope's in the client).
  std::shared_ptr<UIWhaleCapturedCutSceneViewModel> whaleCaptured;
  std::unique_ptr<plat::LocalizationSystem> localization;  // the texts the page reads (no tables: their keys)
  std::unique_ptr<VersionInfoUtil> versionInfo;  // the server features the page reads
  std::shared_ptr<HomePageFlags> flagAdapter = std::make_shared<HomePageFlags>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flags{flagController};
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
  std::shared_ptr<UIHome> home;
  kiv::Handle outGameEnds;
  int outGameEndCount = 0;

 private:
  bool wasOnline_ = true;
};

}  // namespace nerolu::test
