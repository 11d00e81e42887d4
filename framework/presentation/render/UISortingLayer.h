#pragma once
// UISortingLayer: the names of the sorting layers that UI canvases and effects use, in
// their declared order (their drawing order is a setting of the project).

#include <array>
#include <string_view>

namespace kiv {

struct UISortingLayer {
  static constexpr std::string_view Bg = "Bg";
  static constexpr std::string_view Character = "Character";
  static constexpr std::string_view MainUI = "MainUI";
  static constexpr std::string_view MainUIFront = "MainUIFront";
  static constexpr std::string_view OverlayUI = "OverlayUI";
  static constexpr std::string_view CutScene = "CutScene";
  static constexpr std::string_view CutSceneFront = "CutSceneFront";
  static constexpr std::string_view Fade = "Fade";
  static constexpr std::string_view Dialog = "Dialog";
  static constexpr std::string_view Loading = "Loading";
  static constexpr std::string_view Notification = "Notification";
  static constexpr std::string_view Debug = "Debug";
  static constexpr std::string_view TapEffect = "TapEffect";
  static constexpr std::string_view RootCanvas = "RootCanvas";

  /// Every name, in the declared order.
  static constexpr std::array<std::string_view, 14> All = {Bg,     Character, MainUI,       MainUIFront, OverlayUI,
                                                           CutScene, CutSceneFront, Fade,  Dialog,      Loading,
                                                           Notification, Debug,   TapEffect, RootCanvas};
};

}  // namespace kiv
