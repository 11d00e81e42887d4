// The local user's files: the user record's APIs, its tackle-rarity property and its secrets kept
// out of logs; the wallet's transaction history (APIs, stored JSON, dates) and the wallet
// record's hooks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/api/KivDataApi.h"
#include "framework/data/log/SecretRedactor.h"
#include "game/protocol/save/LocalUserWalletData.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "platform/engine/Application.h"
#include "tests/game/protocol/save/SaveDataTest.h"

namespace nerolu {
namespace {

using nlohmann::json;
using test::CheckSaveFiles;
using test::SaveDataTest;
using test::SaveFileApisOf;

// Drives the local user's records through their save APIs and compares what ends up on disk, in
// memory and in the log. A test puts a record into KivDataModel, or changes the one a read handed
// out, and then runs the write API; DecryptWithOpenssl shows the stored JSON without relying on
// the read API. The user record's APIs start with an empty FileName, so the caller sets it before
// running them. The wallet record works through the static SaveDataHooks instead, and the date
// test has its own fixture that pins the process's time zone.
TEST_F(SaveDataTest, LocalUserDataApisTakeTheNameAndDefaultFromTheCaller) {
  auto read = std::make_shared<LocalUserDataSaveFileReadApi>();
  EXPECT_EQ(read->FileName, "");
  EXPECT_EQ(read->RequiredVersion, 1);
  EXPECT_EQ(read->DefaultData, nullptr);
  read->FileName = "LocalUserData";
  // With no file stored yet, the read's result is this record, which is why the text below is
  // "Default".
  read->DefaultData = SaveDateDefaultValue::DefaultLocalUserData();
  Run(read);
  auto user = read->GetResult();
  EXPECT_EQ(user->MaxOwnedTackleRarity, "Default");
  EXPECT_EQ(user->MaxOwnedTackleRarityValue(), ETackleRarity::COMMON) << "\"Default\" is no member name";
  EXPECT_FALSE(user->SendToServerTransactionHashList.has_value());

  // The record is changed in place through the pointer from GetResult and is not set again before
  // the write. The stored JSON shows these changes, so the write picks up the same object.
  user->UserId = "u-1";
  user->SendToServerTransactionHashList = std::vector<std::string>{"0xaa", "0xbb"};
  user->SetMaxOwnedTackleRarityValue(ETackleRarity::RARE);
  auto write = std::make_shared<LocalUserDataSaveFileWriteApi>();
  write->FileName = "LocalUserData";
  Run(write);
  const json stored = DecryptWithOpenssl("LocalUserData");
  // The whole object is compared, so a member added, lost or renamed fails here. The rarity is
  // stored by name, and the optional hash list appears because it now has a value.
  EXPECT_EQ(stored, (json{{"version", 1},
                          {"UserId", "u-1"},
                          {"AccessToken", ""},
                          {"IsEnableBiometric", false},
                          {"PassCode", ""},
                          {"TowStepVerificationSecretKey", ""},
                          {"TowStepVerificationOtpUri", ""},
                          {"SendToServerTransactionHashList", {"0xaa", "0xbb"}},
                          {"IsStartGame", false},
                          {"IsLoadedRemoteMaster", false},
                          {"MaxOwnedTackleRarity", "RARE"},
                          {"DownloadAssetVersion", ""}}));

  // Drops the record held in memory, so that the values checked next can only have come from the
  // file.
  kiv::KivDataModel::Clear<LocalUserData>();
  auto again = std::make_shared<LocalUserDataSaveFileReadApi>();
  again->FileName = "LocalUserData";
  Run(again);
  EXPECT_EQ(again->GetResult()->MaxOwnedTackleRarityValue(), ETackleRarity::RARE);
  EXPECT_EQ(again->GetResult()->SendToServerTransactionHashList, (std::vector<std::string>{"0xaa", "0xbb"}));
}

// The text must match a member name exactly, including case: "RARE" gives RARE, but "rare" falls
// back to COMMON. A digit such as "2" is not taken as a member's number, and "DEFAULT" is a member
// while "Default" is not.
TEST_F(SaveDataTest, MaxOwnedTackleRarityReadsMemberNamesOnlyAndWritesTheName) {
  LocalUserData user;
  for (const auto& [text, expect] : std::vector<std::pair<std::string, ETackleRarity>>{
           {"Default", ETackleRarity::COMMON}, {"", ETackleRarity::COMMON}, {"rare", ETackleRarity::COMMON},
           {"2", ETackleRarity::COMMON}, {"RARE", ETackleRarity::RARE}, {"DEFAULT", ETackleRarity::DEFAULT},
           {"LEGENDARY", ETackleRarity::LEGENDARY}}) {
    user.MaxOwnedTackleRarity = text;
    EXPECT_EQ(user.MaxOwnedTackleRarityValue(), expect) << text;
  }
  // The setter stores the text EnumText gives, so NUM and DEFAULT also come back as themselves and
  // not as the COMMON fallback.
  for (const auto value : {ETackleRarity::EPIC, ETackleRarity::NUM, ETackleRarity::DEFAULT}) {
    user.SetMaxOwnedTackleRarityValue(value);
    EXPECT_EQ(user.MaxOwnedTackleRarity, EnumText(value));
    EXPECT_EQ(user.MaxOwnedTackleRarityValue(), value);
  }
}

TEST_F(SaveDataTest, LocalUserSecretsNeverReachTheLog) {
  std::vector<std::string> logged;
  // The lambda appends to the local list by reference, so the listener has to be removed before
  // this test returns.
  const int listener = plat::Application::AddLogMessageListener(
      [&](const plat::LogMessage& m) { logged.push_back(m.condition + "\n" + m.stackTrace); });
  auto user = SaveDateDefaultValue::DefaultLocalUserData();
  user->UserId = "player-7";
  user->AccessToken = "eyJaccess.token.value";
  user->PassCode = "482910";
  user->TowStepVerificationSecretKey = "JBFHX9CSUMMI2IFV";
  user->TowStepVerificationOtpUri = "otpauth://totp/Nerolu:player-7?secret=JBFHX9CSUMMI2IFV";
  user->DownloadAssetVersion = "1.2.0.0";
  // Holds the texts that must not appear in a log. The user id and the asset version are left out
  // because they have to stay readable.
  const std::vector<std::string> secrets = {user->AccessToken, user->PassCode, user->TowStepVerificationSecretKey,
                                            user->TowStepVerificationOtpUri};

  // Its own text form and the data layer's log form (values on, as in a developer build).
  kiv::SecretRedactor::SetLogValues(true);
  const json redacted = kiv::SecretRedactor::ForLog(nlohmann::ordered_json::parse(user->SerializeJson(false)));
  // The switch is static state; it goes back off here, so the write, read and delete further down
  // run with values off.
  kiv::SecretRedactor::SetLogValues(false);
  for (const std::string& text : {user->ToString(), redacted.dump()}) {
    for (const auto& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_NE(text.find("player-7"), std::string::npos) << "what is no secret stays readable";
    EXPECT_NE(text.find("1.2.0.0"), std::string::npos);
  }
  // A secret's member is still present in the text form, with the mask as its value.
  EXPECT_EQ(json::parse(user->ToString())["AccessToken"], kiv::SecretRedactor::Mask);

  // Written, read, rejected by a failing write and deleted: nothing of it is logged.
  kiv::KivDataModel::Set<LocalUserData>(user);
  auto write = std::make_shared<LocalUserDataSaveFileWriteApi>();
  write->FileName = "LocalUserData";
  Run(write);
  auto read = std::make_shared<LocalUserDataSaveFileReadApi>();
  read->FileName = "LocalUserData";
  Run(read);
  // Redaction touches only the text forms: the stored record still gives back the real value.
  EXPECT_EQ(read->GetResult()->PassCode, "482910");
  plat::CancellationTokenSource cancelled;
  // Cancelled before the write is started, so the call below receives a token that is already
  // cancelled.
  cancelled.Cancel();
  auto failing = kiv::KivDataApi::ExecuteAsync(write, cancelled.Token());
  // Waits only until the task has ended and does not ask for its result, since what matters here
  // is what was logged on the way.
  engine.RunUntil([&] { return failing.IsCompleted(); }, 10);
  auto remove = std::make_shared<LocalUserDataSaveFileDeleteApi>();
  remove->FileName = "LocalUserData";
  Run(remove);
  // Runs two more frames while the listener is still attached, so that a message logged a little
  // later is caught too.
  engine.StepFrames(2);
  plat::Application::RemoveLogMessageListener(listener);
  for (const auto& line : logged)
    for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SaveDataTest, TheTransactionHistoryFileHasItsNameVersionAndDefaultRecord) {
  // Written as json::array() because an empty pair of braces would not produce a JSON array.
  const json noList = json::array();
  CheckSaveFiles(*this, {
      {"WalletTransactionHistoryData", "WalletTransactionHistoryData", 1, {{"TransactionDataList", noList}},
       SaveFileApisOf<WalletTransactionHistoryData, WalletTransactionHistoryDataReadApi,
                      WalletTransactionHistoryDataWriteApi, WalletTransactionHistoryDataDeleteApi>()},
  });
}

// Enumerations are stored as numbers, so renumbering a member would change the meaning of existing
// files. Amounts are text, which keeps "12.500" with its trailing zeros.
TEST_F(SaveDataTest, TransactionHistoryIsStoredWithTheFieldNamesAndEnumerationNumbers) {
  auto history = std::make_shared<WalletTransactionHistoryData>();
  LocalUserWalletTransactionData tx;
  tx.contractKind = saved::EContractKind::MARKET_SERVICE;
  tx.paymentTokenType = saved::ETokenType::USDC;
  tx.paymentAmount = "12.500";
  tx.transactionHash = "0xfeed";
  tx.direction = saved::ESpendingTransferHistoryDirection::CHAIN_TO_SPENDING;
  tx.status = saved::ESpendingTransferHistoryStatus::REVERTED;
  tx.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToBridge;
  tx.walletTransactionStatus = saved::WalletTransactionStatus::Fail;
  tx.dateString = "2026-01-02T03:04:05Z";
  tx.chainId = "8453";
  // The second entry is left as constructed, to show what an untouched transaction stores.
  history->TransactionDataList = {tx, LocalUserWalletTransactionData{}};
  // The write API is given no record; it takes the one held in the data model, so this must come
  // first.
  kiv::KivDataModel::Set<WalletTransactionHistoryData>(history);
  Run(std::make_shared<WalletTransactionHistoryDataWriteApi>());
  const json stored = DecryptWithOpenssl("WalletTransactionHistoryData");
  // Members never set on tx are written as well: unset texts as empty strings, nftType and
  // getTokenType as 4.
  EXPECT_EQ(stored["TransactionDataList"][0],
            (json{{"contractKind", 6}, {"paymentTokenType", 3}, {"nftType", 4}, {"paymentAmount", "12.500"},
                  {"getTokenType", 4}, {"getAmount", ""}, {"transactionHash", "0xfeed"}, {"direction", 1},
                  {"fromAddress", ""}, {"toAddress", ""}, {"nftId", ""}, {"nftImageUrl", ""}, {"status", 3},
                  {"sendWalletDirection", 4}, {"dateString", "2026-01-02T03:04:05Z"},
                  {"walletTransactionStatus", 2}, {"chainId", "8453"}}));
  EXPECT_EQ(stored["TransactionDataList"][1]["paymentTokenType"], 4) << "a new transaction's token types are NUM";
}

// The local zone is fixed (POSIX rule, no zone database) for the date tests.
class TransactionDateTest : public ::testing::Test {
 protected:
  // The old value is copied into a string before setenv, which may invalidate the pointer from
  // getenv. POSIX reverses the sign, so "JST-9" means nine hours ahead of UTC. tzset makes the C
  // library take up the change.
  void SetUp() override {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", "JST-9", 1);
    tzset();
  }
  // Puts the process's zone back for the tests that follow. A variable that was not set is removed
  // again, not set to an empty text.
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty when TZ was not set before the test.
  std::optional<std::string> saved_;
};

TEST_F(TransactionDateTest, DateIsStoredAsUtcWithZAndReadBackAsUtc) {
  LocalUserWalletTransactionData tx;
  const auto before = plat::DateTime::UtcNow();
  const auto now = tx.Date();
  EXPECT_EQ(now.Kind(), plat::DateTimeKind::Utc) << "an empty text is the current UTC time";
  EXPECT_LE(before, now);
  EXPECT_LE(now, plat::DateTime::UtcNow());

  struct Case {
    const char* what;
    plat::DateTime value;
    const char* stored;
  };
  // With the zone nine hours ahead, 09:30:15 local becomes 00:30:15Z on the same day, while an
  // unspecified 03:00 on 2 January becomes 18:00Z on 1 January. A UTC value is stored with its
  // hour unchanged.
  for (const Case& c : {Case{"local time is converted", plat::DateTime(2026, 1, 2, 9, 30, 15, 0, plat::DateTimeKind::Local),
                             "2026-01-02T00:30:15Z"},
                        Case{"unspecified counts as local", plat::DateTime(2026, 1, 2, 3, 0, 0),
                             "2026-01-01T18:00:00Z"},
                        Case{"UTC is kept", plat::DateTime(2026, 1, 2, 9, 30, 15, 0, plat::DateTimeKind::Utc),
                             "2026-01-02T09:30:15Z"}}) {
    SCOPED_TRACE(c.what);
    tx.SetDate(c.value);
    EXPECT_EQ(tx.dateString, c.stored);
    const auto read = tx.Date();
    EXPECT_EQ(read.Kind(), plat::DateTimeKind::Utc);
    EXPECT_EQ(read, c.value.ToUniversalTime()) << "the same instant comes back";
  }
  // An offset in the text takes precedence over the local zone: 07:08:09 at +02:00 is 05:08:09
  // UTC.
  tx.dateString = "2026-05-06T07:08:09+02:00";
  EXPECT_EQ(tx.Date(), plat::DateTime(2026, 5, 6, 5, 8, 9, 0, plat::DateTimeKind::Utc));
  // Text that is no date throws; only the empty text stands for the current time.
  tx.dateString = "yesterday";
  EXPECT_THROW((void)tx.Date(), std::invalid_argument);
}

TEST_F(SaveDataTest, WalletRecordReachesSecureStorageThroughTheWalletHooks) {
  LocalUserWalletData wallet;
  EXPECT_EQ(wallet.SecretRecoveryPhrase(), std::nullopt) << "no wallet layer";
  EXPECT_FALSE(wallet.SetSecretRecoveryPhrase("abandon ability"));
  EXPECT_EQ(wallet.WalletAddress(), std::nullopt);

  // This variable plays the secure storage, and the list records each phrase handed to the
  // conversion. The hooks hold both by reference, so they are usable only while this test runs.
  std::optional<std::string> secure;
  std::vector<std::string> converted;
  SaveDataHooks::LoadSecretRecoveryPhrase = [&] { return secure; };
  SaveDataHooks::SaveSecretRecoveryPhrase = [&](const std::string& phrase) {
    secure = phrase;
    return true;
  };
  SaveDataHooks::ConvertSecretRecoveryPhraseToWalletAddress = [&](const std::string& phrase) {
    converted.push_back(phrase);
    return std::optional<std::string>("0xabc");
  };
  EXPECT_EQ(wallet.WalletAddress(), std::nullopt) << "no phrase stored: no address, nothing converted";
  EXPECT_TRUE(converted.empty());
  EXPECT_TRUE(wallet.SetSecretRecoveryPhrase("abandon ability"));
  EXPECT_EQ(wallet.SecretRecoveryPhrase(), "abandon ability");
  EXPECT_EQ(wallet.WalletAddress(), "0xabc");
  // One entry after one successful WalletAddress call: setting or reading the phrase converts
  // nothing.
  EXPECT_EQ(converted, std::vector<std::string>{"abandon ability"});
  EXPECT_EQ(json::parse(wallet.SerializeJson(false)), json::object()) << "the record stores nothing itself";
}

}  // namespace
}  // namespace nerolu
