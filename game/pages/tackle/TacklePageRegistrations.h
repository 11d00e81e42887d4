#pragma once
// TacklePageRegistrations: registers the tackle and inventory pages' component types with
// plat::ComponentRegistry, their templates' fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class TacklePageRegistrations {
 public:
  static void RegisterComponents();

 private:
  static void RegisterMintComponents();
};

}  // namespace nerolu
