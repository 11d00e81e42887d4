#pragma once
// UITransferNFTPullDown: one NFT kind's collapsible list on the NFT side of the token and
// NFT display switch. Its header names the kind ("Tackles", "Capsules", "Item" of the
// common table; other kinds keep the layout's name) and counts its NFTs; a tap on the header
// opens or closes it. Open, it is as tall as its list area plus half its closed height and
// shows its list (every NFT of its kind, unpaged, in a list frame of kind WalletHaveNft),
// the arrow 4 above its rest and turned; closed, it is its closed height (120 unless the
// layout says), the arrow 4 below its rest. The switch hears each open and each close it
// asked to hear (OnOpenPullDownAction, OnClosePullDownAction).
//
// A refresh (RefreshItems) holds the list-animation skip (and so one level of the loading
// overlay) while it reloads; the pull-down lowers only a skip it raised itself, so a
// rebuild never closes another screen's overlay.
//
// Template fields ("UITransferNFTPullDown"): "pullDownHeight", "iconAreaRect",
// "contentsNameText", "contentsValueText", "listFrame", "listFrameObject",
// "listScrollAreaBgImage" (its rectangle's height is the open list's), "pullDownArrow",
// "pullDownButton" (a UIButton whose engine button is bound to the header tap).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UITransferNFTPullDown : public plat::Cloneable<UITransferNFTPullDown, kiv::ViewBase> {
 public:
  static constexpr const char* TemplateAddress = "Game/UI/Parts/Wallet/UITransferNFTPullDown.prefab";
  /// The closed height unless the layout gives one.
  static constexpr float DefaultPullDownHeight = 120.0f;
  /// How far the arrow moves from its rest, up when open and down when closed.
  static constexpr float ArrowOffset = 4.0f;

  UITransferNFTPullDown() = default;
  UITransferNFTPullDown(const UITransferNFTPullDown& other);

  std::function<void(UITransferNFTPullDown&)> OnOpenPullDownAction;
  std::function<void(UITransferNFTPullDown&)> OnClosePullDownAction;

  /// The closed height (layout).
  float pullDownHeight = DefaultPullDownHeight;
  kiv::ComponentLink<plat::Transform> iconAreaRect;
  kiv::ComponentLink<UIText> contentsNameText;
  kiv::ComponentLink<UIText> contentsValueText;
  kiv::ComponentLink<UICommonListFrame> listFrame;
  kiv::ComponentLink<plat::Transform> listFrameObject;
  kiv::ComponentLink<plat::Transform> listScrollAreaBgImage;
  kiv::ComponentLink<plat::Transform> pullDownArrow;
  kiv::ComponentLink<UIButton> pullDownButton;

  [[nodiscard]] std::shared_ptr<UITransferNFTPullDownViewModel> CurrentViewModel() const {
    return ViewModelAs<UITransferNFTPullDownViewModel>();
  }
  [[nodiscard]] std::shared_ptr<UIButton> PullDownButton() const { return pullDownButton.Get(*this); }
  [[nodiscard]] bool IsOpenPullDown() const noexcept { return isOpenPullDown; }
  /// The NFTs of the kind now listed.
  [[nodiscard]] std::int32_t FilterListCount() const noexcept { return filterListCount; }
  /// The pull-down's minimum height as its layout element last set it (also its rectangle's height).
  [[nodiscard]] float MinHeight() const noexcept { return minHeight_; }
  /// The arrow's rest position measured at initialisation.
  [[nodiscard]] glm::vec2 DefaultArrowPosition() const noexcept { return _defaultArrowPosition; }
  [[nodiscard]] float ListScrollAreaHeight() const noexcept { return _listScrollAreaHeight; }
  /// Whether this pull-down holds a list-animation skip of its own.
  [[nodiscard]] bool HoldsListAnimationSkip() const noexcept { return holdsListAnimationSkip_; }

  /// Filters the model's NFTs by its kind, builds the list, loads the kind's icon, binds
  /// and draws; nothing for no model.
  plat::Task<> InitializeAsync(std::shared_ptr<UITransferNFTPullDownViewModel> viewModel, plat::CancellationToken cancelToken);
  /// The header tap: closes (reported) when open; else marks the model changed, runs its
  /// pre-open action and opens.
  void PushPullDownBtn();
  void OpenPullDown();
  void ClosePullDown(bool isCallAction);
  /// Reloads through the model's loader under the list-animation skip and lists again.
  plat::Task<> RefreshItems(plat::CancellationToken cancelToken);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The header's name and count.
  void SetDisplayData();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken cancelToken);
  [[nodiscard]] std::vector<std::any> FilteredList() const;
  void SetPullDownArrow(bool isUp);
  void SetMinHeight(float height);
  void RaiseListAnimationSkip();
  void LowerListAnimationSkip();

  bool isOpenPullDown = false;
  float _listScrollAreaHeight = 0.0f;
  glm::vec2 _defaultArrowPosition{0.0f, 0.0f};
  std::weak_ptr<PullToRequestFunction> _nftListRefreshFunction;
  std::int32_t filterListCount = 0;
  float minHeight_ = DefaultPullDownHeight;
  bool holdsListAnimationSkip_ = false;
  std::weak_ptr<plat::GameObject> icon_;
  std::weak_ptr<plat::Button> boundButton_;
  plat::Button::ButtonClickedEvent::ListenerId bindingId_ = 0;
};

}  // namespace nerolu
