#pragma once
// DeleteAccountPageRegistrations: registers the account deletion page's component types
// with plat::ComponentRegistry, their templates' fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class DeleteAccountPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
