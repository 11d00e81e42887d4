/*
 * Ties the swap sub-page to the template loader and to dependency injection. The component
 * registrations tell the loader how to fill the two swap components from a template's JSON, and
 * the root registration supplies the view model that the swap form later resolves when it is
 * injected.
 */
#include "game/pages/wallet/subpages/swap/SwapSubPageRegistrations.h"

#include <nlohmann/json.hpp>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwap.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapTop.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapViewModel.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

// The registered names and the field keys are matched as strings against the template, so renaming
// a C++ member is harmless while changing a string here needs the same change in the templates.
void SwapSubPageRegistrations::RegisterComponents() {
  using plat::ComponentRegistry;
  using wallet_dialog::ReadLink;
  ComponentRegistry::Register<UIWalletV2WalletSwapTop>(
      "UIWalletV2WalletSwapTop", [](UIWalletV2WalletSwapTop& c, const nlohmann::json& j) {
        ReadLink(j, "commonRoot", c.commonRoot);
        ReadLink(j, "walletSwap", c.walletSwap);
      });
  ComponentRegistry::Register<UIWalletV2WalletSwap>("UIWalletV2WalletSwap", [](UIWalletV2WalletSwap& c,
                                                                               const nlohmann::json& j) {
    ReadLink(j, "fromTokenTokenImg", c.fromTokenTokenImg);
    ReadLink(j, "toTokenTokenImg", c.toTokenTokenImg);
    ReadLink(j, "fromTokenBtn", c.fromTokenBtn);
    ReadLink(j, "toTokenBtn", c.toTokenBtn);
    ReadLink(j, "getEthButton", c.getEthButton);
    ReadLink(j, "inputQuantityField", c.inputQuantityField);
    ReadLink(j, "allButton", c.allButton);
    ReadLink(j, "allButtonText", c.allButtonText);
    ReadLink(j, "switchButton", c.switchButton);
    ReadLink(j, "placeholderTxtObject", c.placeholderTxtObject);
    ReadLink(j, "tradeAmountTxt", c.tradeAmountTxt);
    ReadLink(j, "tradeAmountTxtObject", c.tradeAmountTxtObject);
    ReadLink(j, "reloadButton", c.reloadButton);
    ReadLink(j, "slippageButton", c.slippageButton);
    ReadLink(j, "slippageToleranceTxt", c.slippageToleranceTxt);
    ReadLink(j, "estimatedGasFeeTxt", c.estimatedGasFeeTxt);
    ReadLink(j, "balanceTxt", c.balanceTxt);
    ReadLink(j, "errorTxt", c.errorTxt);
    ReadLink(j, "errorSpeechBubble", c.errorSpeechBubble);
    ReadLink(j, "uniSwapPopup", c.uniSwapPopup);
    ReadLink(j, "uniSwapPopupButton", c.uniSwapPopupButton);
    using Entry = UIWalletV2WalletSwapColorData;
    // Each JSON key is paired with a pointer to the entry's member that takes its sprite name. A
    // further sprite needs a member in the entry type and one more pair here.
    wallet_dialog::ReadColorList<Entry>(j, c.colorDataList,
                                        {{"buttonSprite", &Entry::buttonSprite},
                                         {"switchButtonSprite", &Entry::switchButtonSprite},
                                         {"reloadButtonSprite", &Entry::reloadButtonSprite}});
  });
}

// A place that is filled already is left alone, so a second call changes nothing and a
// registration made earlier under this name stays in force.
void SwapSubPageRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled("UIWalletV2WalletSwapViewModel")) {
    root.Fill("UIWalletV2WalletSwapViewModel",
              [](plat::di::ContainerBuilder& builder) { builder.Register<UIWalletV2WalletSwapViewModel>(); });
  }
}

}  // namespace nerolu
