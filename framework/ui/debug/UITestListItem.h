#pragma once
// UITestListItem: one row of a test list: a title, a button label and the action the
// button runs.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/text/Text.h"

namespace kiv {

/// An item of a scroll list of test actions.
class UITestListItem : public plat::Cloneable<UITestListItem> {
 public:
  /// The data of one row.
  struct ScrollItemData {
    std::string Text;                     ///< the title
    std::string ButtonText;               ///< the button label
    std::function<void()> ExecTestAction;  ///< run by the button; may be empty
  };

  UITestListItem() = default;
  UITestListItem(const UITestListItem& other) = default;

  std::weak_ptr<plat::Text> titleUI;                ///< the title label
  std::weak_ptr<plat::Text> buttonTextUI;           ///< the button label
  std::weak_ptr<plat::ClipAnimation> simpleAnimation;  ///< the item's clip player

  /// The row shown, or none.
  [[nodiscard]] const std::optional<ScrollItemData>& Data() const noexcept { return data_; }

  /// Shows `data` when it holds a ScrollItemData (else clears Data), activates the item
  /// and plays its "Entry" clip; completes at once.
  plat::Task<> UpdateItemData(const std::any& data, const std::shared_ptr<plat::Object>& owner,
                              const plat::CancellationTokenSource* cts);
  /// Activates the item's object.
  void SetActiveIfLoaded();
  /// Deactivates the item's object.
  void Hide();
  /// Runs the row's action when it has one.
  void OnClickedExecButton();

 private:
  std::optional<ScrollItemData> data_;
};

}  // namespace kiv
