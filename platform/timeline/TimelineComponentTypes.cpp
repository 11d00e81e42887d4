#include "platform/timeline/TimelineComponentTypes.h"

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"

namespace plat {
namespace {

void ReadDirector(PlayableDirector& director, const nlohmann::json& j) {
  director.playOnAwake = j.value("playOnAwake", false);
  const std::string wrap = j.value("wrapMode", std::string("Hold"));
  director.set_extrapolationMode(wrap == "Loop"   ? DirectorWrapMode::Loop
                                 : wrap == "None" ? DirectorWrapMode::None
                                                  : DirectorWrapMode::Hold);
  auto timeline = std::make_shared<TimelineAsset>();
  timeline->fixedDuration = j.value("duration", 1.0);
  if (const auto it = j.find("markers"); it != j.end() && it->is_array()) {
    for (const auto& entry : *it) {
      if (!entry.is_object()) continue;
      timeline->markers.push_back(std::make_shared<Marker>(entry.value("name", std::string()), entry.value("time", 0.0)));
    }
  }
  director.set_playableAsset(std::move(timeline));
}

}  // namespace

void TimelineComponentTypes::RegisterAll() { ComponentRegistry::Register<PlayableDirector>("PlayableDirector", ReadDirector); }

}  // namespace plat
