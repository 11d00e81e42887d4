#pragma once
// UITab: one tab button of a tab strip, with a selected and a deselected look and the
// content it shows. Its group sets OnClicked; a click on the button invokes it.

#include <functional>
#include <memory>

#include "framework/ui/tab/UITabContentBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace kiv {

class UITab : public plat::Behaviour {
 public:
  using ClickHandler = std::function<void(UITab&)>;

  /// Invoked with this tab when its button is clicked; set by the tab's group.
  [[nodiscard]] const ClickHandler& OnClicked() const noexcept { return onClicked_; }
  void SetOnClicked(ClickHandler handler) { onClicked_ = std::move(handler); }

  /// The tab's button; set before the object is first active.
  [[nodiscard]] std::shared_ptr<plat::Button> button() const;
  void set_button(const std::shared_ptr<plat::Button>& value) { button_ = value; }
  /// The content shown while the tab is selected; may be empty.
  [[nodiscard]] std::shared_ptr<UITabContentBase> uiTabContent() const;
  void set_uiTabContent(const std::shared_ptr<UITabContentBase>& value) { content_ = value; }
  /// Object shown while selected; may be empty.
  [[nodiscard]] std::shared_ptr<plat::GameObject> selectedVisualObject() const;
  void set_selectedVisualObject(const std::shared_ptr<plat::GameObject>& value) { selectedVisual_ = value; }
  /// Object shown while not selected; may be empty.
  [[nodiscard]] std::shared_ptr<plat::GameObject> deselectedVisualObject() const;
  void set_deselectedVisualObject(const std::shared_ptr<plat::GameObject>& value) { deselectedVisual_ = value; }

  /// Shows the selected (or deselected) look; an empty look object is skipped.
  void SetSelectedVisual(bool isSelected);
  /// The selected look, then the content's Open.
  void OnSelectSync();
  /// The deselected look, then the content's Close.
  void OnDeSelectSync();
  /// Fails on a cancelled token; the selected look, then the content's OpenAsync.
  plat::Task<> OnSelectAsync(plat::CancellationToken token);
  /// Fails on a cancelled token; the deselected look, then the content's CloseAsync.
  plat::Task<> OnDeSelectAsync(plat::CancellationToken token);
  /// The deselected look, then the content's OnCancelAndReset.
  void OnCancelAndReset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void HandleClick();

  ClickHandler onClicked_;
  std::weak_ptr<plat::Button> button_;
  std::weak_ptr<UITabContentBase> content_;
  std::weak_ptr<plat::GameObject> selectedVisual_;
  std::weak_ptr<plat::GameObject> deselectedVisual_;
  std::weak_ptr<plat::Button> listenedButton_;
  plat::Button::ButtonClickedEvent::ListenerId listenerId_ = 0;
};

}  // namespace kiv
