#pragma once
// KivFrameworkEventParameterId: the ids of the named values that framework events
// carry, each the name hash of its member name.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace kiv {

class KivFrameworkEventParameterId {
 public:
  /// The page's cancellation token.
  static constexpr std::int64_t PageCancelToken = Kiv::H("PageCancelToken");
  /// A localisation table reference.
  static constexpr std::int64_t PageLocalizeTable = Kiv::H("PageLocalizeTable");
  /// Texts.
  static constexpr std::int64_t PageName = Kiv::H("PageName");
  static constexpr std::int64_t NextPageName = Kiv::H("NextPageName");
  /// Seconds spent in the background (32-bit float).
  static constexpr std::int64_t BackGroundTimeSec = Kiv::H("BackGroundTimeSec");
  /// The error parameters: texts, then a boolean and an action that may be absent.
  static constexpr std::int64_t ErrorCode = Kiv::H("ErrorCode");
  static constexpr std::int64_t SystemName = Kiv::H("SystemName");
  static constexpr std::int64_t WalletErrorKeyword = Kiv::H("WalletErrorKeyword");
  static constexpr std::int64_t Message = Kiv::H("Message");
  static constexpr std::int64_t AddInfo = Kiv::H("AddInfo");
  static constexpr std::int64_t IsReturnToTitle = Kiv::H("IsReturnToTitle");
  static constexpr std::int64_t Callback = Kiv::H("Callback");
  /// Declared for callers; the framework does not use it.
  static constexpr std::int64_t DisplayType = Kiv::H("DisplayType");
};

}  // namespace kiv
