/*
 * Teaches the component registry how to fill the wallet's holdings parts from template JSON.
 * RegisterAll gives each part a filler that receives a fresh component and its JSON object and
 * copies the fields over through the small helpers above it. Links are stored as paths only, so
 * nothing is looked up in the object tree while a template is read. The helpers are lenient: a
 * missing or wrongly typed link or text leaves the component's own default in place.
 */
#include "game/ui/parts/wallet/WalletRowsComponentRegistry.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/parts/wallet/UIBridgeToken.h"
#include "game/ui/parts/wallet/UIDisplayToken.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"
#include "game/ui/parts/wallet/UITokenSelectButton.h"
#include "game/ui/parts/wallet/UITransferNFTPullDown.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MaterialAsset.h"

namespace nerolu {
namespace {

// Stores the path under `key` in the link. An absent key or a value that is not a string leaves
// the link as it was, so optional parts can simply be left out of a template.
template <class T>
void WalletRowLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Overwrites `value` only when the key holds a string, so the default declared in the component
// survives a missing key. A string that is present but empty does replace the default.
void WalletRowText(const nlohmann::json& j, const char* key, std::string& value) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) value = it->get<std::string>();
}

// Reads the entry's chain as a number; an entry without "chainEnum" gets the member whose value is
// 0. `entry` must be a JSON object, since json::value throws for any other type.
ChangeColorChainEnum WalletRowChain(const nlohmann::json& entry) {
  return static_cast<ChangeColorChainEnum>(entry.value("chainEnum", 0));
}

// Accepts two forms of a font material: a string, handed to the Material constructor, or an inline
// value, converted by Material's own JSON reader. A missing key and an explicit null both give a
// null pointer. Each call makes a new Material, so two keys with the same text do not share one.
std::shared_ptr<plat::Material> WalletRowFont(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  if (it->is_string()) {
    return std::make_shared<plat::Material>(it->get<std::string>());
  }
  return std::make_shared<plat::Material>(it->get<plat::Material>());
}

}  // namespace

void WalletRowsComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  // One name stands for all five, because they are registered together below; a second call
  // returns here.
  if (ComponentRegistry::Contains("UIDisplayToken")) return;
  ComponentRegistry::Register<UIDisplayToken>("UIDisplayToken", [](UIDisplayToken& c, const nlohmann::json& j) {
    WalletRowLink(j, "bgImage", c.bgImage);
    WalletRowLink(j, "tokenImg", c.tokenImg);
    WalletRowLink(j, "currencyTypeName", c.currencyTypeName);
    WalletRowLink(j, "transferValue", c.transferValue);
    WalletRowLink(j, "txtUsd", c.txtUsd);
    WalletRowLink(j, "spendingTransferBtn", c.spendingTransferBtn);
    WalletRowLink(j, "walletTransferBtn", c.walletTransferBtn);
    WalletRowLink(j, "transferButton", c.transferButton);
    // Entries are appended in template order, which matters wherever WalletPartChainColor::Pick
    // chooses among them: of two entries for the same chain, the first wins.
    if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array())
      for (const auto& entry : *it) {
        UIDisplayToken::UIDisplayTokenColorData data;
        data.chainEnum = WalletRowChain(entry);
        WalletRowText(entry, "bgSprite", data.bgSprite);
        WalletRowText(entry, "buttonSprite", data.buttonSprite);
        c.colorDataList.push_back(std::move(data));
      }
  });
  ComponentRegistry::Register<UIBridgeToken>("UIBridgeToken", [](UIBridgeToken& c, const nlohmann::json& j) {
    WalletRowLink(j, "tokenImg", c.tokenImg);
    WalletRowLink(j, "currencyTypeName", c.currencyTypeName);
    WalletRowLink(j, "transferValue", c.transferValue);
    WalletRowLink(j, "bridgeButton", c.bridgeButton);
    WalletRowText(j, "ChainId", c.ChainId);
  });
  ComponentRegistry::Register<UITransferNFTPullDown>(
      "UITransferNFTPullDown", [](UITransferNFTPullDown& c, const nlohmann::json& j) {
        // Takes whole and fractional numbers alike: 96 becomes 96.0f, while the string "96" is
        // ignored and the default closed height stays.
        if (const auto it = j.find("pullDownHeight"); it != j.end() && it->is_number()) c.pullDownHeight = it->get<float>();
        WalletRowLink(j, "iconAreaRect", c.iconAreaRect);
        WalletRowLink(j, "contentsNameText", c.contentsNameText);
        WalletRowLink(j, "contentsValueText", c.contentsValueText);
        WalletRowLink(j, "listFrame", c.listFrame);
        WalletRowLink(j, "listFrameObject", c.listFrameObject);
        WalletRowLink(j, "listScrollAreaBgImage", c.listScrollAreaBgImage);
        WalletRowLink(j, "pullDownArrow", c.pullDownArrow);
        WalletRowLink(j, "pullDownButton", c.pullDownButton);
      });
  ComponentRegistry::Register<UISwitchingDisplayOfTokenAndNFT>(
      "UISwitchingDisplayOfTokenAndNFT", [](UISwitchingDisplayOfTokenAndNFT& c, const nlohmann::json& j) {
        WalletRowLink(j, "tabTokenBtn", c.tabTokenBtn);
        WalletRowLink(j, "tabNftBtn", c.tabNftBtn);
        WalletRowLink(j, "tabTokenText", c.tabTokenText);
        WalletRowLink(j, "tabNftText", c.tabNftText);
        // Unlike the links and texts, both fonts are assigned unconditionally, so a template
        // without the key sets a null font.
        c.boldFont = WalletRowFont(j, "boldFont");
        c.normalFont = WalletRowFont(j, "normalFont");
        WalletRowLink(j, "tabBtnSelectedLine", c.tabBtnSelectedLine);
        WalletRowLink(j, "tokenListArea", c.tokenListArea);
        WalletRowLink(j, "nftListArea", c.nftListArea);
        // The three template names keep the component's defaults when the layout does not give
        // them.
        WalletRowText(j, "displayTokenTemplate", c.displayTokenTemplate);
        WalletRowText(j, "bridgeTokenTemplate", c.bridgeTokenTemplate);
        WalletRowText(j, "transferNftPullDownTemplate", c.transferNftPullDownTemplate);
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array())
          for (const auto& entry : *it) {
            UISwitchingDisplayOfTokenAndNFT::UISwitchingDisplayOfTokenAndNFTColorData data;
            data.chainEnum = WalletRowChain(entry);
            WalletRowText(entry, "pullDownSprite", data.pullDownSprite);
            c.colorDataList.push_back(std::move(data));
          }
      });
  ComponentRegistry::Register<UITokenSelectButton>(
      "UITokenSelectButton", [](UITokenSelectButton& c, const nlohmann::json& j) {
        WalletRowLink(j, "tokenImg", c.tokenImg);
        WalletRowLink(j, "tokenSelectBtn", c.tokenSelectBtn);
        WalletRowLink(j, "selectImage", c.selectImage);
      });
}

}  // namespace nerolu
