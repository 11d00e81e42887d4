#pragma once
// What the cut scenes' templates give beyond single parts: timelines besides the
// director's, read as a director's are ({"duration": seconds, "markers": [{"name":
// signal, "time": seconds}], "tracks": [...]}), and lists of parts (arrays of paths). For the cut scenes'
// sources only (it brings the JSON header).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelineComponentTypes.h"

namespace nerolu {

/// The timeline under the object member `key` of `j` (as a director's), or null when there is none.
inline std::shared_ptr<plat::TimelineAsset> CutSceneTimelineAsset(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return nullptr;
  return plat::TimelineComponentTypes::ReadTimeline(*it);
}

/// `links` set to one link per path of the string array `key` of `j`, when it has one.
template <class T>
void CutSceneLinkList(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  links.clear();
  for (const auto& path : *it) {
    kiv::ComponentLink<T> link;
    if (path.is_string()) link.SetPath(path.get<std::string>());
    links.push_back(std::move(link));
  }
}

/// The links of `other`'s list, found again in a clone.
template <class T>
[[nodiscard]] std::vector<kiv::ComponentLink<T>> CutSceneCopyLinks(const std::vector<kiv::ComponentLink<T>>& links,
                                                                   const plat::Component& owner) {
  std::vector<kiv::ComponentLink<T>> copies;
  copies.reserve(links.size());
  for (const auto& link : links) copies.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copies;
}

}  // namespace nerolu
