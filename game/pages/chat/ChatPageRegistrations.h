#pragma once
// ChatPageRegistrations: registers the chat page's component types (the page view and its
// scope) with plat::ComponentRegistry, for the template of the page "Chat".
// PagesComponentRegistry calls it.

namespace nerolu {

class ChatPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
