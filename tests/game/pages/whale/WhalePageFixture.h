#pragma once
// The whale pages' fixture: the game's own page settings, templates and state settings of
// "WhaleHistory" and "WhaleReward" with the page footer, a plain first page "Start", and a
// game-play scope under a root container of the whale service, against the local game
// server. The whale panels' backgrounds and the token icons are small pictures under the
// local asset folder, and the text colours come from a style table. Its set-up is compiled
// once (WhalePageFixture.cpp).

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "framework/page/facade/KivPage.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"

namespace plat {
class LocalizationSystem;
}
namespace kiv {
class KivUI;
class UILoadingProvider;
}  // namespace kiv

namespace nerolu {
class AssetLoader;
class AssetUtil;
class GamePlayLifeTimeScope;
struct ProjectSettings;
class ProjectUtil;
class Style;
class StyleSettingsRepository;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class WhaleInfoService;
}  // namespace nerolu

namespace nerolu::test {

class WhalePageFixture : public kiv::test::PageFixture {
 protected:
  WhalePageFixture();
  ~WhalePageFixture() override;
  void SetUp() override;
  void TearDown() override;

  /// Builds the scopes and opens "Start", online or offline.
  void OpenStart(bool online);
  /// Changes to `page` by its name and waits until it is shown.
  void ChangeToPage(const std::string& page);
  /// The page shown now, once no change runs.
  [[nodiscard]] std::string SettledPage();
  /// How many requests of the root field `field` the server has answered.
  [[nodiscard]] std::size_t Calls(const std::string& field) { return peer.Count(field); }

  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings;
  std::shared_ptr<WhaleInfoService> whales;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> loadingFacade;
  std::shared_ptr<UIPageHeaderViewModel> header;
  std::shared_ptr<UIPageFooterViewModel> footer;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assetUtil;
  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  std::unique_ptr<ProjectUtil> project;
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;

 private:
  bool wasOnline_ = true;
};

}  // namespace nerolu::test
