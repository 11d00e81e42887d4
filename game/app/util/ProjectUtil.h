#pragma once
// ProjectUtil: the game's facade for the user's settings and small project-wide rules. One
// instance is made by the root scope; it binds the facade from its constructor and Dispose
// unbinds it and marks it disposed, after which the settings operations do nothing.
//
// The settings record ("SettingUISettingSaveFileData", version 2) is applied at start:
// frame rate, music, sound-effect and advert volumes (steps of 15), vibration, language.
// Local notification schedules ("LocalNotificationData", version 1) are read, changed and
// written one operation after another (SaveFileLocks), so none loses another's change.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/util/ChangeColorDefine.h"
#include "game/protocol/Enums.h"
#include "game/protocol/RecordsFwd.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/time/DateTime.h"

namespace kiv {
class DataModelContainer;
}

namespace nerolu {

struct ProjectSettings;

/// One language of the localisation settings.
struct ProjectLocalizeSettingsData {
  std::string localeCode;  // "en-US", "ja", "zh-CN" or "zh-Hant"
  std::string comment;
  std::string localizeKey;  // the value stored in UISettingData::Language
  std::string localizeStringTableName;
  std::string localizeSettingBtnName;
};

struct ProjectLocalizeSettings {
  std::vector<ProjectLocalizeSettingsData> localizeSettingsData;
};

class ProjectUtil final : public plat::IDisposable {
 public:
  static constexpr std::int32_t SettingSaveFileVersion = 2;

  ProjectUtil(std::shared_ptr<kiv::DataModelContainer> dataModels, std::shared_ptr<const ProjectSettings> settings,
              std::shared_ptr<const ProjectLocalizeSettings> localizeSettings);
  ~ProjectUtil() override;
  ProjectUtil(const ProjectUtil&) = delete;
  ProjectUtil& operator=(const ProjectUtil&) = delete;
  void Dispose() override;

  [[nodiscard]] static std::shared_ptr<const ProjectSettings> GetProjectSettings();
  [[nodiscard]] static std::shared_ptr<const ProjectLocalizeSettings> GetProjectLocalizeSettings();
  /// The root service's chain kind; NoChain before the root installs its source and once
  /// the root service is gone.
  [[nodiscard]] static ChangeColorChainEnum GetCurrentChainKind();
  /// The source of GetCurrentChainKind (the root installs the root service's; empty removes it).
  static void SetCurrentChainKindSource(std::function<std::optional<ChangeColorChainEnum>()> source);

  // --- settings ------------------------------------------------------------------------------
  /// Reads the settings record (writing it back when it was missing or of another
  /// version), applies it and selects its language.
  static plat::Task<> LoadSettingsAsync(plat::CancellationToken token);
  /// "30Fps" or "60Fps"; any other text changes nothing.
  static void ChangeFps(const std::string& fps);
  static void ChangeVolume(std::int32_t bgmVolume, std::int32_t seVolume, std::int32_t adVolume);
  static void ChangeVibration(bool isVibration);
  /// Selects the language of a localize key once the localisation system is there;
  /// failures are swallowed.
  static plat::Task<> SetLanguageAsync(std::string language, plat::CancellationToken token);
  /// Selects it at once and refreshes the language header of the server requests.
  static void ChangeLanguage(const std::string& language);
  /// The locale code a localize key selects ("en-US" when no entry or an unknown code).
  [[nodiscard]] static std::string LocaleCodeOf(const std::string& language);

  [[nodiscard]] static float AdSoundVolume();
  [[nodiscard]] static float SeSoundVolume();
  [[nodiscard]] static float BgmSoundVolume();
  static void SetAdSoundVolume(float volume);
  static void SetSeSoundVolume(float volume);
  static void SetBgmSoundVolume(float volume);

  static void SetAdSoundOff();
  static void SetAdSoundOn();
  static void SetAdSound20();
  static void SetAdSound50();
  static void SetAdSound80();
  static void SetAdSound100();

  // --- notification schedules -------------------------------------------------------------------
  static plat::Task<> SetLocalNotificationScheduleAsync(saved::ELocalNotificationKind kind, std::int32_t id,
                                                        std::optional<std::string> uniqueId,
                                                        plat::CancellationToken token);
  static plat::Task<> RemoveLocalNotificationScheduleAsync(saved::ELocalNotificationKind kind,
                                                           std::optional<std::string> uniqueId,
                                                           plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::optional<LocalNotificationScheduleData>> GetLocalNotificationScheduleAsync(
      saved::ELocalNotificationKind kind, std::optional<std::string> uniqueId, plat::CancellationToken token);

  // --- rules -------------------------------------------------------------------------------------
  /// The player's record as the server last sent it: `me` of the stored GetMe, else of the
  /// stored page-common info, else of the stored home info; null when none holds one.
  [[nodiscard]] static std::shared_ptr<const Myself> GetLatestMyself();
  /// Whether the latest player record is a guest's (false while there is none).
  [[nodiscard]] static bool IsGuestUser();
  [[nodiscard]] static bool IsLandUsageRateOver(float usageRate);
  [[nodiscard]] static float GetInputPassCodeIntervalTimeSec();
  /// True while fewer hours than element 0 of acquiredTimeElapsed have passed.
  [[nodiscard]] static bool IsAcquiredTimeElapsed(const plat::DateTime& acquiredAt);
  /// The same with element 1.
  [[nodiscard]] static bool IsAcquiredTimeElapsedForZavo(const plat::DateTime& acquiredAt);
  [[nodiscard]] static bool IsTacklePowerUpGreatSuccess(ETackleSkillEffectType effectType, float value);

  // --- links -------------------------------------------------------------------------------------
  /// The product's web site, a setting of the build: the community links fall back to its
  /// "/x" and "/discord" pages when the master data names none.
  static void SetWebSiteUrl(std::string webSiteUrl);
  /// Opens the master data's XUrl in the device's browser, else the web site's "/x".
  static void OpenXUrl();
  /// Opens the master data's DiscordUrl, else the web site's "/discord".
  static void OpenDiscord();

 private:
  std::shared_ptr<kiv::DataModelContainer> dataModels_;
  std::shared_ptr<const ProjectSettings> settings_;
  std::shared_ptr<const ProjectLocalizeSettings> localizeSettings_;
};

}  // namespace nerolu
