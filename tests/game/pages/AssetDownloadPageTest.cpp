// The asset-download page over a remote catalogue served from memory a few bytes a frame:
// the percentage shown each frame (whole, rising, never above 100) with the gauge, the
// finishing steps (version and remote-master flag stored, the after-download boot marked,
// the overlay closed, then the reboot), a failed download ("E0001", nothing stored), and a
// failed save (the overlay closes, no reboot).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/pages/IValueRateGauge.h"
#include "game/pages/boot/UIAssetDownload.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

// The trailing slash matters, because paths are appended to this domain without a separator.
constexpr const char* kDomain = "https://cdn.test/";
constexpr const char* kVersion = "1.0.0.1";

std::string ContentUrl(const std::string& file) { return std::string(kDomain) + "asset/Android/" + kVersion + "/" + file; }

/// The page's gauge: keeps the last rate and whether each was eased.
class RecordingGauge final : public IValueRateGauge {
 public:
  // A rate outside 0 to 1 is stored as the nearest bound, so 1.2 reads back as 1.0. Each call adds
  // one entry to `eased`, even when the rate is unchanged.
  void SetCurrentValueRate(float rate, bool isAnimate) override {
    rate_ = std::clamp(rate, 0.0F, 1.0F);
    eased.push_back(isAnimate);
  }
  [[nodiscard]] float CurrentValueRate() const noexcept { return rate_; }
  std::vector<bool> eased;

 private:
  float rate_ = 0;
};

class AssetDownloadPageTest : public ::testing::Test {
 public:
  // The remote files, their catalogue and the text table must be in place before SetUp loads the
  // catalogue and builds the page. The three files total 353 bytes.
  AssetDownloadPageTest() {
    const std::vector<std::pair<std::string, std::size_t>> files{
        {"Assets/Remote/MasterData/GameMasterData.json", 120}, {"Assets/Remote/Tackle.png", 200}, {"Assets/Remote/Banner.png", 33}};
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [address, size] : files) {
      // The folders of the address are dropped here, so two addresses with the same file name
      // would share one URL and the later body would replace the earlier.
      const std::string name = std::filesystem::path(address).filename().string();
      server->Put(ContentUrl(name), std::string(size, 'x'));
      // The listed size comes from the same number as the served body's length, so the catalogue's
      // total agrees with the bytes that arrive.
      entries.push_back({{"address", address}, {"url", ContentUrl(name)}, {"size", size}, {"hash", "h"}, {"labels", nlohmann::json::array()}});
    }
    server->Put(kiv::AddressableController::CatalogAddress(kDomain, kVersion),
                nlohmann::json{{"locatorId", std::string("Remote ") + kVersion}, {"entries", entries}}.dump());
    const auto table = folder.path() / "root" / "Localization" / "AssetDownloadString.json";
    std::filesystem::create_directories(table.parent_path());
    // The stream is a temporary, so the table is flushed and closed at the end of this statement,
    // before a test can read it.
    std::ofstream(table) << R"({"name":"AssetDownloadString","entries":{"Downloading":{"en-US":"Downloading {0}%"}}})";
    // The after-download mark is reached through static calls and outlives a fixture. Without this
    // reset, a mark left by an earlier test could break the checks that expect it unset.
    kiv::KivBootController::ResetForTest();
  }
  // The body runs while the engine and store members are still alive, which the unload and the two
  // frames after it rely on. The error subscription is removed before the dispatcher is disposed.
  ~AssetDownloadPageTest() override {
    kiv::AddressableController::UnloadAll();
    engine.StepFrames(2);
    kiv::AddressableController::Clear();
    kiv::AddressableController::Reset();
    kiv::KivBootController::ResetForTest();
    kiv::KivEvent::UnSubscribe(errors_);
    events->Dispose();
  }

  void SetUp() override {
    // The catalogue is loaded before a test body sets its bytes per frame, so that limit slows the
    // content files and not this step. A failure here ends SetUp and the test body is not run.
    auto catalogue = kiv::AddressableController::LoadContentCatalogAsync(kDomain, kVersion, {});
    ASSERT_EQ(engine.RunUntilComplete(catalogue).Status(), plat::AsyncOperationStatus::Succeeded);
    object = plat::GameObject::Create("UIAssetDownload");
    page = object->AddComponent<UIAssetDownload>();
    page->downloadProgressGauge = gauge;
    text->table = plat::TableReference::ByName("AssetDownloadString");
    text->key = "Downloading";
    text->OnUpdateString = [this](const std::string& t) { shown.push_back(t); };
    page->loadingLocalizeStringEvent = text;
    // These callbacks stand in for the page's finishing work and log their calls to `steps`, so
    // one vector comparison checks both which steps ran and their order.
    page->Construct(viewModel, UIAssetDownload::Finishing{
                                   [this](std::string version, plat::CancellationToken) {
                                     steps.push_back("version " + version);
                                     // The step is logged before the throw, so a failed save still
                                     // shows its version entry. The exception leaves the call
                                     // itself rather than arriving through a returned task.
                                     if (failSave) throw std::runtime_error("disk full");
                                     return plat::Task<>::CompletedTask();
                                   },
                                   [this](bool loaded, plat::CancellationToken) {
                                     steps.push_back(std::string("remote master ") + (loaded ? "true" : "false"));
                                     return plat::Task<>::CompletedTask();
                                   },
                                   [this] { steps.emplace_back("open loading"); },
                                   [this] { steps.emplace_back("close loading"); },
                                   [this] {
                                     // The mark is read at the moment of the reboot call, so
                                     // "marked" proves it was set beforehand and not afterwards.
                                     steps.push_back(std::string("reboot after download ") +
                                                     (kiv::KivBootController::IsAssetDownloadAfterBootCheckOnly() ? "marked" : "unmarked"));
                                   }});
    errors_ = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(object),
        [this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::KivFrameworkEvent::ErrorOccurred)
            errorCodes.push_back(ep.S(kiv::KivFrameworkEventParameterId::ErrorCode));
        },
        kiv::KivFrameworkEvent::EventAtt);
  }

  /// Steps frames until the page stops following the download (or a limit).
  void RunDownload() {
    // An ASSERT in this helper returns from the helper alone, and the calling test carries on to
    // its own checks.
    page->StartMainUI();
    engine.StepFrame();
    ASSERT_TRUE(page->IsFollowing());
    // Reaching 400 frames ends the loop without a failure of its own; the caller's expectations
    // have to notice an unfinished download.
    for (int frame = 0; frame < 400 && page->IsFollowing(); ++frame) {
      engine.StepFrame();
      rates.push_back(gauge->CurrentValueRate());
    }
    // The finishing steps may still be pending when following stops, so a few more frames are run
    // before the caller inspects them.
    engine.StepFrames(3);
  }

  // Declaration order is construction order: the store needs the folder and server, and the
  // localization needs the store. Destruction runs in reverse, so the engine goes last.
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::MemoryContentServer> server = std::make_shared<plat::MemoryContentServer>();
  plat::AssetStore store{plat::AssetStoreSettings{folder.path() / "root", folder.path() / "cache", server}};
  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<UIAssetDownloadMainViewModel> viewModel = std::make_shared<UIAssetDownloadMainViewModel>();
  std::shared_ptr<RecordingGauge> gauge = std::make_shared<RecordingGauge>();
  std::shared_ptr<plat::LocalizeStringEvent> text = std::make_shared<plat::LocalizeStringEvent>();
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIAssetDownload> page;
  std::vector<std::string> shown;
  std::vector<float> rates;
  std::vector<std::string> steps;
  std::vector<std::string> errorCodes;
  // The version callback reads this when it runs, so a test can set it after SetUp, provided it
  // does so before RunDownload.
  bool failSave = false;
  // Stays Invalid if SetUp stops before subscribing, and the destructor then passes that value on.
  kiv::Handle errors_ = kiv::Handle::Invalid;
};

TEST_F(AssetDownloadPageTest, ThePercentageRisesFrameByFrameToAHundredThenTheGameReboots) {
  // At 16 bytes a frame the 200-byte file alone needs 13 frames, which leaves room for the more
  // than ten texts expected below.
  server->set_bytesPerFrame(16);
  RunDownload();
  ASSERT_GT(shown.size(), 10U) << "progress over many frames";
  EXPECT_EQ(shown.front(), "Downloading 0%");
  EXPECT_EQ(shown.back(), "Downloading 100%");
  // Starting below zero lets the first "0%" pass the comparison. Equal neighbours pass too, since
  // a frame may not move the whole percentage.
  int last = -1;
  for (const auto& s : shown) {
    // stoi stops at the first character that is not a digit, so "42.5%" would parse as 42.
    // Rebuilding the text as "42%" and comparing it then exposes the fraction.
    const int percent = std::stoi(s.substr(std::string("Downloading ").size()));
    EXPECT_GE(percent, last) << s;
    EXPECT_LE(percent, 100) << s;
    EXPECT_EQ(s, "Downloading " + std::to_string(percent) + "%") << "a whole number";
    last = percent;
  }
  EXPECT_FLOAT_EQ(gauge->CurrentValueRate(), 1.0F) << "set at once while downloading";
  EXPECT_EQ(std::count(gauge->eased.begin(), gauge->eased.end(), true), 0) << "never eased while downloading";
  // The view model counts from 0 to 100, while the gauge above runs from 0 to 1.
  EXPECT_FLOAT_EQ(viewModel->DownloadProgressValue, 100.0F);
  EXPECT_EQ(steps, (std::vector<std::string>{"open loading", std::string("version ") + kVersion, "remote master true",
                                             "close loading", "reboot after download marked"}));
  EXPECT_TRUE(errorCodes.empty());
}

TEST_F(AssetDownloadPageTest, AFailedDownloadReportsE0001AndStoresNothing) {
  server->set_bytesPerFrame(16);
  // The address must match the catalogue entry's URL exactly, hence the shared helper.
  server->FailWith(ContentUrl("Tackle.png"), "503 Service Unavailable");
  RunDownload();
  EXPECT_EQ(errorCodes, std::vector<std::string>{"E0001"});
  EXPECT_FALSE(page->IsDownloadComplete());
  EXPECT_TRUE(steps.empty()) << "no save, no reboot";
  EXPECT_FALSE(kiv::KivBootController::IsAssetDownloadAfterBootCheckOnly());
  // Calling back() on an empty vector is undefined, so this check has to be fatal.
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back(), "Downloading 100%") << "the last progress stays";
}

TEST_F(AssetDownloadPageTest, AFailedSaveClosesTheOverlayAndDoesNotReboot) {
  failSave = true;
  RunDownload();
  // The remote-master step is missing because the version save before it threw, yet the overlay is
  // still closed.
  EXPECT_EQ(steps, (std::vector<std::string>{"open loading", std::string("version ") + kVersion, "close loading"}));
  EXPECT_FALSE(kiv::KivBootController::IsAssetDownloadAfterBootCheckOnly());
}

TEST(LocalizeStringEventTest, ArgumentsReplaceTheirPlaceholdersOnly) {
  struct Case {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* expect;
  } cases[] = {
      {"Downloading {0}%", {"42"}, "Downloading 42%"},
      {"{1} of {0}", {"3", "1"}, "1 of 3"},
      {"{0}{0}", {"a"}, "aa"},
      {"missing {1} and {x} and {}", {"a"}, "missing {1} and {x} and {}"},
      {"unclosed {0", {"a"}, "unclosed {0"},
  };
  // Placeholders are matched by index, not position, and may repeat. An index past the arguments,
  // a name, an empty pair of braces or an unclosed brace is left in the text as written.
  for (const auto& c : cases) EXPECT_EQ(plat::LocalizeStringEvent::Format(c.pattern, c.arguments), c.expect) << c.pattern;
}

}  // namespace
}  // namespace nerolu::test
