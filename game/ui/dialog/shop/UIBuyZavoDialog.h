#pragma once
// UIBuyZavoDialog, key "BuyZavo": the swap page's guide when the player holds no native coin
// on the swap's chain: it explains the bridge (two-button footer) or that there is nothing to
// swap (one-button footer), and links to the outside guide page. The decision and the
// cancel each take the view model's action, clear both and close ("Decision", "Cancel"),
// running the taken action after the close; the cross button closes with "Cancel" running
// neither. Only the first of these presses of a showing counts.
//
// Template fields (paths from the dialog's object), besides the dialog base's (the cancel
// button names "OnClickCancel" rather than being the base's "cancelButton"): "contentText"
// (UIText), "oneButtonFooter", "twoButtonFooter" (objects), "guideSiteUrl" (the guide
// site's https address, a setting of the build).

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/shop/UIBuyZavoDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIBuyZavoDialog : public UIGameDialog<UIBuyZavoDialog, UIBuyZavoDialogViewModel> {
 public:
  /// The guide page's path on the guide site.
  static constexpr const char* GuidePagePath = "/12754c6ae7b1820b81bd01602c30c782";

  UIBuyZavoDialog() = default;
  UIBuyZavoDialog(const UIBuyZavoDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<plat::Transform> oneButtonFooter;
  kiv::ComponentLink<plat::Transform> twoButtonFooter;
  std::string guideSiteUrl;

  /// The view model's LoadAsync, then the view model bound with a forced redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  void OnClickDecision();
  void OnClickCancel();
  void OnClickCrossButton();
  void OnClickLinkButton();
  /// The guide page's address: the site's https address and the page's path (empty when the
  /// site is not an https address).
  [[nodiscard]] std::string GuidePageUrl() const;

 private:
  /// The first press of a showing: takes the latch, clears both actions and closes with
  /// `result`, then runs `action` when set.
  void CloseRunning(std::int64_t result, std::function<void()> action);
};

/// The results UIBuyZavoDialog closes with.
struct UIBuyZavoDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
