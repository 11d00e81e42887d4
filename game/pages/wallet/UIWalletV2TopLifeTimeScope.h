#pragma once
// UIWalletV2TopLifeTimeScope: the wallet page's scope, on the page's root object, one per
// page scene. Its container is built under the game-play scope's (under the root scope's
// when no game-play scope lives) and holds, for the life of the page: the tab bar, the
// five tops and the three sub-pages of the scene (the tabs also under the seams the
// states call), the main view model (online or offline by its factory), the two tab view
// models, the list frame's view model and the scope itself. When it is built every
// injectable component of its own object (the page view) and every top is injected.
// Destroying the page's object disposes the container.
//
// Template fields (paths from the scope's object): "pageListTab", "spendingTop",
// "walletV2Top", "createWalletTop", "importWalletTop", "walletTransferNftTop",
// "walletTransferTokenTop", "walletSwapTop", "googleDriveImportWalletTop".

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/app/gameplay/GamePageLifeTimeScope.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayTarget.h"

namespace nerolu {

class UIPageListTab;
class UIWalletV2CreateWalletTop;
class UIWalletV2GoogleDriveImportWalletTop;
class UIWalletV2ImportWalletTop;

class UIWalletV2TopLifeTimeScope final : public GamePageLifeTimeScope<UIWalletV2TopLifeTimeScope> {
 public:
  UIWalletV2TopLifeTimeScope() = default;
  UIWalletV2TopLifeTimeScope(const UIWalletV2TopLifeTimeScope& other);

  kiv::ComponentLink<UIPageListTab> pageListTab;
  kiv::ComponentLink<UIWalletV2TopDisplayStateEnablerTarget> spendingTop;
  kiv::ComponentLink<UIWalletV2TopDisplayStateEnablerTarget> walletV2Top;
  kiv::ComponentLink<UIWalletV2CreateWalletTop> createWalletTop;
  kiv::ComponentLink<UIWalletV2ImportWalletTop> importWalletTop;
  kiv::ComponentLink<UIWalletV2TopSubPageOverlayTarget> walletTransferNftTop;
  kiv::ComponentLink<UIWalletV2TopSubPageOverlayTarget> walletTransferTokenTop;
  kiv::ComponentLink<UIWalletV2TopSubPageOverlayTarget> walletSwapTop;
  kiv::ComponentLink<UIWalletV2GoogleDriveImportWalletTop> googleDriveImportWalletTop;

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
