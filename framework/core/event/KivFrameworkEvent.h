#pragma once
// KivFrameworkEvent: the ids of the framework's own events, each the name hash of its
// member name, and EventAtt, the attribute that framework events carry. The device
// events (OnAppBackGround, OnAppForeGround, OnEnterMannerMode, OnLeaveMannerMode) carry
// no attribute and so reach every subscriber.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace kiv {

class KivFrameworkEvent {
 public:
  /// The attribute of framework events: the hash of "KivFramework".
  static constexpr std::int64_t EventAtt = Kiv::H("KivFramework");

  /// Before a page's entry animation (push, pop, closing of an overlay page).
  static constexpr std::int64_t PreUIPageEntryAnimation = Kiv::H("PreUIPageEntryAnimation");
  static constexpr std::int64_t PrePageLoad = Kiv::H("PrePageLoad");
  static constexpr std::int64_t PostPageLoad = Kiv::H("PostPageLoad");
  /// A change of page by page name; parameters PageName and NextPageName.
  static constexpr std::int64_t PageEnd = Kiv::H("PageEnd");
  /// After a server mutation's reply was stored.
  static constexpr std::int64_t PostServerDataUpdate = Kiv::H("PostServerDataUpdate");
  /// A page's localisation table is to be loaded / unloaded; parameter PageLocalizeTable.
  static constexpr std::int64_t OnLoadPageLocalizeData = Kiv::H("OnLoadPageLocalizeData");
  static constexpr std::int64_t OnUnLoadPageLocalizeData = Kiv::H("OnUnLoadPageLocalizeData");
  static constexpr std::int64_t PostPopOverlayPage = Kiv::H("PostPopOverlayPage");
  static constexpr std::int64_t PlayCutSceneUI = Kiv::H("PlayCutSceneUI");
  static constexpr std::int64_t PostChangeFlagValue = Kiv::H("PostChangeFlagValue");
  /// Device events, without attributes. OnAppForeGround carries BackGroundTimeSec.
  static constexpr std::int64_t OnAppBackGround = Kiv::H("OnAppBackGround");
  static constexpr std::int64_t OnAppForeGround = Kiv::H("OnAppForeGround");
  static constexpr std::int64_t OnEnterMannerMode = Kiv::H("OnEnterMannerMode");
  static constexpr std::int64_t OnLeaveMannerMode = Kiv::H("OnLeaveMannerMode");
  /// An error report of KivEvent::OnError / OnErrorAsync, with the error parameters.
  static constexpr std::int64_t ErrorOccurred = Kiv::H("ErrorOccurred");
  static constexpr std::int64_t ErrorOccurredAsync = Kiv::H("ErrorOccurredAsync");
};

}  // namespace kiv
