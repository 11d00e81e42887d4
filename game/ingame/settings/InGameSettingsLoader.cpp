/*
 * Loads the main settings asset, then fills its state-settings fields one by one from the
 * addresses it holds. Each asset is copied into an object of its own before its handle is
 * released, so the result does not depend on loaded assets. The main asset has to come first
 * because it supplies the other addresses.
 */
#include "game/ingame/settings/InGameSettingsLoader.h"

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/SettingsRegistry.h"

namespace nerolu {

namespace {

plat::Task<std::shared_ptr<kiv::KivStateSettings>> LoadInGameStateSettingsAsync(std::string address,
                                                                                plat::CancellationToken token) {
  // An empty address means the asset names no such settings; nothing is loaded and the field
  // becomes null.
  if (address.empty()) co_return nullptr;
  plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
      kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(std::move(address), std::move(token));
  const auto handle = co_await load;
  // The copy has to be made before UnLoadAsset, since the handle's result belongs to the loaded
  // asset.
  auto settings = std::make_shared<kiv::KivStateSettings>(*handle.Result());
  kiv::AddressableController::UnLoadAsset(handle);
  co_return settings;
}

}  // namespace

plat::Task<std::shared_ptr<InGameSettings>> LoadInGameSettingsAsync(std::string address, plat::CancellationToken token) {
  // The token is copied here, not moved, because the nine loads below still need it.
  plat::Task<kiv::AddressableController::AssetHandle<InGameSettings>> load =
      kiv::AddressableController::LoadAssetAsync<InGameSettings>(std::move(address), token);
  const auto handle = co_await load;
  // The fields below are written into this copy, which leaves the loaded asset itself unchanged.
  auto settings = std::make_shared<InGameSettings>(*handle.Result());
  kiv::AddressableController::UnLoadAsset(handle);
  // Each load starts after the previous one has been awaited, so the loads run in sequence and
  // their times add up.
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> server =
      LoadInGameStateSettingsAsync(settings->inGameServerStateSettingsAddress, token);
  settings->inGameServerStateSettings = co_await server;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> hitSign =
      LoadInGameStateSettingsAsync(settings->inGameHitSignEffectStateSettingsAddress, token);
  settings->inGameHitSignEffectStateSettings = co_await hitSign;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> random =
      LoadInGameStateSettingsAsync(settings->inGameRandomStateSettingsAddress, token);
  settings->inGameRandomStateSettings = co_await random;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> cutScene =
      LoadInGameStateSettingsAsync(settings->inGameCutSceneStateSettingsAddress, token);
  settings->inGameCutSceneStateSettings = co_await cutScene;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> advert =
      LoadInGameStateSettingsAsync(settings->inGameAdvertisementStateSettingsAddress, token);
  settings->inGameAdvertisementStateSettings = co_await advert;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> phase =
      LoadInGameStateSettingsAsync(settings->inGameStateSettingsAddress, token);
  settings->inGameStateSettings = co_await phase;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> tackle =
      LoadInGameStateSettingsAsync(settings->inGameTackleStateSettingsAddress, token);
  settings->inGameTackleStateSettings = co_await tackle;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> multiHit =
      LoadInGameStateSettingsAsync(settings->inGameTackleMultiHitStateSettingsAddress, token);
  settings->inGameTackleMultiHitStateSettings = co_await multiHit;
  plat::Task<std::shared_ptr<kiv::KivStateSettings>> input =
      LoadInGameStateSettingsAsync(settings->inGameUserInputStateSettingsAddress, token);
  settings->inGameUserInputStateSettings = co_await input;
  // Reached when all nine loads have ended; if one throws, the caller gets the exception and no
  // partly filled settings.
  co_return settings;
}

}  // namespace nerolu
