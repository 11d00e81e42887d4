#pragma once
// IapPurchaseRegistrations: fills the game-play scope's place "IapPurchaseManager" with the
// store purchase's three singletons: the receipt repository (made plainly), the receipt
// sender (made, then given the repository and the shop service) and the purchase manager
// (over the framework's PurchaseController, the sender, the repository and the shop
// service). The client calls it with the other installers; a second call leaves the place
// as it is.

namespace nerolu {

class IapPurchaseRegistrations {
 public:
  static void InstallGamePlayRegistrations();
};

}  // namespace nerolu
