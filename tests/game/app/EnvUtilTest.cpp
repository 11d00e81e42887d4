// The server environment: headers as the local game server receives them, the time-zone
// header across zones, versions, review mode, address joins, credentials, the support id.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/KivDataApi.h"
#include "platform/engine/GameObject.h"
#include "platform/native/WebView.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/env/BuildData.h"
#include "game/protocol/FishingOperations.h"
#include "platform/localization/LocalizationSystem.h"
#include "framework/device/otp/TwoStepAuthenticationController.h"
#include "platform/engine/Application.h"
#include "platform/native/AndroidActivity.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/support/FrameworkTestSettings.h"

namespace nerolu {
namespace {

using test::EnvFixture;

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

class EnvUtilTest : public ::testing::Test, public EnvFixture {};

TEST_F(EnvUtilTest, TheGameServerReceivesEachHeaderOnceWithItsLastValue) {
  auto clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server(clock);
  const auto player = server.CreatePlayer("angler@example.com");
  sender->SetEndPointUrl(server.Url());
  EnvUtil::ReadProjectBuildDataToDataModel(R"({"AppVersion":"106","BundleNo":"42","StoreVersion":"1.2.0"})");
  ScopedTimeZone zone("Asia/Tokyo");

  user->accessToken = "stale-token";
  EnvUtil::SetNetHeaderFromUserData();
  localization.SetSelectedLocale(*localization.GetLocale("ja"));
  user->accessToken = player.accessToken;
  EnvUtil::SetNetHeaderFromUserData();
  EnvUtil::SetNetHeaderGraphQlReceiveMessagePack();

  auto api = std::make_shared<CheckInGameGraphQLApi>();
  auto run = kiv::KivDataApi::ExecuteAsync(api);
  engine.RunUntilComplete(run);
  ASSERT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
  const auto log = server.Log();
  ASSERT_EQ(log.size(), 1u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"X-App-Access-Token", player.accessToken}, {"X-App-Version", "106"}, {"X-App-Platform", "apk"},
      {"X-App-Tz", "540"}, {"X-App-Language", "ja"}, {"Accept", "application/vnd.msgpack"}};
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(log[0].headers.count(name), 1u) << name;
    EXPECT_EQ(log[0].Header(name), value) << name;
  }

  // Without a stored token the header is still set, empty (the transport then sends none).
  user->accessToken.clear();
  EnvUtil::SetNetHeaderFromUserData();
  EXPECT_EQ(DefaultHeader("X-App-Access-Token"), (std::pair<std::string, int>{"", 1}));

  // Clearing removes them from every sender.
  httpSender->AddDefaultHeaderValue("X-App-Access-Token", "t", true);
  textures->AddDefaultHeaderValue("X-App-Access-Token", "t", true);
  EnvUtil::ClearNetHeader();
  EXPECT_TRUE(sender->DefaultHeaders().empty());
  EXPECT_TRUE(httpSender->DefaultHeaders().empty());
  EXPECT_TRUE(textures->DefaultHeaders().empty());
}

TEST_F(EnvUtilTest, TheTimeZoneHeaderIsTheZonesOffsetInWholeMinutes) {
  struct Case {
    const char* zone;
    const char* expected;
  };
  // Zones without daylight saving, from the tz database, and POSIX rules for odd offsets.
  for (const Case& c : {Case{"Asia/Tokyo", "540"}, Case{"Asia/Kathmandu", "345"}, Case{"Asia/Kolkata", "330"},
                        Case{"UTC", "0"}, Case{"America/Bogota", "-300"}, Case{"XST3:30", "-210"},
                        Case{"Pacific/Kiritimati", "840"}, Case{"Pacific/Pago_Pago", "-660"}}) {
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(EnvUtil::GetTimeZoneOffset(), c.expected) << c.zone;
  }
  // A zone with daylight saving gives the offset in force now.
  ScopedTimeZone zone("America/New_York");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  EXPECT_EQ(EnvUtil::GetTimeZoneOffset(), std::to_string(local.tm_gmtoff / 60));
  // The header takes the zone in force when it is set.
  EnvUtil::SetNetHeader("t");
  EXPECT_EQ(DefaultHeader("X-App-Tz").first, std::to_string(local.tm_gmtoff / 60));
}

TEST_F(EnvUtilTest, DisplayVersionAndReviewMode) {
  struct Case {
    const char* environment;
    const char* asset;
    const char* expected;
  };
  EnvUtil::ReadProjectBuildDataToDataModel(R"({"AppVersion":"106","BundleNo":"7","StoreVersion":"1.4.2","x":1})");
  EXPECT_EQ(EnvUtil::GetBundleNo(), "7");
  for (const Case& c : {Case{"", "", "Ver.1.4.2-0.0.0.0-106"}, Case{"105", "", "Ver.1.4.2-0.0.0.0-106."},
                        Case{"106", "1.4.2.3", "Ver.1.4.2-1.4.2.3-106"}, Case{"107", "1.4.2.3", "Ver.1.4.2-1.4.2.3-106"},
                        Case{"10a", "", "Ver.1.4.2-0.0.0.0-106"}, Case{"-1", "", "Ver.1.4.2-0.0.0.0-106"}}) {
    user->environmentVersion = c.environment;
    user->downloadAssetVersion = c.asset;
    EXPECT_EQ(EnvUtil::GetDisplayVersion(), c.expected) << c.environment;
  }
  // A build-data text that is no object stores nothing; the last record stands.
  EnvUtil::ReadProjectBuildDataToDataModel("not json");
  EnvUtil::ReadProjectBuildDataToDataModel("[1,2]");
  EXPECT_EQ(EnvUtil::GetStoreVersion(), "1.4.2");
}

TEST_F(EnvUtilTest, AddressesJoinWithExactlyOneSlash) {
  struct Case {
    const char* base;
    const char* path;
    const char* expected;
  };
  for (const Case& c : {Case{"https://game.test/", "graphql", "https://game.test/graphql"},
                        Case{"https://game.test", "graphql", "https://game.test/graphql"},
                        Case{"https://game.test/", "/graphql", "https://game.test/graphql"},
                        Case{"https://game.test/api", "/graphql", "https://game.test/api/graphql"},
                        Case{"https://game.test", "", "https://game.test"},
                        Case{"", "/graphql", "/graphql"},
                        Case{"https://game.test/", "https://other.test/q", "https://other.test/q"}}) {
    EXPECT_EQ(EnvUtil::JoinUrl(c.base, c.path), c.expected) << c.base << " + " << c.path;
  }
  {
    test::ScopedConfig config({{"GameServerUrl", "https://game.test/"}, {"GraphQL.EndPoint", "graphql"},
                               {"MarketServerUrl", "https://market.test"}, {"MarketPageUrl", "/market"}});
    EXPECT_EQ(EnvUtil::GetGraphQlEndPointUrl(), "https://game.test/graphql");
    EXPECT_EQ(EnvUtil::GetMarketUrl(), "https://market.test/market");
    EXPECT_EQ(EnvUtil::GetGameServerUrl(), "https://game.test/");
  }
  EXPECT_EQ(EnvUtil::GetGraphQlEndPointUrl(), "");
}

TEST_F(EnvUtilTest, BasicAuthCredentialsAreDecipheredFromTheBuildSettings) {
  test_support::ScopedEncryptKey key("EnvTestKey32LettersAndDigits0123");
  const std::string iv = "BasicAuthIv16Chr";
  EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64("web-user", iv),
                                kiv::EncryptionUtil::EncryptAesBase64("s3cret pass", iv), iv);
  EXPECT_EQ(EnvUtil::GetBasicUser(), "web-user");
  EXPECT_EQ(EnvUtil::GetBasicPass(), "s3cret pass");
  // The web views' header: RFC 7617 basic authentication of "web-user:s3cret pass".
  auto object = plat::GameObject::Create("WebViewHost");
  auto view = object->AddComponent<plat::native::WebView>();
  EnvUtil::SetWebViewAuthorization(*view);
  EXPECT_EQ(view->headerFields().at("AUTHORIZATION"), "Basic d2ViLXVzZXI6czNjcmV0IHBhc3M=");
  plat::Object::DestroyImmediate(object.get());
  EnvUtil::SetBasicAuthSettings("not base64!", "", iv);
  EXPECT_ANY_THROW((void)EnvUtil::GetBasicUser());
  // A build given no credentials: the web views load without the header, and open.
  EnvUtil::SetBasicAuthSettings("", "", "");
  auto bare = plat::GameObject::Create("BareWebViewHost");
  auto bareView = bare->AddComponent<plat::native::WebView>();
  EXPECT_NO_THROW(EnvUtil::SetWebViewAuthorization(*bareView));
  EXPECT_FALSE(bareView->headerFields().contains("AUTHORIZATION"));
  plat::Object::DestroyImmediate(bare.get());
}

struct SupportIdOwner {
  std::string id = "SUP-1234";
  [[nodiscard]] std::string SupportId() const { return id; }
};

TEST_F(EnvUtilTest, TheSupportIdAnswersEmptyBeforeItsSourceAndAfterItsTargetIsGone) {
  EnvUtil::SetGetSupportIdFunc(nullptr);
  EXPECT_EQ(EnvUtil::GetSupportId(), "");
  auto owner = std::make_shared<SupportIdOwner>();
  EnvUtil::SetSupportIdSource(owner, &SupportIdOwner::SupportId);
  EXPECT_EQ(EnvUtil::GetSupportId(), "SUP-1234");
  owner.reset();
  EXPECT_EQ(EnvUtil::GetSupportId(), "");
  EnvUtil::SetGetSupportIdFunc(nullptr);
}

TEST_F(EnvUtilTest, AfterDisposeAndOnceItsServicesAreGoneNothingIsTouched) {
  user.reset();  // the record's owner ended: no token, no asset version
  EnvUtil::SetNetHeaderFromUserData();
  EXPECT_EQ(DefaultHeader("X-App-Access-Token"), (std::pair<std::string, int>{"", 1}));
  EXPECT_EQ(EnvUtil::GetDisplayVersion(), "Ver.-0.0.0.0-");
  env->Dispose();
  EnvUtil::SetNetHeader("token");
  EXPECT_EQ(DefaultHeader("X-App-Access-Token").first, "");
  EnvUtil::ReadProjectBuildDataToDataModel(R"({"AppVersion":"1"})");
  EXPECT_EQ(EnvUtil::GetInnerClientVersion(), "");
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

TEST_F(EnvUtilTest, OpenGoogleAuthenticatorLaunchesTheAppOrOpensItsStorePage) {
  using plat::native::AndroidActivity;
  const std::string store(kiv::TwoStepAuthenticationController::GooglePlayAuthenticatorLink);
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed);
    AndroidActivity::Reset();
    AndroidActivity::SetInstalledPackages(
        installed ? std::vector<std::string>{"com.android.chrome", std::string(kiv::TwoStepAuthenticationController::PackageName)}
                  : std::vector<std::string>{"com.android.chrome"});
    const std::size_t opened = plat::Application::OpenedUrls().size();
    EnvUtil::OpenGoogleAuthenticator();
    EXPECT_EQ(AndroidActivity::LaunchedPackages().size(), installed ? 1u : 0u);
    const std::vector<std::string> urls = plat::Application::OpenedUrls();
    EXPECT_EQ(urls.size() - opened, installed ? 0u : 1u);
    if (!installed) EXPECT_EQ(urls.back(), store);
  }
  AndroidActivity::Reset();
}

}  // namespace
}  // namespace nerolu
