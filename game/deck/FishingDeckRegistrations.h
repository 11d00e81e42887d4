#pragma once
// FishingDeckRegistrations: fills the game-play scope's deck places: the settings (read
// from the asset at FishingDeckSettings::AssetAddress, empty when it is missing), the one
// deck view model (also the page frame's IFishingDeckViewModel), the deck service on its
// own scene object (removed again when the scope ends) and the FishingDeckUtil facade, and
// the animal provider on its own scene object (the animals of AnimalSettingsAddress: the
// seagull group; what it creates is injected from the game-play container). It fills the scope's "FishingDeckService" and "AnimalService" service places:
// when the scope is built they activate both objects, resolve FishingDeckUtil and inject
// the deck (FishingDeckService::InjectChild); the scope then starts both services after
// the wallet's, in two phases.

namespace nerolu {

class FishingDeckRegistrations {
 public:
  /// The animal provider's settings asset.
  static constexpr const char* AnimalSettingsAddress =
      "Assets/Project/Runtime/Asset/Local/Common/Animal/AnimalSettings.asset";

  /// Fills each place that is still empty (a second call changes nothing); call it before
  /// FrameRegistrations::InstallRootRegistrations, whose stand-in deck view model would
  /// otherwise take the "FishingDeckViewModel" place.
  static void Install();
  /// Names the deck's scene components for templates: "SeagullObject" (with its two clip
  /// players' paths) and "AnimalService". The platform types its templates hold (clip
  /// players, sprites, skeletons, masks) are the platform's, named at the framework's
  /// start. Install calls it.
  static void RegisterComponents();
};

}  // namespace nerolu
