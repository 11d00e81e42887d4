/*
 * Keeps the two process-wide lists of places and walks them: Configure runs the filled
 * registrations into a builder, and ResolveRootServices turns the filled resolvers into services.
 * A place has to be filled before its list is walked to take part. The lists outlive any scope, so
 * a later boot finds them as they were left. The tick clock here feeds the random seed.
 */
#include "game/app/boot/ProjectRegistrations.h"

#include <chrono>
#include <utility>

namespace nerolu {

OrderedSlots<ProjectRegistrations::Registration>& ProjectRegistrations::RootScope() {
  // Built on the first call. The names are the keys used by Fill and IsFilled, so a rename must be
  // made at the filling code as well, and moving a name also moves its build callbacks.
  static OrderedSlots<Registration> slots{
      "RandomGenerator",
      "ProjectSettings",
      "ProjectService",
      "StyleSettingsRepository",
      "AssetLoader",
      "LocalUserDataRepository",
      "GameSoundPlayer",
      "LocalNotificationCenter",
      "ServiceBuilder",
      "DialogBuilder",
      "UINewsDialogViewModel",
      "CutSceneBuilder",
      "LoadingBuilder",
      "PageCommonBuilder",
      "FadeBuilder",
      "NotificationBuilder",
      "UIWalletV2WalletMakePasscodeViewModel",
      "UIWalletV2SecretPhraseViewModel",
      "UIWalletNewImportWalletViewModel",
      "UIWalletV2WalletTransferTokenViewModel",
      "UIWalletV2WalletTransferNftViewModel",
      "UIPlayerIconBtnViewModel",
      "UIWalletV2WalletSwapViewModel",
      "UIUtil",
      "EnvUtil",
      "AssetUtil",
      "Style",
      "ProjectUtil",
      "LocalUserDataUtil",
      "EffectUtil",
      "MarkerUtil",
      "SaveFileUtil",
      "ProjectAsyncStartEntryPoint",
  };
  return slots;
}

OrderedSlots<ProjectRegistrations::ServiceResolver>& ProjectRegistrations::RootServices() {
  static OrderedSlots<ServiceResolver> slots{
      "ProjectService",         "StyleSettingsRepository", "AssetLoader",       "GameSoundPlayer",
      "LocalNotificationCenter", "PageCommonInfoService",  "DeckInfoService",   "TackleInfoService",
      "TackleBoxInfoService",   "ShopInfoService",         "ItemInfoService",   "TicketInfoService",
      "LandInfoService",        "WhaleInfoService",        "GameInfoService",   "RecipeInfoService",
      "RankingInfoService",     "TipsInfoService",         "VersionInfoService",
  };
  return slots;
}

void ProjectRegistrations::Configure(plat::di::ContainerBuilder& builder) {
  RootScope().ForEachFilled([&](const std::string&, const Registration& registration) { registration(builder); });
}

std::vector<std::shared_ptr<kiv::IService>> ProjectRegistrations::ResolveRootServices(
    plat::di::IObjectResolver& resolver) {
  std::vector<std::shared_ptr<kiv::IService>> services;
  // Empty places add no entry, so the result can be shorter than the list of names and an index
  // does not identify a service.
  RootServices().ForEachFilled([&](const std::string&, const ServiceResolver& resolve) {
    services.push_back(resolve(resolver));
  });
  return services;
}

std::int64_t UtcNowTicks() noexcept {
  // Ticks between 0001-01-01 and 1970-01-01.
  constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // Division by 100 drops the remainder: one second after the Unix epoch is 1000000000 / 100 =
  // 10000000 ticks on top of the offset.
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

}  // namespace nerolu
