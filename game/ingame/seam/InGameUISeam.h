#pragma once
// InGameUISeam: the one place through which the in-game code reaches the game's UI
// facade (UIUtil) and the fishing deck, which live in layers beside this one. Each
// operation is a hook; the start of the in-game page (or the integration of the facade)
// installs the real ones with Install. Without an installed hook an operation answers as
// the facade does without its providers: GetWhaleType by the asset tables' three whale
// ids, the deck calls do nothing.
//
//   InGameUISeam::Install({.getWhaleType = &UIUtil::GetWhaleType, .setUpInGameDeck = ...});

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/protocol/ValueObjects.h"

namespace nerolu {

/// How an in-game deck cell shows (the deck's cell display modes used in a game).
enum class InGameDeckCellDisplayMode : std::int32_t { InGameActive = 4, InGameLandOnly = 5 };

/// One deck cell as the open-game command sets it up.
struct InGameDeckCellSetup {
  DeckPosition Position;
  InGameDeckCellDisplayMode DisplayMode = InGameDeckCellDisplayMode::InGameLandOnly;
  /// "-1" without a tackle.
  std::string TackleId = "-1";
  std::string LandId;
  std::string LandImageUrl;
  std::string LandMaskImageUrl;
  float LandImagePoolCenterX = 0;
  float LandImagePoolCenterY = 0;
  std::int32_t ReelType = 0;
  std::int32_t Rarity = 0;
  std::string AtlasType;
  std::string AtlasImageUrl;
};

/// The in-game deck: every cell in deck order and the detail panel's offset.
struct InGameDeckSetup {
  std::vector<InGameDeckCellSetup> Cells;
  float DetailOffsetPos[3] = {0, 0, 0};
};

class InGameUISeam {
 public:
  struct Hooks {
    /// UIUtil::GetWhaleType: the whale type (0..2, 3 for none) of an item master id.
    std::function<std::int32_t(const std::string&)> getWhaleType;
    /// The deck's land image size: 0 for 1024-wide images, 1 for 512-wide ones.
    std::function<std::int32_t()> landImageSize;
    /// The deck settings' inGameDetailOffsetPosList (x, y, z per number of cells).
    std::function<std::vector<std::array<float, 3>>()> inGameDetailOffsetPosList;
    /// Sets the deck view model up for a game (in game, all cells, tile background, the
    /// "InGame" offsets, select blink on, the cells).
    std::function<void(const InGameDeckSetup&)> setUpInGameDeck;
    /// Gives the zavo-status view model four fresh slots (S, M, L, X; count and points 0).
    std::function<void()> resetZavoStatus;
  };

  /// Installs the hooks (an empty one keeps the answer without it); Reset removes them.
  static void Install(Hooks hooks);
  static void Reset();

  [[nodiscard]] static std::int32_t GetWhaleType(const std::string& itemMasterId);
  [[nodiscard]] static std::int32_t LandImageSize();
  [[nodiscard]] static std::vector<std::array<float, 3>> InGameDetailOffsetPosList();
  static void SetUpInGameDeck(const InGameDeckSetup& setup);
  static void ResetZavoStatus();
};

}  // namespace nerolu
