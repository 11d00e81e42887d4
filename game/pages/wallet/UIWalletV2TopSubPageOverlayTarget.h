#pragma once
// UIWalletV2TopSubPageOverlayTarget: the base of the wallet tab's sub-pages. The overlay
// controller sets OverlayController whenever it opens a sub-page; the three forwarding
// operations go back to it.

#include <any>
#include <functional>
#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace nerolu {

class UIWalletV2TopSubPageOverlayController;

class UIWalletV2TopSubPageOverlayTarget : public plat::Cloneable<UIWalletV2TopSubPageOverlayTarget> {
 public:
  /// Run before the base view reloads; may be empty.
  using PreReturnCompleteFunc = std::function<plat::Task<>(plat::CancellationToken)>;

  UIWalletV2TopSubPageOverlayTarget() = default;
  UIWalletV2TopSubPageOverlayTarget(const UIWalletV2TopSubPageOverlayTarget& other) : Cloneable(other) {}

  /// The controller that opened this sub-page last.
  std::weak_ptr<UIWalletV2TopSubPageOverlayController> OverlayController;

  /// The sub-page's id; -1 here.
  [[nodiscard]] virtual int GetOverlayPageId() const;
  /// Opened (true) or closed (false) by the controller; does nothing here.
  virtual void SetTargetEnable(bool isEnable);

  /// Starts the controller's return to the base view without awaiting it; the return ends
  /// (cancelled) when the controller is destroyed with its page.
  void PopOverlayPage(PreReturnCompleteFunc preReturnCompleteFunc = nullptr, std::any parameter = {});
  /// Hides every sub-page and shows the base view (before a dialog of the sub-page).
  void DisplayOnlyBasePage();
  /// Shows only the sub-page `overlayPageId` again, as it was.
  void DisplayOnlyPage(int overlayPageId);
};

}  // namespace nerolu
