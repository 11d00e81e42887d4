#pragma once
// GameCutSceneViews: names every game cut-scene view for templates (each view's own
// registration, under its class name) and adds the sorting layers the cut scenes draw on.
// The views are in the sub-folders by subject: craft/, ingame/, whale/, tackle/,
// tacklebox/, rewards/, buyandopen/, movie/.

namespace nerolu {

class GameCutSceneViews {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
