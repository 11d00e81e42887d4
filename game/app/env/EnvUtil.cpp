/*
 * Answers static questions about the build, the request headers and the server addresses from one
 * bound instance, whose services are locked anew at each use. Build data has to be read into the
 * data model store first, because the version getters, the display text, the review check and the
 * version header take their values from there. Headers are set on the GraphQL sender, while
 * clearing also reaches the HTTP sender and the image loader. The enciphered credentials and the
 * support-id source live outside the instance, so Dispose leaves them in place.
 */
#include "game/app/env/EnvUtil.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/http/KivHttp.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/device/analytics/CrashlyticsController.h"
#include "framework/device/otp/TwoStepAuthenticationController.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/env/BuildData.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "platform/engine/Application.h"
#include "platform/native/WebView.h"
#include "platform/time/LocalTimeZone.h"

namespace nerolu {

namespace {

kiv::FacadeSlot<EnvUtil> g_instance{"EnvUtil"};
kiv::HookSlot<std::string()> g_supportIdFunc{"EnvUtil.GetSupportIdFunc"};

// The build's enciphered credentials and their vector: process settings, like the AES key.
struct BasicAuthSettings {
  std::string encUser;
  std::string encPass;
  // Used to decipher both texts, so the three values have to be replaced together.
  std::string iv;
};
BasicAuthSettings& BasicAuth() {
  static BasicAuthSettings settings;
  return settings;
}

// A null store, which is what a gone weak reference locks to, gives null just like a missing
// instance does in the callers; the version getters turn both into empty text.
std::shared_ptr<BuildData> StoredBuildData(const std::shared_ptr<kiv::DataModelContainer>& store) {
  return store ? store->Get<BuildData>() : nullptr;
}

// Accepts decimal digits alone, up to the very end: "57" gives 57, while "+57", " 57", "5.7" and a
// value too large for 64 bits give nullopt.
std::optional<std::uint64_t> ReadUnsigned(const std::string& text) {
  std::uint64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool HasScheme(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  for (const char c : url.substr(0, colon)) {
    // The cast is needed because isalnum is undefined for negative values, and a byte of a UTF-8
    // character can be negative as a plain char.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return false;
  }
  return true;
}

}  // namespace

EnvUtil::EnvUtil(Services services) : services_(std::move(services)) {
  g_instance.Bind(this);
  // Captures nothing and goes through the facade, so a hook fired later works on the instance
  // bound at that time and not on a stored pointer.
  SaveDataHooks::ClearNetHeader = [] { ClearNetHeader(); };
  // The wipe of every save file ends, when asked, with the start over from the title.
  SaveDataHooks::RebootGame = [] { kiv::KivBootController::RebootGame(); };
}

// Also runs after Dispose, so Unbind has to accept an instance that is already unbound.
EnvUtil::~EnvUtil() { g_instance.Unbind(this); }

void EnvUtil::Dispose() {
  // A second call must stop here: going on would reset save hooks that a newer instance may have
  // installed in the meantime.
  if (disposed_) return;
  disposed_ = true;
  services_ = {};
  crashlytics_.reset();
  serverErrorData_ = {};
  g_instance.Unbind(this);
  SaveDataHooks::ClearNetHeader = nullptr;
  SaveDataHooks::RebootGame = nullptr;
}

// Non-owning and possibly null, so callers test it before they touch a member.
EnvUtil* EnvUtil::Instance() noexcept { return g_instance.Raw(); }

void EnvUtil::SetBasicAuthSettings(std::string encUser, std::string encPass, std::string iv) {
  BasicAuth() = BasicAuthSettings{std::move(encUser), std::move(encPass), std::move(iv)};
}

// --- build data and versions ---------------------------------------------------------------------

void EnvUtil::ReadProjectBuildDataToDataModel() {
  const auto path = plat::Application::streamingAssetsPath() + "/" + BuildDataFileName + BuildDataFileExt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  ReadProjectBuildDataToDataModel(text.str());
}

void EnvUtil::ReadProjectBuildDataToDataModel(std::string_view json) {
  auto* self = Instance();
  if (!self) return;
  const auto store = self->services_.dataModels.lock();
  if (!store) return;
  // With exceptions off, broken text yields a discarded value, which fails the is_object test just
  // as an array does; a BuildData stored earlier then stays.
  const auto parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return;
  auto data = std::make_shared<BuildData>();
  // Filled before it is stored, and as a new object, so a reader still holding the earlier one
  // does not see its values change.
  data->FromJson(parsed);
  store->Set<BuildData>(std::move(data));
}

std::string EnvUtil::GetStoreVersion() {
  auto* self = Instance();
  const auto data = self ? StoredBuildData(self->services_.dataModels.lock()) : nullptr;
  return data ? data->StoreVersion : std::string();
}

std::string EnvUtil::GetInnerClientVersion() {
  auto* self = Instance();
  const auto data = self ? StoredBuildData(self->services_.dataModels.lock()) : nullptr;
  return data ? data->AppVersion : std::string();
}

std::string EnvUtil::GetBundleNo() {
  auto* self = Instance();
  const auto data = self ? StoredBuildData(self->services_.dataModels.lock()) : nullptr;
  return data ? data->BundleNo : std::string();
}

bool EnvUtil::IsReviewMode() {
  auto* self = Instance();
  const auto user = self ? self->services_.user.lock() : nullptr;
  if (!user) return false;
  const std::string environment = user->EnvironmentVersion();
  if (environment.empty()) return false;
  // The versions are compared as numbers: environment "99" against build "100" is review mode,
  // although "99" sorts higher as text. Equal versions are not review mode.
  const auto server = ReadUnsigned(environment);
  const auto build = ReadUnsigned(GetInnerClientVersion());
  // A version that is not an unsigned decimal integer never means review mode.
  return server && build && *server < *build;
}

std::string EnvUtil::GetDisplayVersion() {
  auto* self = Instance();
  const auto user = self ? self->services_.user.lock() : nullptr;
  std::string asset = user ? user->DownloadAssetVersion() : std::string();
  if (asset.empty()) asset = "0.0.0.0";
  std::string text = "Ver." + GetStoreVersion() + "-" + asset + "-" + GetInnerClientVersion();
  if (IsReviewMode()) text += ".";
  return text;
}

// --- support id ------------------------------------------------------------------------------------

void EnvUtil::SetGetSupportIdFunc(std::function<std::string()> func) { g_supportIdFunc = std::move(func); }

std::string EnvUtil::GetSupportId() {
  if (!g_supportIdFunc.IsBound()) return {};
  return g_supportIdFunc();
}

void EnvUtil::SetCrashlyticsToSupportId() {
  auto* self = Instance();
  const auto crashlytics = self ? self->crashlytics_.lock() : nullptr;
  if (!crashlytics) return;
  const std::string supportId = GetSupportId();
  // Without this test an empty id would be handed to the reporter in place of the one it was given
  // before.
  if (supportId.empty()) return;
  crashlytics->SetUserId(supportId);
}

// --- request headers --------------------------------------------------------------------------------

void EnvUtil::SetHeader(const std::string& name, const std::string& value) {
  auto* self = Instance();
  if (!self) return;
  if (const auto sender = self->services_.graphQl.lock()) sender->AddDefaultHeaderValue(name, value, true);
}

void EnvUtil::SetNetHeader(const std::string& accessToken) {
  SetHeader("X-App-Access-Token", accessToken);
  // Empty text until the build data has been read, so that step belongs before the first call.
  SetHeader("X-App-Version", GetInnerClientVersion());
  SetHeader("X-App-Platform", "apk");
  SetHeader("X-App-Tz", GetTimeZoneOffset());
  SetNetLanguageHeaderFromUserData();
}

void EnvUtil::SetNetHeaderFromUserData() {
  auto* self = Instance();
  const auto user = self ? self->services_.user.lock() : nullptr;
  // Without a user record the other headers are still set, and the token header gets empty text.
  SetNetHeader(user ? user->AccessToken() : std::string());
}

void EnvUtil::SetNetLanguageHeaderFromUserData() { SetHeader("X-App-Language", kiv::KivLocalize::GetSelectLocaleCode()); }

std::string EnvUtil::GetTimeZoneOffset() {
  const int minutes = plat::LocalTimeZone::CurrentUtcOffsetMinutes();
  return (minutes < 0 ? "-" : "") + std::to_string(std::abs(minutes));
}

void EnvUtil::ClearNetHeader() {
  auto* self = Instance();
  if (!self) return;
  // Each sender is locked on its own, so one that is gone does not keep the others from being
  // cleared.
  if (const auto sender = self->services_.graphQl.lock()) sender->ClearDefaultHeaderValue();
  if (const auto http = self->services_.http.lock()) http->ClearDefaultHeaderValue();
  if (const auto textures = self->services_.webTextures.lock()) textures->ClearDefaultHeaderValue();
}

void EnvUtil::SetNetHeaderGraphQlReceiveMessagePack() {
  auto* self = Instance();
  if (!self) return;
  if (const auto sender = self->services_.graphQl.lock()) sender->SetDefaultAcceptHeader(MessagePackAccept);
}

// --- addresses ----------------------------------------------------------------------------------------

std::string EnvUtil::JoinUrl(std::string_view base, std::string_view path) {
  if (path.empty()) return std::string(base);
  if (base.empty() || HasScheme(path)) return std::string(path);
  while (base.size() > 1 && base.ends_with('/') && base[base.size() - 2] == '/' && !base.ends_with("://")) {
    base.remove_suffix(1);
  }
  const bool baseSlash = base.ends_with('/');
  const bool pathSlash = path.starts_with('/');
  if (baseSlash && pathSlash) return std::string(base) + std::string(path.substr(1));
  if (baseSlash || pathSlash) return std::string(base) + std::string(path);
  return std::string(base) + "/" + std::string(path);
}

std::string EnvUtil::GetGameServerUrl() { return kiv::KivConfig::String(kiv::Kiv::H("GameServerUrl")); }

std::string EnvUtil::GetMarketServerUrl() { return kiv::KivConfig::String(kiv::Kiv::H("MarketServerUrl")); }

// The configured endpoint may itself be a whole address; JoinUrl then returns it without the game
// server's.
std::string EnvUtil::GetGraphQlEndPointUrl() {
  return JoinUrl(GetGameServerUrl(), kiv::KivConfig::String(kiv::Kiv::H("GraphQL.EndPoint")));
}

std::string EnvUtil::GetMarketUrl() {
  return JoinUrl(GetMarketServerUrl(), kiv::KivConfig::String(kiv::Kiv::H("MarketPageUrl")));
}

// Deciphered anew at each call; the plain text is not kept here.
std::string EnvUtil::GetBasicUser() {
  const auto& settings = BasicAuth();
  return kiv::EncryptionUtil::DecryptAesBase64(settings.encUser, settings.iv);
}

std::string EnvUtil::GetBasicPass() {
  const auto& settings = BasicAuth();
  return kiv::EncryptionUtil::DecryptAesBase64(settings.encPass, settings.iv);
}

void EnvUtil::SetWebViewAuthorization(plat::native::WebView& view) {
  // A build given no web-view credentials (a local run) loads its pages without the header.
  const auto& settings = BasicAuth();
  // One given value is enough to go on, and then both are deciphered.
  if (settings.encUser.empty() && settings.encPass.empty()) return;
  view.SetHeaderField("AUTHORIZATION", kiv::KivHttp::CreateAuthenticateHeader(GetBasicUser(), GetBasicPass()));
}

void EnvUtil::OpenGoogleAuthenticator() { kiv::TwoStepAuthenticationController::OpenStoreOrLaunchApplication(); }

plat::DateTime EnvUtil::ConvertUtcToLocal(const plat::DateTime& utc) { return utc.ToLocalTime(); }

}  // namespace nerolu
