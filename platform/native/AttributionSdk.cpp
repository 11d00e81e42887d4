#include "platform/native/AttributionSdk.h"

#include <utility>

namespace plat::native {
namespace {

std::vector<AttributionEvent>& Recorded() {
  static std::vector<AttributionEvent> events;
  return events;
}

}  // namespace

void AttributionSdk::LogEvent(std::string name, std::map<std::string, std::string> parameters) {
  Recorded().push_back(AttributionEvent{std::move(name), std::move(parameters)});
}

const std::vector<AttributionEvent>& AttributionSdk::Events() noexcept { return Recorded(); }

void AttributionSdk::Reset() noexcept { Recorded().clear(); }

}  // namespace plat::native
