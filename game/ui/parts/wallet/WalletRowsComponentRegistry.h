#pragma once
// WalletRowsComponentRegistry: names the wallet's holdings parts for templates: the token
// row ("UIDisplayToken"), the bridge row ("UIBridgeToken"), the NFT pull-down
// ("UITransferNFTPullDown"), the token and NFT display switch
// ("UISwitchingDisplayOfTokenAndNFT") and the token select button ("UITokenSelectButton");
// each type's header lists its fields. GameUIComponentRegistry calls it.

namespace nerolu {

class WalletRowsComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
