#pragma once
// EProjectSortLayerConst: the game's sorting layers by number; each member's name is the
// engine sorting layer's name.

#include <array>
#include <cstdint>
#include <string_view>

namespace nerolu {

enum class EProjectSortLayerConst : std::int32_t {
  Default = 0, PageBg = 1, DeckBg = 2, DeckBgOver = 3, Land = 4, Tackle = 5, DeckIcon = 6, DeckSelected = 7,
  DeckEffect = 8, DeckOver = 9, Page = 10, MainUI = 11, MainUIOverlay = 12, MainUIInputError = 13, OverlayUI = 14,
  CutScene = 15, Fade = 16, Dialog = 17, DialogInputError = 18, Loading = 19, Notification = 20, Debug = 21,
  BootOverlay = 22, TapEffect = 23, DebugFront = 24,
};

inline constexpr std::array<std::string_view, 25> kProjectSortLayerNames{
    "Default", "PageBg", "DeckBg", "DeckBgOver", "Land", "Tackle", "DeckIcon", "DeckSelected", "DeckEffect",
    "DeckOver", "Page", "MainUI", "MainUIOverlay", "MainUIInputError", "OverlayUI", "CutScene", "Fade", "Dialog",
    "DialogInputError", "Loading", "Notification", "Debug", "BootOverlay", "TapEffect", "DebugFront"};

/// The layer's engine name; "Default" for a number outside the list.
[[nodiscard]] constexpr std::string_view ProjectSortLayerName(EProjectSortLayerConst layer) noexcept {
  const auto index = static_cast<std::int32_t>(layer);
  return index >= 0 && index < static_cast<std::int32_t>(kProjectSortLayerNames.size())
             ? kProjectSortLayerNames[static_cast<std::size_t>(index)]
             : kProjectSortLayerNames[0];
}

}  // namespace nerolu
