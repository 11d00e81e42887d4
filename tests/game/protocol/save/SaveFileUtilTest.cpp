// Deleting every local record: the ten steps in order (the other layers' steps recorded
// through their hooks), the files it removes and the three sort-filter files it leaves,
// the local user record written back as its default, and a failing step ending the wipe.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "game/protocol/save/SaveFileUtil.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu {
namespace {

using nlohmann::json;

// Runs the wipe of the local save data in a scratch folder filled beforehand, then checks what is
// left on disk. SetUp installs hooks for the steps of the other layers. Each hook appends its name
// to a shared log, and some check on the spot which files or preferences are already gone, so the
// order is tested from inside the run as well as by comparing the log at the end. The hooks are
// global and capture the fixture, so TearDown must reset them before the fixture goes away.
const std::vector<std::string> kWiped = {
    "LocalNotificationData", "SettingUISettingSaveFileData", "TackleListUISortFilterZavoListSaveFileData",
    "CraftUISortFilterItemCraftListSaveFileData", "CraftUISortFilterAvatarCraftListSaveFileData",
    "HomeUISortFilterLandListSaveFileData", "MarketUISortFilterMarketTackleListSaveFileData",
    "TackleListUISortFilterOtherListSaveFileData", "TackleListUISortFilterTackleBoxListSaveFileData",
    "TackleListUISortFilterTackleListSaveFileData", "CraftUISortFilterTokenCraftListSaveFileData",
    "WalletTransactionHistoryData", "IapPurchaseReceiptSaveData", "HomeNewsDataSaveFileData",
    "ShopShopPromotionSaveFileData", "AppReviewDataSaveFileData"};
// Each name has a near twin in kWiped that differs only before "UISortFilter":
// HomeUISortFilterItemCraftListSaveFileData stays, while
// CraftUISortFilterItemCraftListSaveFileData goes.
const std::vector<std::string> kKept = {"HomeUISortFilterTackleListSaveFileData",
                                        "HomeUISortFilterItemCraftListSaveFileData",
                                        "TackleRepairUISortFilterTackleListSaveFileData"};

/// A flag store that records its calls and removes the flag file on DeleteAsync.
class RecordingFlags final : public kiv::IFlagDataAdapter {
 public:
  explicit RecordingFlags(std::vector<std::string>& log) : log_(log) {}
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  bool CheckFlag(std::int64_t) override { return true; }
  plat::Task<> SetFlagAsync(std::int64_t, bool, plat::CancellationToken) override { co_return; }
  plat::Task<> ClearAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> DeleteAsync(plat::CancellationToken token) override {
    // Logged before the first await, so the entry marks the start of the step even if the delete
    // needs further engine turns.
    log_.push_back("flags.Delete");
    co_await kiv::SaveFileSaveLoader::Delete<kiv::SaveFileDataModelBase>("GameFlag", token);
  }
  void ForeachFlag(const FlagAction&) override {}
  std::int32_t GetAllFlagNum() override { return 0; }
  std::int32_t GetAllTrueFlagNum() override { return 0; }
  std::int32_t GetAllFalseFlagNum() override { return 0; }

 private:
  std::vector<std::string>& log_;
};

class SaveFileUtilTest : public test::SaveDataFixture {
 public:
  // Also called from inside a test to refill the folder for a second wipe, so it has to be
  // repeatable: it writes the files anew and replaces the hooks, but leaves clearing the log to
  // the caller.
  void SetUp() override {
    for (const auto& name : kWiped) kiv::SaveFileSaveLoader::WriteJsonText(name, R"({"version":1})", {});
    for (const auto& name : kKept)
      kiv::SaveFileSaveLoader::WriteJsonText(name, R"({"version":1,"SortDisplayOrder":"Kept"})", {});
    kiv::SaveFileSaveLoader::WriteJsonText("GameFlag", R"({"version":1})", {});
    // These values differ from the default record, so that a leftover shows: EPIC has to read
    // "Default" after the wipe.
    kiv::SaveFileSaveLoader::WriteJsonText(
        "LocalUserData", R"({"version":1,"UserId":"u-9","AccessToken":"tok","TowStepVerificationSecretKey":"k",)"
                         R"("TowStepVerificationOtpUri":"otpauth://x","MaxOwnedTackleRarity":"EPIC"})", {});
    // Marks the step that clears the preferences. The tests ask only whether the key exists, so
    // the 4 itself does not matter.
    plat::PlayerPrefs::SetInt("Launches", 4);
    flags->SetAdapter(std::make_shared<RecordingFlags>(log));

    // The application and wallet layers' steps, as they will do them.
    SaveDataHooks::DeleteWalletTransactionDataAsync = [this](plat::CancellationToken) -> plat::Task<> {
      log.push_back("wallet.DeleteTransactions");
      for (const auto& name : kWiped) EXPECT_FALSE(Exists(name)) << name << " is deleted first";
      co_return;
    };
    SaveDataHooks::ClearUserDataAsync = [this](plat::CancellationToken token) -> plat::Task<> {
      log.push_back("user.Clear");
      EXPECT_FALSE(Exists("GameFlag")) << "the flag file goes before the user data";
      // Once this file is gone, the read in the next clearing step falls back to the default
      // record.
      auto remove = std::make_shared<LocalUserDataSaveFileDeleteApi>();
      remove->FileName = "LocalUserData";
      co_await kiv::KivDataApi::ExecuteAsync(remove, token);
    };
    // Builds one clearing step per field. The returned lambda is a coroutine, whose captures live
    // in the closure and not in the coroutine frame, so the hook holding it must not be replaced
    // or reset while its task is still running.
    const auto clearField = [this](const char* what, std::string LocalUserData::*field) {
      return [this, what, field](plat::CancellationToken token) -> plat::Task<> {
        log.push_back(what);
        // Read, edit, write: the read puts the record into the model store, the edit changes that
        // record in place, and the write is handed only a file name. Without the read there would
        // be no record for the write to save.
        auto read = std::make_shared<LocalUserDataSaveFileReadApi>();
        read->FileName = "LocalUserData";
        read->DefaultData = SaveDateDefaultValue::DefaultLocalUserData();
        co_await kiv::KivDataApi::ExecuteAsync(read, token);
        read->GetResult().get()->*field = "";
        auto write = std::make_shared<LocalUserDataSaveFileWriteApi>();
        write->FileName = "LocalUserData";
        co_await kiv::KivDataApi::ExecuteAsync(write, token);
      };
    };
    SaveDataHooks::ClearTowStepVerificationOtpUriAsync =
        clearField("user.ClearOtpUri", &LocalUserData::TowStepVerificationOtpUri);
    SaveDataHooks::ClearTowStepVerificationSecretKeyAsync =
        clearField("user.ClearSecretKey", &LocalUserData::TowStepVerificationSecretKey);
    // A plain function, so it is finished when the call returns. It and ClearNetHeader bracket the
    // clearing of the preferences: the key is still there in this one and gone in the next.
    SaveDataHooks::DeleteLocalWalletData = [this] {
      log.push_back("wallet.DeleteSecureStorage");
      EXPECT_TRUE(plat::PlayerPrefs::HasKey("Launches")) << "the preferences go later";
    };
    SaveDataHooks::ClearNetHeader = [this] {
      log.push_back("net.ClearHeaders");
      EXPECT_FALSE(plat::PlayerPrefs::HasKey("Launches")) << "the preferences went before the headers";
    };
    SaveDataHooks::RebootGame = [this] { log.push_back("boot.Reboot"); };
  }
  void TearDown() override {
    SaveDataHooks::ResetAll();
    kiv::AddressableController::Clear();
    kiv::AddressableController::Reset();
    // Comes last, because it disposes the model store and the API executor.
    SaveDataFixture::TearDown();
  }

  void Wipe(bool isReboot) {
    auto run = SaveFileUtil::AllSaveFileDeleteAsync(isReboot, {});
    engine.RunUntilComplete(run);
  }

  // Declared before flags, whose adapter keeps a reference to it; members are destroyed in reverse
  // order, so the log outlives the adapter.
  std::vector<std::string> log;
  plat::AssetStore assets{plat::AssetStoreSettings{scratch.path() / "root", scratch.path() / "cache",
                                                   std::make_shared<plat::MemoryContentServer>()}};
  std::shared_ptr<kiv::FlagController> flags = std::make_shared<kiv::FlagController>();
  // Makes the flag service known to the static wipe call, which takes no such argument; after
  // Dispose the wipe runs without one. It needs flags to be constructed first.
  SaveFileUtil util{flags};
};

TEST_F(SaveFileUtilTest, WipeRunsItsStepsInOrderAndLeavesTheAlternativeSortFilters) {
  for (const bool isReboot : {false, true}) {
    SCOPED_TRACE(isReboot ? "with reboot" : "without reboot");
    log.clear();
    // The first pass has emptied the folder, so the second one needs the files, the preference and
    // the hooks again.
    if (isReboot) SetUp();
    Wipe(isReboot);

    std::vector<std::string> expected = {"wallet.DeleteTransactions", "flags.Delete", "user.Clear", "user.ClearOtpUri",
                                         "user.ClearSecretKey", "wallet.DeleteSecureStorage", "net.ClearHeaders"};
    // The reboot comes after everything else: seven entries without it, eight with it.
    if (isReboot) expected.push_back("boot.Reboot");
    EXPECT_EQ(log, expected);

    for (const auto& name : kWiped) EXPECT_FALSE(Exists(name)) << name;
    EXPECT_FALSE(Exists("GameFlag"));
    for (const auto& name : kKept) {
      ASSERT_TRUE(Exists(name)) << name;
      EXPECT_EQ(DecryptWithOpenssl(name)["SortDisplayOrder"], "Kept");
    }
    // The local user record is the default one again, written back by the clearing steps.
    const json user = DecryptWithOpenssl("LocalUserData");
    EXPECT_EQ(user["UserId"], "");
    EXPECT_EQ(user["AccessToken"], "");
    // The two clearing steps edit only the verification fields, so EPIC turning into "Default"
    // shows that the old file was not their source.
    EXPECT_EQ(user["MaxOwnedTackleRarity"], "Default");
    EXPECT_FALSE(std::filesystem::exists(plat::PlayerPrefs::FilePath()));
  }
}

// Lets the fourth logged step fail and checks both sides of it, then wipes again with no hooks and
// no flag service.
TEST_F(SaveFileUtilTest, FailingStepEndsTheWipeAndKeepsWhatWasDone) {
  SaveDataHooks::ClearTowStepVerificationOtpUriAsync = [this](plat::CancellationToken) -> plat::Task<> {
    log.push_back("user.ClearOtpUri");
    throw std::runtime_error("secure storage is locked");
    // Never reached, but it makes the lambda a coroutine, so the exception is stored in the task
    // instead of leaving the call itself.
    co_return;
  };
  auto run = SaveFileUtil::AllSaveFileDeleteAsync(true, {});
  // Waits for completion only, so that the stored exception surfaces in Result below, where it is
  // expected.
  engine.RunUntil([&] { return run.IsCompleted(); }, 100);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_THROW(run.Result(), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"wallet.DeleteTransactions", "flags.Delete", "user.Clear",
                                           "user.ClearOtpUri"}));
  EXPECT_FALSE(Exists("SettingUISettingSaveFileData")) << "done steps stay done";
  EXPECT_TRUE(plat::PlayerPrefs::HasKey("Launches")) << "later steps did not run";

  // Without the other layers' hooks and without a flag service, the wipe does its own part.
  SaveDataHooks::ResetAll();
  // From here on, the static wipe finds no flag service.
  util.Dispose();
  // The failed wipe had already deleted these files and the flag file, so both are written again;
  // otherwise the checks below would prove nothing about the second wipe.
  for (const auto& name : kWiped) kiv::SaveFileSaveLoader::WriteJsonText(name, R"({"version":1})", {});
  kiv::SaveFileSaveLoader::WriteJsonText("GameFlag", R"({"version":1})", {});
  auto bare = SaveFileUtil::AllSaveFileDeleteAsync(true, {});
  engine.RunUntilComplete(bare);
  for (const auto& name : kWiped) EXPECT_FALSE(Exists(name)) << name;
  EXPECT_TRUE(Exists("GameFlag")) << "no flag service: the flag file is not touched";
  EXPECT_FALSE(plat::PlayerPrefs::HasKey("Launches"));
}

}  // namespace
}  // namespace nerolu
