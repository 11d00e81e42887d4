#pragma once
// UICommonCommunityContent: one entry of the community join dialog's list: the community's
// name, a link button (shown only when the community has an outside page) and the selection
// marker. A tap on the entry shows its marker, then runs the model's OnClickAction; a tap on
// the link button runs OnClickExternalLinkAction with the model's address. Both run in the
// entry's task scope, so they end with the entry.
//
// Template fields (paths from the entry's object): "communityNameTxt" (UIText), "button"
// (the entry's own button), "externalLinkButton" (a button), "selected" (the marker).

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/community/UICommonCommunityContentViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UICommonCommunityContent : public plat::Cloneable<UICommonCommunityContent, kiv::ViewBase> {
 public:
  UICommonCommunityContent() = default;
  UICommonCommunityContent(const UICommonCommunityContent& other);

  kiv::ComponentLink<UIText> communityNameTxt;
  kiv::ComponentLink<plat::Button> button;
  kiv::ComponentLink<plat::Button> externalLinkButton;
  kiv::ComponentLink<plat::Transform> selected;

  /// Binds the model with a forced redraw; nothing for no model.
  plat::Task<> InitializeAsync(std::shared_ptr<UICommonCommunityContentViewModel> viewModel,
                               plat::CancellationToken cancelToken);
  /// The name, the marker hidden, the link button shown exactly when there is an address.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  [[nodiscard]] std::shared_ptr<UICommonCommunityContentViewModel> CurrentViewModel() const;

  /// The entry's tap: starts OnClickImplAsync and returns.
  void OnClick();
  plat::Task<> OnClickImplAsync(plat::CancellationToken cancelToken);
  void SetSelectedInactive();
  /// The link button's tap: starts the model's link action and returns.
  void OnClickExternalLinkButton();

  /// The selection marker's object (null without one).
  [[nodiscard]] std::shared_ptr<plat::GameObject> Selected() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPart(const plat::Component* part, bool shown) const;
  plat::Button::ButtonClickedEvent::ListenerId buttonListener_ = 0;
  plat::Button::ButtonClickedEvent::ListenerId linkListener_ = 0;
};

}  // namespace nerolu
