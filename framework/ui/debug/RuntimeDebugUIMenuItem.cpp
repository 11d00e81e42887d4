/*
 * Shows one debug menu entry in a pooled list item and runs its action on a click. The grid enters
 * through OnSetView, which wraps the entry in a std::any for UpdateItemData. That call stores it
 * in data_, which OnMenuBtnClick reads when the button bound in Awake fires.
 */
#include "framework/ui/debug/RuntimeDebugUIMenuItem.h"

#include "platform/engine/GameObject.h"

namespace kiv {

// data_ and isButtonBound_ are left at their defaults, so a clone's Awake binds its own button.
RuntimeDebugUIMenuItem::RuntimeDebugUIMenuItem(const RuntimeDebugUIMenuItem& other)
    : Cloneable(other),
      menuButton_(ComponentLink<plat::Button>::CopyFor(other.menuButton_, other)),
      menuText_(ComponentLink<plat::Text>::CopyFor(other.menuText_, other)) {}

plat::Task<> RuntimeDebugUIMenuItem::UpdateItemData(const std::any& data, const std::shared_ptr<plat::Object>&,
                                                    plat::CancellationToken) {
  gameObject().SetActive(true);
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing.
  const auto* entry = std::any_cast<std::shared_ptr<RuntimeDebugUIMenuItemData>>(&data);
  data_ = entry ? *entry : nullptr;
  if (data_) {
    if (auto text = MenuText()) text->set_text(data_->MenuText);
  }
  return plat::Task<>::CompletedTask();
}

void RuntimeDebugUIMenuItem::SetActiveIfLoaded() { gameObject().SetActive(true); }

void RuntimeDebugUIMenuItem::Hide() { gameObject().SetActive(false); }

void RuntimeDebugUIMenuItem::OnMenuBtnClick() {
  if (data_ && data_->OnClickAction) data_->OnClickAction();
}

void RuntimeDebugUIMenuItem::Awake() {
  if (isButtonBound_) return;
  if (auto button = MenuButton()) {
    const std::weak_ptr<plat::Object> self = WeakSelf();
    button->onClick().AddListener([this, self] {
      if (plat::IsAlive(self)) OnMenuBtnClick();
    });
    // Set only once a button was found, so an Awake without one leaves binding possible.
    isButtonBound_ = true;
  }
}

void RuntimeDebugUIMenuItem::OnSetView(const ScrollGridData& value) {
  // The window fills its list with menu entries only.
  std::any data = std::static_pointer_cast<RuntimeDebugUIMenuItemData>(value);
  auto owner = ParentScrollGrid() ? ParentScrollGrid()->gameObject().SharedSelf() : nullptr;
  plat::Task<> update = UpdateItemData(data, owner, {});
  update.Forget();  // forget: completes at once: the item fills itself without a wait
}

}  // namespace kiv
