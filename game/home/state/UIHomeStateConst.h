#pragma once
// UIHomeStateConst: the home page's state ids (each the name hash of its state's name), the
// events its state-settings asset names, and that asset's address.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/util/Kiv.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
struct KivStateSettings;
}

namespace nerolu {

struct UIHomeStateConst {
  static constexpr std::string_view FileAddress = "Assets/Project/Runtime/Asset/Local/Page/Home/HomeStateSettings.asset";

  static constexpr std::int64_t InitStateSelect = kiv::Kiv::H("InitStateSelect");
  /// The initial state: the same id as InitStateSelect.
  static constexpr std::int64_t InitState = InitStateSelect;
  static constexpr std::int64_t GameStart = kiv::Kiv::H("GameStart");
  static constexpr std::int64_t Idle = kiv::Kiv::H("Idle");
  static constexpr std::int64_t CenterDeckIdle = kiv::Kiv::H("CenterDeckIdle");
  static constexpr std::int64_t CenterDeckModify = kiv::Kiv::H("CenterDeckModify");
  static constexpr std::int64_t ConfirmAddDeckCell = kiv::Kiv::H("ConfirmAddDeckCell");
  static constexpr std::int64_t AddDeckCell = kiv::Kiv::H("AddDeckCell");
  static constexpr std::int64_t SwapZone = kiv::Kiv::H("SwapZone");
  static constexpr std::int64_t TurboGameStart = kiv::Kiv::H("TurboGameStart");

  /// The events of four states, as the state-settings asset names them.
  struct GameStartEvent {
    static constexpr std::int64_t Up = kiv::Kiv::H("up");
  };
  struct IdleEvent {
    static constexpr std::int64_t Down = kiv::Kiv::H("down");
  };
  struct CenterDeckIdleEvent {
    static constexpr std::int64_t Up = kiv::Kiv::H("up");
  };
  struct CenterDeckModifyEvent {
    static constexpr std::int64_t Up = kiv::Kiv::H("up");
  };

  /// The state-settings asset loaded from FileAddress through the addressable controller
  /// (the page itself uses the settings its template names).
  [[nodiscard]] static plat::Task<std::shared_ptr<const kiv::KivStateSettings>> LoadStateSettingsAsync(
      plat::CancellationToken token);
};

}  // namespace nerolu
