#pragma once
// PageSettingsBase: the common base of the page settings assets (tree nodes, page
// leaves, added settings). It has no fields; a loaded asset is told apart by its type.
//
// Page settings assets are ".asset" files whose "$type" names one of
// "PageTransitionSettings", "PageSettings" or "PageAddSettings"; RegisterSettingsTypes
// makes the asset store read them (call it once before loading a tree).

namespace kiv {

class PageSettingsBase {
 public:
  virtual ~PageSettingsBase() = default;

  /// Registers the three page settings types by name with the asset store's settings
  /// registry. Calling it again does no harm.
  static void RegisterSettingsTypes();
};

}  // namespace kiv
