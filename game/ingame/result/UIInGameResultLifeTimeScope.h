#pragma once
// UIInGameResultLifeTimeScope: the result page's scope, on the page's root object. Its
// container is built under the game-play scope's (under the root scope's when no
// game-play scope lives) and holds, for the life of the page, the share texts' settings,
// the page view (which receives its collaborators when the container is built) and the
// main view model (its factory chooses the online or the offline one). Destroying the
// page's object disposes the container.
//
// InGameResultComponentRegistry registers the page's component types and its rows:
// "UIInGameResultLifeTimeScope" {"shareSettings": {"inGameResultShareHashtags": [...],
// "buyAndOpenShareHashtags": [...]}}, "UIInGameResult" (its scene references as paths),
// "UIResultContent", "UICommonResultHistory", "UIYieldTokenValue" (with
// "commissionLocalizeStringEvent": {"table", "key"}) and "UICommonWhaleRewardContent".
// The toolkit's types that the page's template holds are the platform's
// (plat::UIComponentTypes, named at the framework's start).

#include <memory>

#include "game/app/effect/ShareMessage.h"
#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIInGameResultLifeTimeScope final : public GamePageLifeTimeScope<UIInGameResultLifeTimeScope> {
 public:
  UIInGameResultLifeTimeScope() = default;
  UIInGameResultLifeTimeScope(const UIInGameResultLifeTimeScope& other)
      : GamePageLifeTimeScope(other), shareSettings(other.shareSettings) {}

  /// The hashtags of the share texts.
  std::shared_ptr<ShareSettings> shareSettings = std::make_shared<ShareSettings>();

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

class InGameResultComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
