#pragma once
// UIInGameResult: the view of the page "in_game_result", the summary of a finished
// fishing game. Opening it loads the main view model, initialises the player icon and the
// two point parts together, builds one row per hit under the list (the cooler box for an
// empty list) and sizes the list to 122 per row plus 36, then writes the names, the date
// of the opening, the total weight (its decimals smaller), the game id and the play time
// (the turbo logo instead for a turbo game), spreads an over-long weight evenly, places
// the share balloon (with the server feature "result_share_balloon") and binds the view
// model. Its buttons lead home, share the result through the share sheet, or to X with
// the invitation link.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

#include <glm/vec4.hpp>

namespace plat {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace plat

namespace nerolu {

class AnimalService;
class UICloudFadeViewModel;
class UIInGameResultMainViewModel;
class UIPlayerIconBtn;
class UIPointIconAndValue;
class UIResultContent;
class UIText;
struct ShareSettings;

class UIInGameResult final : public plat::Cloneable<UIInGameResult, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr float ResultContentHeight = 122.0f;
  static constexpr float EmptyHeight = 36.0f;
  static constexpr float BalloonAreaPositionXWhenOverlapped = 138.0f;
  static constexpr float ShareBalloonImagePositionXWhenOverlapped = 20.0f;
  static constexpr const char* EventHome = "home";
  /// The table of the page's own texts.
  static constexpr const char* StringTable = "InGameResultString";

  UIInGameResult() = default;
  UIInGameResult(const UIInGameResult& other);

  void Inject(plat::di::IObjectResolver& resolver) override;

  // --- scene references ---------------------------------------------------------------------
  kiv::ComponentLink<UIPlayerIconBtn> playerIconBtn;
  kiv::ComponentLink<UIText> UserNameText;
  kiv::ComponentLink<UIText> CommunityNameText;
  kiv::ComponentLink<UIText> txtNowDatetime;
  kiv::ComponentLink<plat::RectTransform> scrollContentRect;
  kiv::ComponentLink<plat::RectTransform> scrollContentBg;
  /// The row template (an inactive object of the page).
  kiv::ComponentLink<UIResultContent> resultContentPrefab;
  kiv::ComponentLink<plat::RectTransform> coolerBoxObj;
  kiv::ComponentLink<plat::RectTransform> zavoAreaBg;
  kiv::ComponentLink<UIText> weightTotalText;
  kiv::ComponentLink<UIText> playTimeText;
  kiv::ComponentLink<plat::RectTransform> playTimeContent;
  kiv::ComponentLink<plat::RectTransform> turboZavoLogo;
  kiv::ComponentLink<UIText> gameIdText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> horizontalLayoutGroup;
  kiv::ComponentLink<plat::RectTransform> resultShareBalloon;
  kiv::ComponentLink<UIPointIconAndValue> zavoPointIconAndValue;
  kiv::ComponentLink<UIPointIconAndValue> energyPointIconAndValue;
  kiv::ComponentLink<UIText> txtUsd;
  kiv::ComponentLink<plat::RectTransform> balloonAreaRect;
  kiv::ComponentLink<plat::RectTransform> shareBalloonImageRect;
  kiv::ComponentLink<plat::RectTransform> homeButtonOverlapRect;
  kiv::ComponentLink<plat::CanvasGroup> balloonCanvasGroup;
  /// The way home: its click is OnOpenHome.
  kiv::ComponentLink<plat::Button> homeButton;

  // --- the page changer's calls ---------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override {
    return plat::Task<>::CompletedTask();
  }
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }

  // --- buttons ----------------------------------------------------------------------------------
  /// The cloud fade's count-down off, then "home".
  void OnOpenHome();
  /// The points and hashtags to the share sheet.
  void OnClickShare();
  /// The X text (with the invitation link when there is one) to X; an alert when X is missing.
  void OnClickShareX();

  // --- internal steps (public for the page's tests) ------------------------------------------
  /// "≈ <value> USD", shown only with the zavo-point part active and a USD value.
  void UpdateUsdText();
  void SetBalloonVisible(bool visible);
  void AdjustBalloonAreaPosition();
  plat::Task<> AdjustBalloonAreaPositionWhenReadyAsync(plat::CancellationToken token);
  plat::Task<> ShowXAppNotFoundAlertAsync(plat::CancellationToken token);
  /// x, y of the lower-left corner, then width and height, in world space.
  [[nodiscard]] static glm::vec4 GetWorldRect(const plat::RectTransform& rect);
  /// Overlap of two rectangles (x, y, width, height); touching edges do not overlap.
  [[nodiscard]] static bool IsOverlapping(const glm::vec4& a, const glm::vec4& b) noexcept;

  [[nodiscard]] const std::shared_ptr<UIInGameResultMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }
  [[nodiscard]] const std::shared_ptr<const ShareSettings>& Settings() const noexcept { return _shareSettings; }

 private:
  void ForceRebuildBalloonLayout();
  void SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown);

  std::shared_ptr<AnimalService> _animalService;
  std::shared_ptr<UIInGameResultMainViewModel> _viewModel;
  std::shared_ptr<UICloudFadeViewModel> _cloudFadeViewModel;
  std::shared_ptr<const ShareSettings> _shareSettings;
  std::optional<int> homeListener_;  // the home button's click listener, once added
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
