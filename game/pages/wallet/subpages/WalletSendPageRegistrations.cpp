#include "game/pages/wallet/subpages/WalletSendPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNft.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftTop.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftViewModel.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferToken.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenTop.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenViewModel.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

template <class T>
void WalletSendLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

void ReadWalletSendForm(UIWalletV2WalletSendForm& f, const nlohmann::json& j) {
  WalletSendLink(j, "tokenImg", f.tokenImg);
  WalletSendLink(j, "tokenBtn", f.tokenBtn);
  WalletSendLink(j, "toAddressInputField", f.toAddressInputField);
  WalletSendLink(j, "availableValueTxt", f.availableValueTxt);
  WalletSendLink(j, "assetIdTxt", f.assetIdTxt);
  WalletSendLink(j, "urlImage", f.urlImage);
  WalletSendLink(j, "txtAssetId", f.txtAssetId);
  WalletSendLink(j, "statusArea", f.statusArea);
  WalletSendLink(j, "tackleStatus", f.tackleStatus);
  WalletSendLink(j, "qrCodeButton", f.qrCodeButton);
  WalletSendLink(j, "pasteButton", f.pasteButton);
  WalletSendLink(j, "qrCodeCameraImage", f.qrCodeCameraImage);
  WalletSendLink(j, "qrCodeCancelButton", f.qrCodeCancelButton);
  if (const auto it = j.find("textList"); it != j.end() && it->is_array()) {
    f.textList.clear();
    for (const auto& path : *it) {
      f.textList.emplace_back();
      if (path.is_string()) f.textList.back().SetPath(path.get<std::string>());
    }
  }
}

ChangeColorChainEnum WalletSendChain(const nlohmann::json& entry) {
  return static_cast<ChangeColorChainEnum>(entry.value("chainEnum", 0));
}

}  // namespace

void WalletSendPageRegistrations::RegisterComponents() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UIWalletV2WalletTransferToken>(
      "UIWalletV2WalletTransferToken", [](UIWalletV2WalletTransferToken& c, const nlohmann::json& j) {
        ReadWalletSendForm(c, j);
        WalletSendLink(j, "amountInputField", c.amountInputField);
        WalletSendLink(j, "allButton", c.allButton);
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
          c.colorDataList.clear();
          for (const auto& entry : *it) {
            UIWalletV2WalletTransferTokenColorData data;
            data.chainEnum = WalletSendChain(entry);
            data.qrCodeButtonSprite = entry.value("qrCodeButtonSprite", std::string());
            data.pasteButtonSprite = entry.value("pasteButtonSprite", std::string());
            data.qrCodeCancelButtonSprite = entry.value("qrCodeCancelButtonSprite", std::string());
            data.allButtonSprite = entry.value("allButtonSprite", std::string());
            c.colorDataList.push_back(std::move(data));
          }
        }
      });
  ComponentRegistry::Register<UIWalletV2WalletTransferNft>(
      "UIWalletV2WalletTransferNft", [](UIWalletV2WalletTransferNft& c, const nlohmann::json& j) {
        ReadWalletSendForm(c, j);
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
          c.colorDataList.clear();
          for (const auto& entry : *it) {
            UIWalletV2WalletTransferNftColorData data;
            data.chainEnum = WalletSendChain(entry);
            data.qrCodeButtonSprite = entry.value("qrCodeButtonSprite", std::string());
            data.pasteButtonSprite = entry.value("pasteButtonSprite", std::string());
            data.qrCodeCancelButtonSprite = entry.value("qrCodeCancelButtonSprite", std::string());
            c.colorDataList.push_back(std::move(data));
          }
        }
      });
  ComponentRegistry::Register<UIWalletV2WalletTransferTokenTop>(
      "UIWalletV2WalletTransferTokenTop", [](UIWalletV2WalletTransferTokenTop& c, const nlohmann::json& j) {
        WalletSendLink(j, "commonRoot", c.commonRoot);
        WalletSendLink(j, "walletTransferToken", c.walletTransferToken);
      });
  ComponentRegistry::Register<UIWalletV2WalletTransferNftTop>(
      "UIWalletV2WalletTransferNftTop", [](UIWalletV2WalletTransferNftTop& c, const nlohmann::json& j) {
        WalletSendLink(j, "commonRoot", c.commonRoot);
        WalletSendLink(j, "walletWalletTransferNft", c.walletWalletTransferNft);
      });
}

void WalletSendPageRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled("UIWalletV2WalletTransferTokenViewModel")) {
    root.Fill("UIWalletV2WalletTransferTokenViewModel", [](plat::di::ContainerBuilder& builder) {
      builder.Register<UIWalletV2WalletTransferTokenViewModel>();
    });
  }
  if (!root.IsFilled("UIWalletV2WalletTransferNftViewModel")) {
    root.Fill("UIWalletV2WalletTransferNftViewModel", [](plat::di::ContainerBuilder& builder) {
      builder.Register<UIWalletV2WalletTransferNftViewModel>();
    });
  }
}

}  // namespace nerolu
