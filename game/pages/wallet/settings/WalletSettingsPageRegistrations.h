#pragma once
// WalletSettingsPageRegistrations: registers the wallet's separate pages (the recovery
// phrase's warning and phrase pages) with plat::ComponentRegistry, their templates' fields
// read by kiv::UIBase. PagesComponentRegistry calls it.

namespace nerolu {

class WalletSettingsPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
