#pragma once
// EventPriority: the kind of subscriber an event subscription records. Delivery does
// not depend on it; every subscription made through KivEvent records Application.

namespace kiv {

enum class EventPriority : int { System = 1, Service = 2, Application = 3 };

}  // namespace kiv
