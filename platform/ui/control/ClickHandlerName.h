#pragma once
// ClickHandlerName: the name of the handler a template binds to the Button on the same
// object ({"$type": "Button", "onClick": "OnClickDecision"} adds one), as the editor's
// persistent click listeners name a method. It only carries the name, copied with the
// template; the view that owns the button looks the name up in its own handler table.

#include <string>

#include "platform/engine/Component.h"

namespace plat {

class ClickHandlerName : public Cloneable<ClickHandlerName> {
 public:
  ClickHandlerName() = default;
  ClickHandlerName(const ClickHandlerName& other) = default;

  /// The handler's name, such as "OnClickDecision".
  std::string handlerName;
};

}  // namespace plat
