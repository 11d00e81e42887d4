/*
 * Fills one row of a test list and runs its action on request. UpdateItemData unpacks the row into
 * data_, sets the texts, then activates the object and plays its clip; OnClickedExecButton later
 * uses the stored row.
 */
#include "framework/ui/debug/UITestListItem.h"

#include "platform/engine/GameObject.h"

namespace kiv {

plat::Task<> UITestListItem::UpdateItemData(const std::any& data, const std::shared_ptr<plat::Object>& /*owner*/,
                                            const plat::CancellationTokenSource* /*cts*/) {
  const auto* row = std::any_cast<ScrollItemData>(&data);
  // The row is copied with its action, so it outlives the caller's std::any.
  data_ = row != nullptr ? std::optional<ScrollItemData>(*row) : std::nullopt;
  if (data_) {
    if (const auto title = titleUI.lock()) title->set_text(data_->Text);
    if (const auto label = buttonTextUI.lock()) label->set_text(data_->ButtonText);
  }
  gameObject().SetActive(true);
  if (const auto animation = simpleAnimation.lock()) animation->Play("Entry");
  return plat::Task<>::CompletedTask();
}

void UITestListItem::SetActiveIfLoaded() { gameObject().SetActive(true); }

void UITestListItem::Hide() { gameObject().SetActive(false); }

void UITestListItem::OnClickedExecButton() {
  if (data_ && data_->ExecTestAction) data_->ExecTestAction();
}

}  // namespace kiv
