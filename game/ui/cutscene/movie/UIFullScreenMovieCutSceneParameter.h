#pragma once
// UIFullScreenMovieCutSceneParameter: what the full-screen movie plays: the video's
// address, its aspect ratio, the fade-out at its end and the start and finish callbacks.

#include <functional>
#include <string>

namespace nerolu {

struct UIFullScreenMovieCutSceneParameter {
  std::string VideoAddress;
  float AspectRatio = 0.5625f;
  float FadeOutDurationSeconds = 0.5f;
  std::function<void()> OnPlayStartAction;
  std::function<void()> OnPlayFinishAction;
};

}  // namespace nerolu
