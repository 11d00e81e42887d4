#pragma once
// UIOfflineTitleViewModel: the title's main view model when the application is offline. It
// answers every step with fixed data and calls no server: the version step gives the
// build label "9.9.9" and ends the version wait, the guest start succeeds with an
// initialised player, the player has the local avatar, the support id is "99999999",
// nothing is to download and no game runs. Its page load runs that version step and binds
// all nine login steps (answering at once), so the offline title never waits forever.

#include <any>
#include <cstdint>
#include <string>

#include "game/pages/title/UITitleMainViewModel.h"

namespace nerolu {

class UIOfflineTitleViewModel : public UITitleMainViewModel {
 public:
  /// The build label the offline version step shows.
  static constexpr const char* OfflineVersion = "9.9.9";
  /// The local picture of the offline player's avatar (and of every offline choice).
  static constexpr const char* OfflineAvatarImagePath =
      "Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/Zavo_001.png";
  static constexpr const char* OfflineSupportId = "99999999";
  /// How many avatars the offline choice offers.
  static constexpr int OfflineAvatarCount = 15;

  UIOfflineTitleViewModel();

  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> LoadServerVersionAndLandImageUrlAndDisplayApiAsync(plat::CancellationToken token) override;
  plat::Task<> LoadAssetsVersionAsync(plat::CancellationToken token) override;
  plat::Task<> OnCheckServerStateApiAsync(plat::CancellationToken token) override;
  plat::Task<bool> StartAsGuestAsync(plat::CancellationToken token) override;
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnGetMeApiForSupportIdAsync(plat::CancellationToken token) override;
  plat::Task<> OnGetAvatarsApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnUpdateMyAvatarApiAsync(std::int32_t avatarId, plat::CancellationToken token) override;
  plat::Task<> SaveUserIdAndAccessTokenAsync(plat::CancellationToken token) override;
  plat::Task<bool> CheckPlayInGame(plat::CancellationToken token) override;
  plat::Task<> GetAllDownLodAssetsSizeAsync(plat::CancellationToken token) override;
};

/// The offline twin under the name the title's other models follow.
using UITitleTestMainViewModel = UIOfflineTitleViewModel;

}  // namespace nerolu
