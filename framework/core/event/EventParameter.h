#pragma once
// EventParameter: the record an event travels in: its id, its attribute ids and its
// named values. Records of other subsystems derive from it through
// ParameterChain<Derived, EventParameter>, and handlers may downcast to them.

#include <cstdint>

#include "framework/core/event/CommonParameter.h"

namespace kiv {

class EventParameter : public ParameterChain<EventParameter, CommonParameter> {
 public:
  EventParameter() = default;
  explicit EventParameter(std::int64_t id) : ParameterChain(id) {}
};

}  // namespace kiv
