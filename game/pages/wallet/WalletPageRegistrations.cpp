/*
 * Registers the wallet page's components by name, each with a function that reads the component's
 * template JSON into its fields. For links only the path is stored here; the components resolve
 * them later with themselves as owner. Reading is lenient: a key that is missing or has the wrong
 * JSON type leaves its field as it was. Classes with a RegisterComponent of their own are
 * registered through that instead.
 */
#include "game/pages/wallet/WalletPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/pages/wallet/UIWalletV2CreateWalletTop.h"
#include "game/pages/wallet/UIWalletV2GoogleDriveImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2ImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnabler.h"
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"
#include "game/pages/wallet/onboarding/UIWalletV2InputSecretPhrase.h"
#include "game/pages/wallet/page/UIWalletV2Top.h"
#include "game/pages/wallet/onboarding/UIWalletV2NewImportWallet.h"
#include "game/pages/wallet/onboarding/UIWalletV2SecretPhrase.h"
#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"
#include "game/pages/wallet/spending/UIWalletV2TopSpendingTop.h"
#include "game/pages/wallet/wallettab/UIWalletV2TopWalletTop.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

// The type is checked first because get<std::string>() throws on any other type. A key spelt
// differently in the template passes silently and shows up only later, as a link without a path.
template <class T>
void WalletPageLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
void RegisterWalletPagePlain(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T&, const nlohmann::json&) {});
}

}  // namespace

// The string, not the class, ties a template to its registration: a class can be renamed freely,
// but a changed string cuts off the templates that use it.
void WalletPageRegistrations::RegisterComponents() {
  using plat::ComponentRegistry;
  // A new link field on the scope needs a line here as well as in its copy constructor and in
  // Configure.
  ComponentRegistry::Register<UIWalletV2TopLifeTimeScope>(
      "UIWalletV2TopLifeTimeScope", [](UIWalletV2TopLifeTimeScope& c, const nlohmann::json& j) {
        WalletPageLink(j, "pageListTab", c.pageListTab);
        WalletPageLink(j, "spendingTop", c.spendingTop);
        WalletPageLink(j, "walletV2Top", c.walletV2Top);
        WalletPageLink(j, "createWalletTop", c.createWalletTop);
        WalletPageLink(j, "importWalletTop", c.importWalletTop);
        // The sub-pages are named in two places: by these three keys for injection, and in the
        // controller's "overlayPageList" for opening. A new sub-page needs both.
        WalletPageLink(j, "walletTransferNftTop", c.walletTransferNftTop);
        WalletPageLink(j, "walletTransferTokenTop", c.walletTransferTokenTop);
        WalletPageLink(j, "walletSwapTop", c.walletSwapTop);
        WalletPageLink(j, "googleDriveImportWalletTop", c.googleDriveImportWalletTop);
      });
  ComponentRegistry::Register<UIWalletV2TopDisplayStateEnabler>(
      "UIWalletV2TopDisplayStateEnabler", [](UIWalletV2TopDisplayStateEnabler& c, const nlohmann::json& j) {
        // A quoted "1" or a 1.0 is not an integer to the JSON library, so walletKind keeps its
        // default. Templates store the enumerator's number, so renumbering
        // UIWalletV2TopDisplayState changes what existing templates mean.
        if (const auto it = j.find("walletKind"); it != j.end() && it->is_number_integer())
          c.walletKind = static_cast<UIWalletV2TopDisplayState>(it->get<int>());
        WalletPageLink(j, "target", c.target);
      });
  ComponentRegistry::Register<UIWalletV2TopSubPageOverlayController>(
      "UIWalletV2TopSubPageOverlayController", [](UIWalletV2TopSubPageOverlayController& c, const nlohmann::json& j) {
        WalletPageLink(j, "basePage", c.basePage);
        // An empty array empties the list, while a missing key leaves it alone.
        if (const auto it = j.find("overlayPageList"); it != j.end() && it->is_array()) {
          // Cleared first, so reading replaces earlier entries instead of adding to them.
          c.overlayPageList.clear();
          for (const auto& path : *it) {
            // The link is added before its path is checked, which keeps positions equal to the
            // template's: ["a", null, "b"] gives three links, the second without a path.
            c.overlayPageList.emplace_back();
            if (path.is_string()) c.overlayPageList.back().SetPath(path.get<std::string>());
          }
        }
      });
  ComponentRegistry::Register<UIWalletV2CreateWalletTop>(
      "UIWalletV2CreateWalletTop", [](UIWalletV2CreateWalletTop& c, const nlohmann::json& j) {
        WalletPageLink(j, "commonRoot", c.commonRoot);
        // The import tops below read the same key, but each from its own component's JSON, so
        // their paths are independent.
        WalletPageLink(j, "walletMakePasscode", c.walletMakePasscode);
        WalletPageLink(j, "walletSecretPhrase", c.walletSecretPhrase);
        WalletPageLink(j, "walletInputSecretPhrase", c.walletInputSecretPhrase);
      });
  ComponentRegistry::Register<UIWalletV2ImportWalletTop>(
      "UIWalletV2ImportWalletTop", [](UIWalletV2ImportWalletTop& c, const nlohmann::json& j) {
        WalletPageLink(j, "commonRoot", c.commonRoot);
        WalletPageLink(j, "newImportWallet", c.newImportWallet);
        WalletPageLink(j, "walletMakePasscode", c.walletMakePasscode);
      });
  ComponentRegistry::Register<UIWalletV2GoogleDriveImportWalletTop>(
      "UIWalletV2GoogleDriveImportWalletTop", [](UIWalletV2GoogleDriveImportWalletTop& c, const nlohmann::json& j) {
        WalletPageLink(j, "commonRoot", c.commonRoot);
        WalletPageLink(j, "walletMakePasscode", c.walletMakePasscode);
      });
  // These four classes bind their own fields, so a change to their template keys belongs in the
  // class and not here.
  UIWalletV2WalletMakePasscode::RegisterComponent();
  UIWalletV2SecretPhrase::RegisterComponent();
  UIWalletV2InputSecretPhrase::RegisterComponent();
  UIWalletV2NewImportWallet::RegisterComponent();
  // No sub-page controller is linked here; of the two tabs, only the wallet tab below has an
  // "overlayController" key.
  ComponentRegistry::Register<UIWalletV2TopSpendingTop>(
      "UIWalletV2TopSpendingTop", [](UIWalletV2TopSpendingTop& c, const nlohmann::json& j) {
        WalletPageLink(j, "commonRoot", c.commonRoot);
        WalletPageLink(j, "switchingDisplayOfTokenAndNft", c.switchingDisplayOfTokenAndNft);
        WalletPageLink(j, "transferHistoryListFrame", c.transferHistoryListFrame);
        WalletPageLink(j, "transferNftListAreaRect", c.transferNftListAreaRect);
        WalletPageLink(j, "refreshFunction", c.refreshFunction);
      });
  ComponentRegistry::Register<UIWalletV2TopWalletTop>(
      "UIWalletV2TopWalletTop", [](UIWalletV2TopWalletTop& c, const nlohmann::json& j) {
        WalletPageLink(j, "commonRoot", c.commonRoot);
        WalletPageLink(j, "baseInfoPopup", c.baseInfoPopup);
        WalletPageLink(j, "swapButton", c.swapButton);
        WalletPageLink(j, "transferButton", c.transferButton);
        WalletPageLink(j, "receiveButton", c.receiveButton);
        WalletPageLink(j, "baseInfoButton", c.baseInfoButton);
        WalletPageLink(j, "switchingDisplayOfTokenAndNft", c.switchingDisplayOfTokenAndNft);
        WalletPageLink(j, "transferHistoryListFrame", c.transferHistoryListFrame);
        // The tab gets just the link to the controller; the paths of the base view and the
        // sub-pages are read by the controller's own registration above.
        WalletPageLink(j, "overlayController", c.overlayController);
        WalletPageLink(j, "refreshFunction", c.refreshFunction);
      });
  // The page view has no key in the scope's registration, because the scope finds it among the
  // components of its own object.
  UIWalletV2Top::RegisterComponent();
}

}  // namespace nerolu
