#pragma once
// UIInGame: the page view of a fishing game, the page's main UI. It holds no game logic:
// the systems and the view model call it to change what the screen shows. This build
// carries the remaining-time text, the dollar value of the points, the quick-zavo and
// auto-fishing badges and the auto-fishing switch; the other scene parts of the page are
// not built yet.
//
// The switch starts from the runtime state's IsAutoFishingOn and is disabled while the
// player's auto-fishing level is 0 (SetQuickAndAutoZavoUI); a click flips it and hands
// the new state to OnClickAutoZavoButtonAction.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/TimeSpan.h"

namespace nerolu {

class UIInGameZavoStatus;
class UIInGameSetDisplay;
class UIInGameConfirmationDisplay;

class UIInGame final : public plat::Cloneable<UIInGame, kiv::UIMainBase> {
 public:
  UIInGame() = default;
  UIInGame(const UIInGame& other);

  kiv::ComponentLink<UIText> timeText;
  kiv::ComponentLink<UIText> txtUsd;
  kiv::ComponentLink<plat::Transform> quickAndAutoZavoObj;
  kiv::ComponentLink<plat::Transform> quickZavoObj;
  kiv::ComponentLink<plat::Transform> autoZavoObj;
  kiv::ComponentLink<UIText> autoZavoLevelTxt;
  kiv::ComponentLink<UIInGameZavoStatus> zavoStatus;
  kiv::ComponentLink<UIInGameSetDisplay> setDisplay;
  kiv::ComponentLink<UIInGameConfirmationDisplay> confirmationDisplay;

  /// Set by the game phase machine at the game's start.
  std::function<void(bool)> OnClickAutoZavoButtonAction;

  /// The in-game scope's start and end of the game, run at the end of the page's
  /// initialisation and at its termination (empty: none).
  std::function<plat::Task<>(std::string, std::string, std::any, plat::CancellationToken)> OnInitializeGameAsync;
  std::function<void()> OnTerminateGame;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Publishes StartMainUI (attribute "InGame").
  void StartMainUI() override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken token) override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// The remaining time, its seconds rounded up: "mm:ss", or "hh:mm:ss" from an hour on.
  void SetTimeText(plat::TimeSpan time);
  [[nodiscard]] static std::string TimeText(plat::TimeSpan time);
  /// "≈ <value> USD" when a value is given, else the text hidden.
  void UpdateUsdText(const std::optional<plat::Decimal>& value);
  /// The badges of the game's start; also takes the switch's state and whether it may be used.
  void SetQuickAndAutoZavoUI(bool isQuickZavo, std::int32_t autoZavoLevel, bool isAutoFishingOn);
  /// "Lv.MAX" for level 5, else "Lv.<level>".
  void SetAutoZavoLevel(std::int32_t level);
  /// Flips the switch (nothing while it is disabled).
  void OnClickAutoZavoButton();

  [[nodiscard]] bool IsAutoZavoOn() const noexcept { return isAutoZavoOn_; }
  [[nodiscard]] bool IsAutoZavoButtonEnabled() const noexcept { return isAutoZavoButtonEnabled_; }

 private:
  void SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active) const;

  bool isAutoZavoOn_ = false;
  bool isAutoZavoButtonEnabled_ = false;
};

}  // namespace nerolu
