#pragma once
// UITackleMintSignalReceiver: on the object of the mint page's timeline player, it hears
// the mint timelines' signals and calls the page's receiver named for each signal (the
// scene's table of signal name to method name). The method names are looked up in the
// page's own table (UITackleMint::SignalMethod); a signal or a name the tables lack does
// nothing. The page is the nearest UITackleMint among the object and its parents.
//
//   receiver->bindings = {{"MintStart", "OnStartTackleMint"}, {"MintEnd", "OnFinishTackleMint"}};

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/timeline/PlayableDirector.h"

namespace nerolu {

class UITackleMintSignalReceiver final : public plat::Cloneable<UITackleMintSignalReceiver, plat::Behaviour>,
                                         public plat::INotificationReceiver {
 public:
  /// Signal name, then the page method it calls.
  std::vector<std::pair<std::string, std::string>> bindings;

  void OnNotify(plat::PlayableDirector& origin, const plat::Marker& notification) override;
};

}  // namespace nerolu
