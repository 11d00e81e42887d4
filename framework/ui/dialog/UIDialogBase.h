#pragma once
// UIDialogBase: the base of every dialog. A dialog fills its labels from a
// UIDialogViewModel, opens and closes through the UI's animation protocol, records a
// 64-bit result (UIDialogResult) and lets only the first button press of each showing
// count (the decided latch).
//
// Opening clears the latch, activates the dialog and switches both touch guards on;
// the guard over the content goes off once the open animation has ended. Closing
// records the result first, switches the guard over the content on, plays the close
// animation, deactivates the dialog and then calls the close callback. A dialog
// without an animation component opens and closes the same way, at once.
//
// Template fields (paths from the dialog's object, see ComponentLink): "touchGuardUnder",
// "touchGuardOver", "addInfoTop" (objects), "titleText", "descriptionText",
// "decisionText", "cancelText", "addInfoText" (labels), "decisionButton",
// "cancelButton" (buttons), plus the UI base's fields. The cancel button is bound to
// OnClickCancel when the dialog is created; each concrete dialog binds its decision
// button. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/dialog/UIDialogViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace kiv {

class UIDialogBase : public plat::Cloneable<UIDialogBase, UIBase> {
 public:
  UIDialogBase() = default;
  /// A copy for a clone: the links are found again in the copied tree; the result and
  /// the latch start afresh.
  UIDialogBase(const UIDialogBase& other);

  // --- result -------------------------------------------------------------------------------
  /// The last close's result; Selecting before the first close after set-up.
  [[nodiscard]] std::int64_t DialogResult() const noexcept { return dialogResult_; }
  void SetDialogResult(std::int64_t result) noexcept { dialogResult_ = result; }
  /// True once a button press of this showing was taken.
  [[nodiscard]] bool IsDecided() const noexcept { return isDecided_; }
  /// True when the dialog has a result and its object is inactive.
  [[nodiscard]] bool IsClosed() const;

  // --- links (template data) ---------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<plat::GameObject> TouchGuardUnder() const { return ObjectOf(touchGuardUnder_); }
  void SetTouchGuardUnder(const std::shared_ptr<plat::GameObject>& object) { LinkObject(touchGuardUnder_, object); }
  [[nodiscard]] std::shared_ptr<plat::GameObject> TouchGuardOver() const { return ObjectOf(touchGuardOver_); }
  void SetTouchGuardOver(const std::shared_ptr<plat::GameObject>& object) { LinkObject(touchGuardOver_, object); }
  /// The extra-information area; cleared by InitializeDialog once it has hidden it.
  [[nodiscard]] std::shared_ptr<plat::GameObject> AddInfoTop() const { return ObjectOf(addInfoTop_); }
  void SetAddInfoTop(const std::shared_ptr<plat::GameObject>& object) { LinkObject(addInfoTop_, object); }
  [[nodiscard]] std::shared_ptr<plat::Text> TitleText() const { return TextOf(titleText_); }
  void SetTitleText(const std::shared_ptr<plat::Text>& text) { titleText_.Set(text); }
  [[nodiscard]] std::shared_ptr<plat::Text> DescriptionText() const { return TextOf(descriptionText_); }
  void SetDescriptionText(const std::shared_ptr<plat::Text>& text) { descriptionText_.Set(text); }
  [[nodiscard]] std::shared_ptr<plat::Text> DecisionText() const { return TextOf(decisionText_); }
  void SetDecisionText(const std::shared_ptr<plat::Text>& text) { decisionText_.Set(text); }
  [[nodiscard]] std::shared_ptr<plat::Text> CancelText() const { return TextOf(cancelText_); }
  void SetCancelText(const std::shared_ptr<plat::Text>& text) { cancelText_.Set(text); }
  [[nodiscard]] std::shared_ptr<plat::Text> AddInfoText() const { return TextOf(addInfoText_); }
  void SetAddInfoText(const std::shared_ptr<plat::Text>& text) { addInfoText_.Set(text); }
  /// The current text of the extra-information label; empty without one.
  [[nodiscard]] std::string AddInfoTextString() const;
  /// The buttons bound when the dialog is created (set them before that).
  [[nodiscard]] std::shared_ptr<plat::Button> DecisionButton() const;
  void SetDecisionButton(const std::shared_ptr<plat::Button>& button) { decisionButton_.Set(button); }
  [[nodiscard]] std::shared_ptr<plat::Button> CancelButton() const;
  void SetCancelButton(const std::shared_ptr<plat::Button>& button) { cancelButton_.Set(button); }

  // --- showing ---------------------------------------------------------------------------------------
  /// Result back to Selecting; the extra-information area, when linked, is hidden and
  /// the link cleared, so later calls leave it alone.
  void InitializeDialog();
  /// Clears the latch, sets Selecting and binds a new view model of these texts,
  /// drawing it at once.
  void Initialize(std::string title, std::string description, std::string decision, std::string cancel,
                  std::string addInfo, std::optional<std::vector<std::string>> replaceArray);
  /// Marks the model changed and binds it, awaiting its drawing; the dialog then
  /// joins the view updater.
  plat::Task<> InitializeAsync(std::shared_ptr<UIDialogViewModel> viewModel, plat::CancellationToken cancelToken);
  /// Draws the bound UIDialogViewModel: each non-empty text into its label (when
  /// linked); the description with "<br>" as a line feed and its placeholders filled.
  /// Empty texts leave their labels as they are. Completes at once.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// Nothing once the object is destroyed. Otherwise clears the latch, activates the
  /// dialog, switches both guards on, awaits the open animation and switches the guard
  /// over the content off. The result is kept until the next close.
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override;
  /// Records `result`, switches the guard over the content on, awaits the close
  /// animation (hidden, animator left running), deactivates the dialog and calls
  /// `onClosed` when given.
  plat::Task<> CloseAsync(std::int64_t result, std::function<void()> onClosed, plat::CancellationToken cancelToken);
  using UIBase::CloseAsync;

  /// The cancel button: the first press of a showing takes the latch and starts the
  /// close with Cancel (not awaited); later presses do nothing.
  void OnClickCancel();

  /// Reads the template fields above (and the UI base's).
  static void ReadTemplateFields(UIDialogBase& dialog, const nlohmann::json& j);

 protected:
  /// The view's creation step, InitializeDialog, then the cancel button bound.
  void Awake() override;
  /// Unbinds the buttons, then the UI's destruction step.
  void OnDestroy() override;

  /// Takes the latch for a press; false when this showing already took one.
  [[nodiscard]] bool TryDecide() noexcept;
  /// Calls `onClick` on this dialog (while it lives) when the linked button is clicked.
  void ListenButton(const ComponentLink<plat::Button>& link, std::function<void(UIDialogBase&)> onClick);
  /// The decision button's link, for the concrete dialogs' bindings.
  [[nodiscard]] const ComponentLink<plat::Button>& DecisionButtonLink() const noexcept { return decisionButton_; }

  /// The linked object, or null when absent or destroyed.
  [[nodiscard]] std::shared_ptr<plat::GameObject> ObjectOf(const ComponentLink<plat::Transform>& link) const;
  [[nodiscard]] std::shared_ptr<plat::Text> TextOf(const ComponentLink<plat::Text>& link) const;
  static void LinkObject(ComponentLink<plat::Transform>& link, const std::shared_ptr<plat::GameObject>& object);

 private:
  struct Listening {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  void SetGuard(const ComponentLink<plat::Transform>& link, bool isActive) const;

  ComponentLink<plat::Transform> touchGuardUnder_;
  ComponentLink<plat::Transform> touchGuardOver_;
  ComponentLink<plat::Text> titleText_;
  ComponentLink<plat::Text> descriptionText_;
  ComponentLink<plat::Text> decisionText_;
  ComponentLink<plat::Text> cancelText_;
  ComponentLink<plat::Transform> addInfoTop_;
  ComponentLink<plat::Text> addInfoText_;
  ComponentLink<plat::Button> decisionButton_;
  ComponentLink<plat::Button> cancelButton_;
  std::vector<Listening> listenings_;
  std::int64_t dialogResult_ = UIDialogResult::Selecting;
  bool isDecided_ = false;
};

}  // namespace kiv
