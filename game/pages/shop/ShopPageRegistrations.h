#pragma once
// ShopPageRegistrations: registers the shop subject's pages' component types with
// plat::ComponentRegistry, their templates' fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class ShopPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
