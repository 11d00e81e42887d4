#pragma once
// UIPageHeader: the bar at the top of the out-of-game pages, with the avatar button, the
// wallet button and the UT, GT and NT balances.
//
// Balances: the first redraw with values writes the three texts at once ("---" for NT
// without a wallet) and hides the increase labels. Later redraws count a rise up over
// 0.5 s (out-cubic, "F6" steps shortened to 6 digits) and write a fall at once; each
// redraw cancels the previous run. An increase a page announces (PlayIncreaseAnimation,
// replacing the pending amount) is held back from those runs and counted separately by
// StartPendingIncreaseAnimations with a "+" label that fades out 0.5 s after the count
// over 0.3 s; while it runs, redraws leave that token alone.
// Texts are the decimal's invariant text shortened by UIText::RoundDecimalToDigits to 6
// digits. UpdateWalletNt on the bus reloads the balances.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/event/EventParameter.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/core/service/IService.h"
#include "framework/core/util/Handle.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/UIPartsBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"
#include "platform/numeric/Decimal.h"
#include "platform/ui/canvas/CanvasGroup.h"

namespace nerolu {

class PageCommonInfoService;
struct BalanceEntity;
class UIText;
class UIPlayerIconBtn;
class UIPlayerIconBtnViewModel;

enum class UIPageHeaderDisplayMode : std::int32_t { Hide = 0, Show = 1 };

class UIPageHeaderViewModel : public kiv::ViewModelBase {
 public:
  UIPageHeaderViewModel() : ViewModelBase(true) {}
  [[nodiscard]] static std::shared_ptr<UIPageHeaderViewModel> Create(
      std::shared_ptr<PageCommonInfoService> service, std::shared_ptr<UIPlayerIconBtnViewModel> playerIconBtnViewModel);

  UIPageHeaderDisplayMode DisplayMode = UIPageHeaderDisplayMode::Hide;
  /// False: a redraw applies the display mode only.
  bool IsValueUpdate = false;
  plat::Decimal CoinUtValue;
  plat::Decimal CoinGtValue;
  plat::Decimal CoinNtValue;
  bool IsWalletCreated = false;
  /// The avatar's view model shared with the footer.
  std::shared_ptr<UIPlayerIconBtnViewModel> PlayerIconBtnViewModel;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;

  /// Fetches the page-common information (cached unless expired) and applies its balances;
  /// a failed fetch passes on and changes nothing.
  plat::Task<> UpdateBalanceAsync(plat::CancellationToken cancellationToken);
  /// UT and GT from the record's texts; NT from the wallet amount, kept while a wallet
  /// exists whose amount is not loaded yet; marks the model changed.
  /// Also logs the balances ("header balances UT 3, GT 0, NT ---") when they changed.
  void SetBalance(const BalanceEntity& entity);

 private:
  std::string loggedBalances_;
};

class UIPageHeader : public plat::Cloneable<UIPageHeader, kiv::UIPartsBase> {
 public:
  static constexpr float RollingAnimDuration = 0.5f;
  static constexpr float DiffFadeOutDuration = 0.3f;
  static constexpr int TokenCount = 3;  // UT, GT, NT

  UIPageHeader() = default;
  UIPageHeader(const UIPageHeader& other);

  kiv::ComponentLink<UIText> coinUtValueTxt;
  kiv::ComponentLink<UIText> coinGtValueTxt;
  kiv::ComponentLink<UIText> coinNtValueTxt;
  kiv::ComponentLink<UIPlayerIconBtn> playerIconBtn;
  kiv::ComponentLink<plat::CanvasGroup> walletCoinAreaCanvasGroup;
  kiv::ComponentLink<plat::Transform> walletBtn;
  kiv::ComponentLink<plat::Transform> coinNtObject;
  kiv::ComponentLink<plat::CanvasGroup> canvasGroup;
  kiv::ComponentLink<UIText> coinUtDiffTxt;
  kiv::ComponentLink<plat::CanvasGroup> coinUtDiffCanvasGroup;
  kiv::ComponentLink<UIText> coinGtDiffTxt;
  kiv::ComponentLink<plat::CanvasGroup> coinGtDiffCanvasGroup;
  kiv::ComponentLink<UIText> coinNtDiffTxt;
  kiv::ComponentLink<plat::CanvasGroup> coinNtDiffCanvasGroup;

  /// Given by the game-play scope.
  std::shared_ptr<UIPageHeaderViewModel> _viewModel;
  [[nodiscard]] const std::shared_ptr<UIPageHeaderViewModel>& CurrentViewModel() const noexcept { return _viewModel; }

  /// Binds the view model and draws it.
  plat::Task<> InitializeAsync(plat::CancellationToken cancellationToken);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void SetDisplayMode(UIPageHeaderDisplayMode mode);

  void PlayIncreaseAnimation(ETokenType tokenType, const plat::Decimal& amount);
  void StartPendingIncreaseAnimations();
  void ClearPendingIncreaseAnimations();
  [[nodiscard]] bool IsTokenAnimActive(ETokenType tokenType) const;
  [[nodiscard]] plat::Decimal PendingIncrease(ETokenType tokenType) const;

  void SetWalletAreaTranslucent();
  void ReSetWalletAreaTranslucent();
  void ResetCanvasGroup();

  /// Nothing while hidden; else the base's opening.
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> CloseAsync(bool, bool, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> BackOpenAsync(plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> BackCloseAsync(bool, bool, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }

  void OnClickPlayerIcon();
  void OnClickWalletButton();
  /// Shows or hides a value text; refused for none, for NT without a wallet and for a
  /// negative balance.
  void OnClickCurrencyArea(UIText* text);

  /// The text of a balance: its invariant text shortened to 6 digits.
  [[nodiscard]] static std::string ValueText(const plat::Decimal& value);
  /// The increase label's number for a rise from `oldValue` by `difference`.
  [[nodiscard]] static std::string DiffText(const plat::Decimal& oldValue, const plat::Decimal& difference);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The wallet button's and the avatar's presses (the buttons on their objects).
  void ConnectHeaderButtons();
  struct TokenState {
    plat::Decimal prevValue;
    plat::Decimal pending;
    std::shared_ptr<plat::CancellationTokenSource> animCts;
  };
  struct Parts {
    std::shared_ptr<UIText> text;
    std::shared_ptr<UIText> label;
    std::shared_ptr<plat::CanvasGroup> group;
  };

  [[nodiscard]] Parts PartsOf(int token) const;
  [[nodiscard]] plat::Decimal ModelValue(int token) const;
  void UpdateBalances(plat::CancellationToken token);
  void OnFrameworkEvent(const kiv::EventParameter& ep);
  void OnLifeTimeEvent(const kiv::EventParameter& ep);
  static plat::Task<> CountUpAsync(Parts parts, plat::Decimal oldValue, plat::Decimal newValue,
                                   plat::CancellationToken token, bool showLabel);
  static plat::Task<> CountRunAsync(std::array<plat::Task<>, TokenCount> counts);
  plat::Task<> IncreaseAsync(int token, plat::Decimal start, plat::Decimal target,
                             std::shared_ptr<plat::CancellationTokenSource> source);
  static void CancelSource(std::shared_ptr<plat::CancellationTokenSource>& source);

  UIPageHeaderDisplayMode _currentDisplayMode = UIPageHeaderDisplayMode::Hide;
  kiv::Handle _lifeTimeEventHandle;
  kiv::Handle _frameworkEventHandle;
  bool _isValueInitialized = false;
  std::shared_ptr<plat::CancellationTokenSource> _animCts;
  std::array<TokenState, TokenCount> tokens_{};
  kiv::OwnTaskScope tasks_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
