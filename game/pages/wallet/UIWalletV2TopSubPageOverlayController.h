#pragma once
// UIWalletV2TopSubPageOverlayController: on the wallet tab, shows one sub-page in place of
// the tab's base view, hides it while a dialog of it is shown, and returns to the base
// view, which reloads for the sub-page that was closed behind the loading overlay. It
// keeps no state of its own: the open sub-page is the one whose object is active by its
// own flag.
//
// Template fields: "basePage" (path to the object whose component implements
// IUIWalletV2TopSubPageOverlayBasePage), "overlayPageList" (paths to the sub-pages).

#include <any>
#include <memory>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/IUIWalletV2TopSubPageOverlayBasePage.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayTarget.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIWalletV2TopSubPageOverlayController final : public plat::Cloneable<UIWalletV2TopSubPageOverlayController> {
 public:
  UIWalletV2TopSubPageOverlayController() = default;
  UIWalletV2TopSubPageOverlayController(const UIWalletV2TopSubPageOverlayController& other);

  /// The object of the base view, one of whose components implements the base-page
  /// interface.
  kiv::ComponentLink<plat::Transform> basePage;
  std::vector<kiv::ComponentLink<UIWalletV2TopSubPageOverlayTarget>> overlayPageList;

  /// True while a sub-page's own active flag is set, whatever its parents' activity.
  [[nodiscard]] bool IsOverlayPageOpen() const;
  /// Opens the sub-page `overlayPageId` (enabling it) in place of the base view; an id no
  /// sub-page has hides them all and the base view.
  void OpenOverlayPage(int overlayPageId);
  /// Shows only that sub-page again, not re-enabled.
  void DisplayOnlyPage(int overlayPageId);
  /// Hides every sub-page (not disabled) and shows the base view.
  void DisplayOnlyBasePage();
  /// Closes every sub-page, shows the base view, awaits `preReturnCompleteFunc` (when
  /// given) and the base view's reload for the sub-page that was active (-1: none),
  /// behind the loading overlay, which closes once on every exit.
  plat::Task<> ReturnBasePage(UIWalletV2TopSubPageOverlayTarget::PreReturnCompleteFunc preReturnCompleteFunc,
                              std::any parameter, plat::CancellationToken token);

 private:
  [[nodiscard]] std::vector<std::shared_ptr<UIWalletV2TopSubPageOverlayTarget>> Targets() const;
  [[nodiscard]] plat::GameObject* BaseObject() const;
  [[nodiscard]] std::shared_ptr<IUIWalletV2TopSubPageOverlayBasePage> BaseView() const;
};

}  // namespace nerolu
