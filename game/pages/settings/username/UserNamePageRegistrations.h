#pragma once
// UserNamePageRegistrations: registers the user name page's component types with
// plat::ComponentRegistry, their templates' fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class UserNamePageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
