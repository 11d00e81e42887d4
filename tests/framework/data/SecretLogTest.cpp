// No secret reaches the log stream: a GraphQL request with secret variables and headers,
// its reply with secret fields and the response's log dump, a reply whose data does not
// fit its record (the failed-decode log), and a save of a record with secret fields, with
// logging at its most verbose (values shown) and in the default structure-only mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/log/KivLog.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelBase.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/graphql/GraphQLRequestDataApi.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/messagepack/MessagePackDataHelper.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/data/log/SecretRedactor.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using test::Mp;
using test::Reply;

// Each secret-named member with a value found nowhere else.
const std::vector<std::pair<std::string, std::string>> kSecrets = {
    {"seedPhrase", "secret-value-phrase"}, {"seed", "secret-value-seed"},
    {"pin", "secret-value-pin"},           {"privateKey", "secret-value-privatekey"},
    {"privKey", "secret-value-privkey"},   {"jwt", "secret-value-jwt"},
    {"sessionId", "secret-value-session"}, {"encryptionKey", "secret-value-encryptionkey"},
    {"otpCode", "secret-value-otp"},       {"qrcode", "secret-value-qrcode"},
    {"password", "secret-value-password"}, {"accessToken", "secret-value-token"},
};
constexpr const char* kPlainValue = "plain-angler-name";
constexpr const char* kHeaderToken = "secret-value-header";

struct WalletResult : DataModelBase {
  std::string name;
  std::int64_t coins = 0;
  MSGPACK_DEFINE_MAP(name, coins)
};

class WalletApi : public GraphQLRequestDataApi<WalletResult> {
 public:
  WalletApi() { Query = "mutation ($seedPhrase: String!) { restoreWallet { name coins } }"; }
  [[nodiscard]] bool IsMutation() const override { return true; }
};

struct WalletRecord : JsonDataModel<WalletRecord, SaveFileDataModelBase> {
  std::string name = kPlainValue;
  std::vector<std::pair<std::string, std::string>> secrets = kSecrets;
  friend void to_json(nlohmann::json& j, const WalletRecord& r) {
    j["name"] = r.name;
    for (const auto& [key, value] : r.secrets) j[key] = value;
  }
  friend void from_json(const nlohmann::json& j, WalletRecord& r) { ReadOptional(j, "name", r.name); }
};

Mp SecretMap() {
  Mp::Map map = {{"name", kPlainValue}};
  for (const auto& [key, value] : kSecrets) map.emplace_back(key, value);
  return Mp::M(std::move(map));
}

class SecretLogTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SecretRedactor::SetLogValues(GetParam());
    KivLog::SetMinimumLevel(KivLogLevel::Verbose);
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<GraphQLHttp>();
    sender = object->AddComponent<GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->AddDefaultHeaderValue("X-App-Access-Token", kHeaderToken, true);
    facade = std::make_unique<KivGraphQL>(sender);
  }
  void TearDown() override {
    facade->Dispose();
    SecretRedactor::SetLogValues(false);
  }

  // Every text that went to the log stream, and the dumps a debug view would log.
  [[nodiscard]] std::string Logged() const {
    std::string all;
    for (const auto& m : log.messages()) all += m.condition + "\n" + m.stackTrace + "\n";
    return all;
  }

  test_support::TemporaryFolder folder;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  test_support::ScopedEncryptKey key{"SecretLogKey32LettersAndDigits01"};
  plat::MemoryLogSink log;
  KivDataModel models{std::make_shared<DataModelContainer>()};
  KivDataApi dataApis{std::make_shared<DataApiExecutor>()};
  test::GameServerPeer server;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<GraphQLHttp> http;
  std::shared_ptr<GraphQLRequestSender> sender;
  std::unique_ptr<KivGraphQL> facade;
};

TEST_P(SecretLogTest, NoSecretReachesTheLogFromARequestAReplyAFailedDecodeOrASave) {
  // A request and its reply, through a data API; the response dump as a debug view logs it.
  server.Script({Reply{200, Mp::M({{"data", SecretMap()}}).Bytes()}});
  WalletApi api;
  for (const auto& [name, value] : kSecrets) api.AddVariables(name, value);
  api.AddVariables("name", std::string(kPlainValue));
  auto run = api.ExecuteAsync({});
  engine.RunUntilComplete(run);
  ASSERT_TRUE(api.Response());
  plat::Debug::Log(api.Response()->ToString());

  // A reply whose data does not fit the record: the failed decode logs what it saw.
  server.Script({Reply{200, Mp::M({{"data", Mp::M({{"name", SecretMap()}, {"coins", "many"}})}}).Bytes()}});
  WalletApi failing;
  auto failed = failing.ExecuteAsync({});
  engine.RunUntil([&] { return failed.IsCompleted(); });
  EXPECT_TRUE(failed.IsFaulted()) << "the data does not fit the record";
  plat::Debug::Log(failing.Response()->ToString());

  // A save of a record that holds secrets.
  WalletRecord record;
  auto save = SaveFileSaveLoader::SaveAsync("WalletSaveFileData", 1, record, {});
  engine.RunUntilComplete(save);
  (void)SaveFileSaveLoader::Load<WalletRecord>("WalletSaveFileData", 1);

  const std::string logged = Logged();
  ASSERT_NE(logged.find("Failed to deserialize type"), std::string::npos) << "the failed decode was logged";
  for (const auto& [name, value] : kSecrets) EXPECT_EQ(logged.find(value), std::string::npos) << name;
  EXPECT_EQ(logged.find(kHeaderToken), std::string::npos);
  EXPECT_EQ(api.Response()->Parameter.find("secret-value"), std::string::npos) << "the variables' text is masked";
  EXPECT_NE(logged.find("seedPhrase"), std::string::npos) << "the structure is logged";
  // Values of other members show only when the logs show values.
  EXPECT_EQ(logged.find(kPlainValue) != std::string::npos, GetParam()) << logged;
}

INSTANTIATE_TEST_SUITE_P(LogModes, SecretLogTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ValuesShown" : "StructureOnly");
                         });

TEST(SecretNameTest, NamesOfSecretsAndNamesThatOnlyLookLikeThem) {
  for (const char* name : {"seedPhrase", "recovery_phrase", "seed", "walletSeed", "pin", "pinCode", "PIN", "user_pin",
                           "privateKey", "priv_key", "privKey", "jwt", "JWTToken", "idJwt", "session", "sessionId",
                           "X-Session", "encryptionKey", "encryption_key", "otp", "totp", "otpCode", "qrcode", "qrCode",
                           "QR-Code", "X-App-Access-Token", "password", "Authorization", "Cookie", "mnemonic"})
    EXPECT_TRUE(SecretRedactor::IsSecretName(name)) << name;
  for (const char* name : {"name", "shipping", "spinner", "mapping", "seeding", "pinned", "opinion", "coins", "fishId",
                           "X-App-Version", "keyboard"})
    EXPECT_FALSE(SecretRedactor::IsSecretName(name)) << name;
}

}  // namespace
}  // namespace kiv
