#pragma once
// The menu of the runtime debug window: RuntimeDebugUIMenuItemData, one entry (a
// text and what clicking it does), and RuntimeDebugUIMenuItem, the pooled item of the
// window's scrolling list that shows one entry and runs it when its button is clicked.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/scroll/ScrollGrid.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace kiv {

/// One entry of the debug menu.
struct RuntimeDebugUIMenuItemData {
  std::string MenuText;
  /// Run when the entry is clicked; may be empty.
  std::function<void()> OnClickAction;
};

class RuntimeDebugUIMenuItem : public plat::Cloneable<RuntimeDebugUIMenuItem, ScrollGridItem> {
 public:
  RuntimeDebugUIMenuItem() = default;
  /// A copy for a clone: the links are found again in the copy; no entry is kept.
  RuntimeDebugUIMenuItem(const RuntimeDebugUIMenuItem& other);

  /// Activates the item and shows `data` when it holds a
  /// std::shared_ptr<RuntimeDebugUIMenuItemData> (else the item holds no entry);
  /// completes at once.
  plat::Task<> UpdateItemData(const std::any& data, const std::shared_ptr<plat::Object>& owner,
                              plat::CancellationToken cancelToken);
  /// Activates the item's object.
  void SetActiveIfLoaded();
  /// Deactivates the item's object.
  void Hide();
  /// Runs the entry's action when there is one (bound to the menu button).
  void OnMenuBtnClick();

  /// The entry shown, or null.
  [[nodiscard]] const std::shared_ptr<RuntimeDebugUIMenuItemData>& Data() const noexcept { return data_; }

  [[nodiscard]] std::shared_ptr<plat::Button> MenuButton() const { return menuButton_.Get(*this); }
  void SetMenuButton(const std::shared_ptr<plat::Button>& button) { menuButton_.Set(button); }
  [[nodiscard]] std::shared_ptr<plat::Text> MenuText() const { return menuText_.Get(*this); }
  void SetMenuText(const std::shared_ptr<plat::Text>& text) { menuText_.Set(text); }

 protected:
  /// Binds the menu button's click once.
  void Awake() override;
  /// The grid's binding: UpdateItemData with the entry.
  void OnSetView(const ScrollGridData& value) override;

 private:
  ComponentLink<plat::Button> menuButton_;
  ComponentLink<plat::Text> menuText_;
  std::shared_ptr<RuntimeDebugUIMenuItemData> data_;
  bool isButtonBound_ = false;
};

}  // namespace kiv
