#pragma once
// UIPageFooter: the bar at the bottom of the pages. Its launcher form holds the home,
// tackle list, shop and ranking buttons and either the market or the profile slot; its
// other forms hold a back button, a centre button, both, or cancel and decision buttons
// whose callbacks the current page sets. Each form is posed by its open and exit clips.
//
// Callbacks belong to the page that set them: the end of every page's lifetime clears
// all five (the back button then fires the page event "back"). With IsAutoClearCallback
// a callback is cleared before it is invoked, so it runs once. A launcher tap changes
// page by name (the current page's own button changes nothing) and then marks its
// button, whether or not the change is carried out. The market button opens config
// "MarketExternalBrowserUrl" in the browser while the in-app market is off, only when it
// is an absolute https address. Chain colours recolour the back and centre buttons.
// When it wakes, the footer connects the buttons its template links to their handlers.

#include <cstdint>
#include <utility>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/core/service/IService.h"
#include "framework/core/util/Handle.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/UIPartsBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/app/util/ChangeColorDefine.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "framework/core/util/Kiv.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class PageCommonInfoService;
class UITokenImg;
class UIPlayerIconBtn;
class UIPlayerIconBtnViewModel;
class UITokenImgViewModel;

enum class UIPageFooterDisplayMode : std::int32_t {
  Hide = 0,
  ShowLauncher = 1,
  ShowBackButton = 2,
  ShowCenterButton = 3,
  ShowCenterButtonAndBackButton = 4,
  ShowConfirmButton = 5,
};

enum class UIPageFooterSelectMode : std::int32_t { Home = 0, TackleList = 1, Market = 2, Shop = 3, Ranking = 4, Profile = 5, None = 6 };

class UIPageFooterViewModel : public kiv::ViewModelBase {
 public:
  using Action = std::function<void()>;

  UIPageFooterViewModel() : ViewModelBase(true) {}
  [[nodiscard]] static std::shared_ptr<UIPageFooterViewModel> Create(
      std::shared_ptr<UIPlayerIconBtnViewModel> playerIconBtnViewModel = nullptr) {
    auto viewModel = std::make_shared<UIPageFooterViewModel>();
    viewModel->PlayerIconBtnViewModel = std::move(playerIconBtnViewModel);
    return viewModel;
  }

  /// The avatar's view model shared with the header.
  std::shared_ptr<UIPlayerIconBtnViewModel> PlayerIconBtnViewModel;
  UIPageFooterDisplayMode DisplayMode = UIPageFooterDisplayMode::Hide;
  UIPageFooterSelectMode SelectMode = UIPageFooterSelectMode::Home;
  bool IsAutoClearCallback = false;
  Action OnBackButtonAction;
  Action OnCenterButtonAction;
  Action OnInactiveCenterButtonAction;
  Action OnCancelButtonAction;
  Action OnDecisionButtonAction;
  bool IsShopBadgeActive = false;

  void ClearAction();
};

/// The look of the back and centre buttons for one chain kind.
struct UIPageFooterColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string backButtonIconSprite;
  std::string centerButtonIconSprite;
};

class UIPageFooter : public plat::Cloneable<UIPageFooter, kiv::UIPartsBase> {
 public:
  static constexpr std::int64_t MarketExternalBrowserUrlKey = kiv::Kiv::H("MarketExternalBrowserUrl");

  UIPageFooter() = default;
  UIPageFooter(const UIPageFooter& other);

  kiv::ComponentLink<plat::Transform> launcherRoot;
  kiv::ComponentLink<plat::Transform> launcherTouchGuard;
  kiv::ComponentLink<plat::Transform> homeButtonRoot;
  kiv::ComponentLink<plat::Transform> tackleListButtonRoot;
  kiv::ComponentLink<plat::Transform> marketButtonRoot;
  kiv::ComponentLink<plat::Transform> shopButtonRoot;
  kiv::ComponentLink<plat::Transform> rankingButtonRoot;
  kiv::ComponentLink<plat::Transform> profileButtonRoot;
  kiv::ComponentLink<plat::Image> homeButtonImage;
  kiv::ComponentLink<plat::Image> tackleListButtonImage;
  kiv::ComponentLink<plat::Image> marketButtonImage;
  kiv::ComponentLink<plat::Image> shopButtonImage;
  kiv::ComponentLink<plat::Image> rankingButtonImage;
  kiv::ComponentLink<plat::Image> backButtonIconImage;
  /// The centre button's icon (recoloured by chain).
  kiv::ComponentLink<plat::Image> centerButtonIconImage;
  kiv::ComponentLink<plat::Transform> shopButtonBadge;
  kiv::ComponentLink<plat::Transform> backButtonRoot;
  kiv::ComponentLink<plat::Transform> centerButtonRoot;
  kiv::ComponentLink<plat::Transform> confirmButtonAreaRoot;
  kiv::ComponentLink<plat::Text> centerButtonText;
  kiv::ComponentLink<plat::Text> cancelButtonText;
  kiv::ComponentLink<plat::Text> decisionButtonText;
  kiv::ComponentLink<plat::Text> balloonPriceValueText;
  kiv::ComponentLink<plat::Button> backButton;
  kiv::ComponentLink<plat::Button> centerButton;
  kiv::ComponentLink<plat::Button> cancelButton;
  kiv::ComponentLink<plat::Button> decisionButton;
  kiv::ComponentLink<plat::Transform> inactiveCenterButton;
  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<plat::Transform> balloonArea;
  kiv::ComponentLink<plat::Transform> marketEffect;
  kiv::ComponentLink<plat::Transform> shopEffect;
  std::vector<UIPageFooterColorData> colorDataList;
  kiv::ComponentLink<plat::CanvasGroup> canvasGroup;
  kiv::ComponentLink<UIPlayerIconBtn> playerIconBtn;

  /// Given by the game-play scope.
  std::shared_ptr<UIPageFooterViewModel> _viewModel;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;
  [[nodiscard]] const std::shared_ptr<UIPageFooterViewModel>& CurrentViewModel() const noexcept { return _viewModel; }

  plat::Task<> InitializeAsync(plat::CancellationToken cancellationToken);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void SetDisplayMode(UIPageFooterDisplayMode mode);
  void SetSelectMode(UIPageFooterSelectMode mode);
  void SetShopBadgeActive(bool active);
  [[nodiscard]] glm::vec3 GetTackleListButtonPos() const;
  void ResetCanvasGroup();
  void SetMarketEffectEnable(bool) {}
  void SetShopEffectEnable(bool) {}

  plat::Task<> OpenBackButtonAsync(UIPageFooterViewModel::Action onBack, plat::CancellationToken token);
  void SetBackButtonFunc(UIPageFooterViewModel::Action onBack);
  plat::Task<> OpenCenterAndBackButtonAsync(std::string centerText, UIPageFooterViewModel::Action onBack,
                                            UIPageFooterViewModel::Action onCenter, bool isAutoClearCallBack,
                                            plat::CancellationToken token);
  plat::Task<> OpenConfirmButtonAsync(std::string cancelText, std::string decisionText,
                                      UIPageFooterViewModel::Action onCancel, UIPageFooterViewModel::Action onDecision,
                                      bool isAutoClearCallBack, plat::CancellationToken token);
  plat::Task<> OpenBalloonPriceAreaAsync(std::string priceText, std::shared_ptr<UITokenImgViewModel> tokenImgViewModel,
                                         plat::CancellationToken token);
  void SetCenterButtonText(const std::string& text);
  void SetCancelButtonText(const std::string& text);
  void SetDecisionButtonText(const std::string& text);
  void SetBalloonPriceValueText(const std::string& text);
  void SetInteractiveCenterButton(bool value);
  void SetInteractiveCancelButton(bool value);
  void SetInteractiveDecisionButton(bool value);
  void SetInteractiveBackButton(bool value);
  void SetInactiveCenterButtonActive(bool value);

  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> CloseAsync(bool, bool, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> BackOpenAsync(plat::CancellationToken cancelToken) override { return OpenAsync(std::move(cancelToken)); }
  plat::Task<> BackCloseAsync(bool, bool, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> OnPopOpenAnimationAsync(plat::CancellationToken cancelToken) override {
    return OpenAsync(std::move(cancelToken));
  }
  void OpenForce();
  plat::Task<> PlayExistAnimation(plat::CancellationToken cancelToken);
  void SetOpenAnimationEnable(bool value) noexcept { _isOpenAnimationEnable = value; }

  void OnTouchLauncherHomeButton();
  void OnTouchLauncherTackleListButton();
  void OnTouchLauncherMarketButton();
  void OnTouchLauncherShopButton();
  void OnTouchLauncherRankingButton();
  void OnTouchLauncherProfileButton();
  void OnTouchBackButton();
  void OnTouchCenterButton();
  void OnTouchInactiveCenterButton();
  void OnTouchCancelButton();
  void OnTouchDecisionButton();

  /// The open and exit clips of a form; empty for Hide.
  [[nodiscard]] static std::string OpenClipOf(UIPageFooterDisplayMode mode);
  [[nodiscard]] static std::string ExitClipOf(UIPageFooterDisplayMode mode);
  /// The configured market address when it may be opened: a non-empty absolute https URL.
  [[nodiscard]] static std::optional<std::string> MarketAddressToOpen(const std::string& configured);
  /// Whether the market slot is shown (else the profile slot).
  [[nodiscard]] static bool IsMarketSlotShown();

  [[nodiscard]] const std::shared_ptr<plat::Image>& CurrentButtonImage() const noexcept { return _currentButtonImage; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Connects each button the template links (the back, centre, cancel, decision and
  /// inactive centre buttons, and the button on each launcher slot) to its handler.
  void ConnectButtons();
  void ChangeLauncherPage(const char* pageName, bool fade, UIPageFooterSelectMode mode);
  void RunAction(UIPageFooterViewModel::Action UIPageFooterViewModel::*action);
  void OnLifeTimeEvent(const kiv::EventParameter& ep);
  void OnProjectEvent(const kiv::EventParameter& ep);
  void SelectImage(const std::shared_ptr<plat::Image>& image);
  /// Gives the shared avatar view model the player's picture when it has none, then binds it.
  plat::Task<> RefreshPlayerIconAsync(plat::CancellationToken token);

  kiv::Handle _lifeTimeEventHandle;
  kiv::Handle _projectEventHandle;
  std::shared_ptr<plat::Image> _currentButtonImage;
  bool _isOpenAnimationEnable = true;
  kiv::OwnTaskScope tasks_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
