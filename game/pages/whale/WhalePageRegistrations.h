#pragma once
// WhalePageRegistrations: registers the whale history and whale reward pages' component
// types with plat::ComponentRegistry, their templates' fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class WhalePageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
