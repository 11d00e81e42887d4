#pragma once
// ChangeEmailPageRegistrations: registers the e-mail change page's component types with
// plat::ComponentRegistry, their templates' fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class ChangeEmailPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
