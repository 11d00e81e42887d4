/*
 * Applies the user's stored settings at start, keeps the saved list of local notification
 * schedules, and answers small rule questions from the project settings and the stored server
 * records. The operations are static: the constructor places its three dependencies in g_bound,
 * State() hands out a copy of them, and Dispose removes them, after which the rule queries fall
 * back to false, zero or null. LoadSettingsAsync reads the settings record, passes its values to
 * the Change functions and finishes with SetLanguageAsync. Each operation on a save file holds
 * that file's lock from its read to its last write. Dispose leaves the volumes, the chain kind
 * source and the web site address as they are.
 */
#include "game/app/util/ProjectUtil.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/localization/LocalizationSystem.h"

namespace nerolu {

namespace {

constexpr std::int64_t kProjectEventAtt = kiv::Kiv::H("Project");

kiv::FacadeSlot<ProjectUtil> g_instance{"ProjectUtil"};
// Starts false, so it cannot tell "not built yet" from "alive"; LoadSettingsAsync therefore also
// checks for a bound instance.
bool g_isDisposed = false;
// The three volumes are fractions of full volume (stored step / 15) and stay at 1.0 until
// ChangeVolume or a setter runs.
float g_adSoundVolume = 1.0f;
float g_seSoundVolume = 1.0f;
float g_bgmSoundVolume = 1.0f;

// What the static operations read of the bound facade object, kept in a slot of its own
// so that a reset forgets it with the instance.
struct Bound {
  std::shared_ptr<const ProjectSettings> settings;
  std::shared_ptr<const ProjectLocalizeSettings> localize;
  std::shared_ptr<kiv::DataModelContainer> dataModels;
};
kiv::FacadeSlot<Bound> g_bound{"ProjectUtil.Bound"};

// Returns a copy, so the shared pointers keep their objects alive for a caller even if Dispose
// runs meanwhile. Callers bind `const auto&` to a member of this temporary, which C++ then keeps
// alive as long as the reference. With nothing bound every member is null, so each use needs a
// null check.
Bound State() {
  const auto bound = g_bound.Get();
  return bound ? *bound : Bound{};
}

void PublishProject(const char* name) { kiv::KivEvent::Publish(kiv::Kiv::H(name), kProjectEventAtt); }

// Empty when the localisation system is not there yet or does not offer the locale; callers then
// leave the selected locale alone.
std::optional<plat::Locale> LocaleOf(const std::string& language) {
  auto* system = plat::LocalizationSystem::CurrentOrNull();
  if (!system) return std::nullopt;
  if (const auto* locale = system->GetLocale(ProjectUtil::LocaleCodeOf(language))) return *locale;
  return std::nullopt;
}

// Without a uniqueId the kind alone decides. A schedule saved without an id holds an empty string,
// so asking with "" finds just those, while asking with nullopt finds every schedule of the kind.
bool Matches(const LocalNotificationScheduleData& d, saved::ELocalNotificationKind kind,
             const std::optional<std::string>& uniqueId) {
  return d.Kind == kind && (!uniqueId || d.UniqueId == *uniqueId);
}

plat::Task<std::shared_ptr<LocalNotificationData>> ReadSchedules(plat::CancellationToken token) {
  auto read = std::make_shared<LocalNotificationDataReadApi>();
  auto run = kiv::KivDataApi::ExecuteAsync(read, token);
  co_await run;
  // Throwing, rather than returning an empty record, stops the set and remove operations before
  // they write, so a failed read cannot replace the saved list.
  if (read->ResultType() != kiv::DataApiResultType::Success) throw std::runtime_error("the schedules could not be read");
  co_return read->GetResult();
}

// Takes no record: a change has to be made in the object ReadSchedules returned, not in a copy of
// it. The caller must already hold the schedule file's lock.
plat::Task<> WriteSchedules(plat::CancellationToken token) {
  auto write = std::make_shared<LocalNotificationDataWriteApi>();
  auto run = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await run;
  if (write->ResultType() != kiv::DataApiResultType::Success) throw std::runtime_error("the schedules could not be written");
}

// A function-local static, built on first use, so SetWebSiteUrl may run before any ProjectUtil
// exists.
std::string& WebSiteUrl() {
  static std::string url;
  return url;
}

// True while the time since acquiredAt is below the limit in hours at `element`. With a limit of
// 24, 23.5 hours gives true and exactly 24 gives false. An acquiredAt in the future gives a
// negative span, which is also below a positive limit.
bool HoursNotPassed(const plat::DateTime& acquiredAt, std::size_t element) {
  const auto& settings = State().settings;
  // A list too short for the element counts as "no limit" and answers false; with one entry,
  // element 0 works and element 1 is always false.
  if (!settings || settings->acquiredTimeElapsed.size() <= element) return false;
  const double hours = (plat::DateTime::UtcNow() - acquiredAt).TotalHours();
  return hours < static_cast<double>(settings->acquiredTimeElapsed[element]);
}

}  // namespace

ProjectUtil::ProjectUtil(std::shared_ptr<kiv::DataModelContainer> dataModels,
                         std::shared_ptr<const ProjectSettings> settings,
                         std::shared_ptr<const ProjectLocalizeSettings> localizeSettings)
    : dataModels_(std::move(dataModels)), settings_(std::move(settings)), localizeSettings_(std::move(localizeSettings)) {
  // Binding makes this object the one the static operations serve; clearing the flag afterwards
  // lets the settings operations work again when an earlier instance was disposed.
  g_instance.Bind(this);
  g_isDisposed = false;
  g_bound.BindOwned(std::make_shared<Bound>(Bound{settings_, localizeSettings_, dataModels_}));
  // The interval is pushed once, here; null settings leave the value LocalUserDataUtil already
  // has.
  if (settings_) LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(settings_->inputPassCodeIntervalTimeSec);
  // The first-start settings record picks the device language among these entries.
  SaveDataHooks::ProjectLocalizeSettings = [] {
    // The hook captures nothing and looks up State() when it is called, so it holds no pointer to
    // this object and yields an empty list when no localize settings are bound.
    std::vector<LocalizeSettingsEntry> entries;
    if (const auto& localize = State().localize) {
      for (const auto& e : localize->localizeSettingsData) entries.push_back({e.localizeKey, e.localeCode});
    }
    return entries;
  };
}

ProjectUtil::~ProjectUtil() {
  if (g_instance.Raw() == this) Dispose();
}

void ProjectUtil::Dispose() {
  // Only the bound instance may tear down the shared state. A repeated call, or an older instance
  // going away after a newer one was bound, returns here and leaves the current state untouched.
  if (g_instance.Raw() != this) return;
  g_instance.Unbind(this);
  g_isDisposed = true;
  g_bound.Reset();
  SaveDataHooks::ProjectLocalizeSettings = nullptr;
}

std::shared_ptr<const ProjectSettings> ProjectUtil::GetProjectSettings() { return State().settings; }

std::shared_ptr<const ProjectLocalizeSettings> ProjectUtil::GetProjectLocalizeSettings() { return State().localize; }

namespace {
// Kept apart from g_bound: Dispose does not clear it, so whoever installs a source removes it by
// passing an empty function.
kiv::HookSlot<std::optional<ChangeColorChainEnum>()> g_chainKindSource{"ProjectUtil.CurrentChainKindSource"};
}  // namespace

ChangeColorChainEnum ProjectUtil::GetCurrentChainKind() {
  if (!g_chainKindSource) return ChangeColorChainEnum::NoChain;
  // An installed source may still return nullopt, which reads as NoChain just like a missing
  // source.
  return g_chainKindSource().value_or(ChangeColorChainEnum::NoChain);
}

void ProjectUtil::SetCurrentChainKindSource(std::function<std::optional<ChangeColorChainEnum>()> source) {
  g_chainKindSource = std::move(source);
}

// --- settings ----------------------------------------------------------------------------------------

plat::Task<> ProjectUtil::LoadSettingsAsync(plat::CancellationToken token) {
  if (g_isDisposed || !g_instance.Raw()) co_return;
  // Declared outside the block so that the lock is released before the values are applied; the
  // wait for the localisation system in SetLanguageAsync can be long and must not hold up other
  // users of the settings file.
  std::shared_ptr<UISettingData> settings;
  {
    auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::SettingSaveFileName, token);
    auto read = std::make_shared<UISettingDataReadApi>();
    auto run = kiv::KivDataApi::ExecuteAsync(read, token);
    co_await run;
    if (read->ResultType() != kiv::DataApiResultType::Success) throw std::runtime_error("the settings could not be read");
    settings = read->GetResult();
    // The write-back happens under the same lock as the read, so no other holder of the lock can
    // change the record in between. A failure throws before any setting is applied.
    if (read->IsVersionChanged) {
      auto write = std::make_shared<UISettingDataWriteApi>();
      auto written = kiv::KivDataApi::ExecuteAsync(write, token);
      co_await written;
      if (write->ResultType() != kiv::DataApiResultType::Success) {
        throw std::runtime_error("the settings could not be written");
      }
    }
  }
  plat::Debug::Log("settings applied at start: fps " + settings->Fps + ", bgm " + std::to_string(settings->BgmVolume) +
                   ", se " + std::to_string(settings->SeVolume) + ", ad " + std::to_string(settings->AdVolume) +
                   ", vibration " + (settings->IsVibration ? "on" : "off") + ", language " + settings->Language);
  ChangeFps(settings->Fps);
  ChangeVolume(settings->BgmVolume, settings->SeVolume, settings->AdVolume);
  ChangeVibration(settings->IsVibration);
  auto language = SetLanguageAsync(settings->Language, token);
  co_await language;
}

void ProjectUtil::ChangeFps(const std::string& fps) {
  if (fps == "30Fps") plat::Application::set_targetFrameRate(30);
  if (fps == "60Fps") plat::Application::set_targetFrameRate(60);
}

// Turns steps into fractions: 15 gives 1.0, 6 gives 0.4, 0 gives silence. The advert volume is
// only stored here, never passed to KivSound; readers fetch it through AdSoundVolume.
void ProjectUtil::ChangeVolume(std::int32_t bgmVolume, std::int32_t seVolume, std::int32_t adVolume) {
  const float bgm = static_cast<float>(bgmVolume) / 15.0f;
  const float se = static_cast<float>(seVolume) / 15.0f;
  // Without the sound service (an offline start, tests) only the stored volumes change.
  if (kiv::KivSound::Player()) {
    kiv::KivSound::SetVolumeBgm(bgm);
    kiv::KivSound::SetVolumeSe(se);
  }
  g_seSoundVolume = se;
  g_bgmSoundVolume = bgm;
  g_adSoundVolume = static_cast<float>(adVolume) / 15.0f;
}

void ProjectUtil::ChangeVibration(bool isVibration) {
  // Without an event player the call has no effect, and the choice is not remembered here.
  if (kiv::KivVibration::EventPlayer()) kiv::KivVibration::SetEnable(isVibration);
}

// The first entry with the key decides. If its code is outside the four listed, the search stops
// and "en-US" is returned, even if a later entry repeats the key with a known code.
std::string ProjectUtil::LocaleCodeOf(const std::string& language) {
  const auto& localize = State().localize;
  if (localize) {
    for (const auto& entry : localize->localizeSettingsData) {
      if (entry.localizeKey != language) continue;
      for (const char* code : {"en-US", "ja", "zh-CN", "zh-Hant"}) {
        if (entry.localeCode == code) return code;
      }
      break;
    }
  }
  return "en-US";
}

// Polls once per frame until the localisation system exists, so a caller awaiting it may wait many
// frames. An exception derived from std::exception ends here and does not reach LoadSettingsAsync.
plat::Task<> ProjectUtil::SetLanguageAsync(std::string language, plat::CancellationToken token) {
  if (g_isDisposed) co_return;
  try {
    while (plat::LocalizationSystem::CurrentOrNull() == nullptr) co_await plat::NextFrame(token);
    if (const auto locale = LocaleOf(language)) kiv::KivLocalize::SetSelectLocale(*locale);
  } catch (const std::exception&) {
    // Choosing the language is best effort: the game goes on in the locale it has.
  }
}

// Does not wait: without a localisation system the locale stays as it is, yet the request header
// is still refreshed. It does not write the settings record.
void ProjectUtil::ChangeLanguage(const std::string& language) {
  if (g_isDisposed) return;
  if (const auto locale = LocaleOf(language)) kiv::KivLocalize::SetSelectLocale(*locale);
  EnvUtil::SetNetLanguageHeaderFromUserData();
}

float ProjectUtil::AdSoundVolume() { return g_adSoundVolume; }
float ProjectUtil::SeSoundVolume() { return g_seSoundVolume; }
float ProjectUtil::BgmSoundVolume() { return g_bgmSoundVolume; }
// The setters replace only the stored number; unlike ChangeVolume they do not reach KivSound.
void ProjectUtil::SetAdSoundVolume(float volume) { g_adSoundVolume = volume; }
void ProjectUtil::SetSeSoundVolume(float volume) { g_seSoundVolume = volume; }
void ProjectUtil::SetBgmSoundVolume(float volume) { g_bgmSoundVolume = volume; }

// These six only publish an event and leave g_adSoundVolume unchanged. The event id is the hash of
// the text, so a listener must hash exactly the same string.
void ProjectUtil::SetAdSoundOff() { PublishProject("StreamingVideoStopSound"); }
void ProjectUtil::SetAdSoundOn() { PublishProject("StreamingVideoStartSound"); }
void ProjectUtil::SetAdSound20() { PublishProject("StreamingVideo20Sound"); }
void ProjectUtil::SetAdSound50() { PublishProject("StreamingVideo50Sound"); }
void ProjectUtil::SetAdSound80() { PublishProject("StreamingVideo80Sound"); }
void ProjectUtil::SetAdSound100() { PublishProject("StreamingVideo100Sound"); }

// --- notification schedules ---------------------------------------------------------------------------

plat::Task<> ProjectUtil::SetLocalNotificationScheduleAsync(saved::ELocalNotificationKind kind, std::int32_t id,
                                                           std::optional<std::string> uniqueId,
                                                           plat::CancellationToken token) {
  auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::LocalNotificationSaveFileName, token);
  auto record = co_await ReadSchedules(token);
  if (!record->ScheduleList) record->ScheduleList.emplace();
  // Appends without looking for an equal entry, so the same kind and uniqueId can be stored twice;
  // a lookup then returns the older one and a removal erases both.
  record->ScheduleList->push_back(LocalNotificationScheduleData{id, kind, uniqueId.value_or(std::string())});
  co_await WriteSchedules(token);
}

plat::Task<> ProjectUtil::RemoveLocalNotificationScheduleAsync(saved::ELocalNotificationKind kind,
                                                              std::optional<std::string> uniqueId,
                                                              plat::CancellationToken token) {
  auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::LocalNotificationSaveFileName, token);
  auto record = co_await ReadSchedules(token);
  // Nothing to remove, so the write is skipped. A list with entries is written back even when none
  // of them matches.
  if (!record->ScheduleList || record->ScheduleList->empty()) co_return;
  std::erase_if(*record->ScheduleList, [&](const auto& d) { return Matches(d, kind, uniqueId); });
  co_await WriteSchedules(token);
}

plat::Task<std::optional<LocalNotificationScheduleData>> ProjectUtil::GetLocalNotificationScheduleAsync(
    saved::ELocalNotificationKind kind, std::optional<std::string> uniqueId, plat::CancellationToken token) {
  auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::LocalNotificationSaveFileName, token);
  auto record = co_await ReadSchedules(token);
  if (record->ScheduleList) {
    for (const auto& d : *record->ScheduleList) {
      if (Matches(d, kind, uniqueId)) co_return d;
    }
  }
  co_return std::nullopt;
}

// --- rules -------------------------------------------------------------------------------------------------

namespace {

// `me` of the stored record of type T; null when T is not stored (never makes one).
template <class T>
std::shared_ptr<const Myself> StoredMe(kiv::DataModelContainer& store) {
  // The check comes before Get because asking for a record that is not stored could create one.
  if (!store.Contains<T>()) return nullptr;
  return store.Get<T>()->me;
}

}  // namespace

std::shared_ptr<const Myself> ProjectUtil::GetLatestMyself() {
  const auto& store = State().dataModels;
  if (!store) return nullptr;
  // A stored record whose `me` is null does not end the search; the next record type is tried.
  if (auto me = StoredMe<GetMeApiResult>(*store)) return me;
  if (auto me = StoredMe<GetPageCommonInfoApiResult>(*store)) return me;
  return StoredMe<GetHomeInfoApiResult>(*store);
}

bool ProjectUtil::IsGuestUser() {
  const auto me = GetLatestMyself();
  return me && me->guest;
}

bool ProjectUtil::IsLandUsageRateOver(float usageRate) {
  const auto& settings = State().settings;
  // Strictly greater: a rate equal to the limit is not over it. Without settings the answer is
  // false.
  return settings && usageRate > settings->landCongestionUsageRate;
}

float ProjectUtil::GetInputPassCodeIntervalTimeSec() {
  const auto& settings = State().settings;
  return settings ? settings->inputPassCodeIntervalTimeSec : 0.0f;
}

bool ProjectUtil::IsAcquiredTimeElapsed(const plat::DateTime& acquiredAt) { return HoursNotPassed(acquiredAt, 0); }

bool ProjectUtil::IsAcquiredTimeElapsedForZavo(const plat::DateTime& acquiredAt) { return HoursNotPassed(acquiredAt, 1); }

// The threshold is inclusive, unlike the land usage rate. REVIVAL is measured against the high
// value and the five other listed effects against the low one; other types never count as a great
// success.
bool ProjectUtil::IsTacklePowerUpGreatSuccess(ETackleSkillEffectType effectType, float value) {
  const auto& settings = State().settings;
  if (!settings) return false;
  switch (effectType) {
    case ETackleSkillEffectType::BONUS:
    case ETackleSkillEffectType::AUTO_REPAIR:
    case ETackleSkillEffectType::SHIELD:
    case ETackleSkillEffectType::LURE_BOOST:
    case ETackleSkillEffectType::REEL_BOOST:
      return value >= settings->tacklePowerUpLowGreatSuccessValue;
    case ETackleSkillEffectType::REVIVAL:
      return value >= settings->tacklePowerUpHighGreatSuccessValue;
    default:
      return false;
  }
}

}  // namespace nerolu

namespace nerolu {

// --- links -------------------------------------------------------------------------------------------------

namespace {

// The master data's link when it names one, else the web site's page at `fallbackPath`.
void OpenCommunityLink(std::string GameMasterData::*member, std::string_view fallbackPath) {
  std::string url;
  if (const auto& store = State().dataModels; store && store->Contains<GameMasterData>()) {
    url = store->Get<GameMasterData>().get()->*member;
  }
  if (url.empty()) url = EnvUtil::JoinUrl(WebSiteUrl(), fallbackPath);
  plat::Application::OpenURL(url);
}

}  // namespace

// Has to run before a fallback link is opened, since the fallback is joined to whatever address is
// stored at that moment.
void ProjectUtil::SetWebSiteUrl(std::string webSiteUrl) { WebSiteUrl() = std::move(webSiteUrl); }

void ProjectUtil::OpenXUrl() { OpenCommunityLink(&GameMasterData::XUrl, "/x"); }

void ProjectUtil::OpenDiscord() { OpenCommunityLink(&GameMasterData::DiscordUrl, "/discord"); }

}  // namespace nerolu
