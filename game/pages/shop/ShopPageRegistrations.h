#pragma once
// ShopPageRegistrations: the template types of the shop pages (the land detail page).

namespace nerolu {

struct ShopPageRegistrations {
  static void RegisterComponents();
};

}  // namespace nerolu
