#pragma once
// EventSettingsBase: what every settings asset of named events (effects, sounds,
// vibrations) holds besides its events' own members: where the generator wrote it, and
// whether it is switched off. Read by ReadEventSettings (PresentationJson.h).

#include <string>
#include <vector>

namespace kiv {

template <class Record>
struct EventSettingsBase {
  std::string outputDirPath;
  std::string namespaceName;
  std::string category;
  /// The asset is loaded but its events are ignored.
  bool isDisable = false;
  std::vector<Record> eventList;
};

}  // namespace kiv
