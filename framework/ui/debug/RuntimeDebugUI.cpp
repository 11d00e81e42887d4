/*
 * Drives the debug window as a two-state switch: either the menu or the control area is active. A
 * menu entry's callback swaps to the control area, remembers the chosen control and initialises
 * it; returning notifies that control, forgets it and swaps back. The links are looked up at each
 * use, and a missing or dead one is skipped.
 */
#include "framework/ui/debug/RuntimeDebugUI.h"

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"

namespace kiv {

namespace {

void SetObjectActive(const std::shared_ptr<plat::Transform>& transform, bool isActive) {
  if (transform && transform->IsAlive()) transform->gameObject().SetActive(isActive);
}

}  // namespace

// The menu entries and current control are not copied: the entries' callbacks capture the source
// window's `this`, so a clone needs its own from BuildMenu.
RuntimeDebugUI::RuntimeDebugUI(const RuntimeDebugUI& other)
    : Cloneable(other),
      menu_(ComponentLink<plat::Transform>::CopyFor(other.menu_, other)),
      menuControl_(ComponentLink<plat::Transform>::CopyFor(other.menuControl_, other)),
      menuListRect_(ComponentLink<ScrollGrid>::CopyFor(other.menuListRect_, other)),
      memoryTexture_(ComponentLink<RuntimeDebugUIMemoryTexture>::CopyFor(other.memoryTexture_, other)),
      uiLayer_(other.uiLayer_) {}

void RuntimeDebugUI::Inject(plat::di::IObjectResolver& resolver) {
  // A layer set earlier through SetUILayer stays when the container has none.
  if (auto layer = resolver.TryResolve<UILayer>()) uiLayer_ = layer;
}

void RuntimeDebugUI::Awake() { BuildMenu(); }

void RuntimeDebugUI::BuildMenu() {
  menuDataList_.clear();
  // The callback holds the window weakly and checks it before using `this`, so an entry that
  // outlives the window does nothing.
  const std::weak_ptr<plat::Object> self = WeakSelf();
  menuDataList_.push_back(std::make_shared<RuntimeDebugUIMenuItemData>(RuntimeDebugUIMenuItemData{
      MemoryTextureMenuText, [this, self] {
        if (plat::IsAlive(self)) OnMemoryTexture();
      }}));
  if (auto list = MenuListRect()) {
    std::vector<ScrollGridData> items(menuDataList_.begin(), menuDataList_.end());
    list->SetItems(std::move(items));
  }
}

plat::RectTransform* RuntimeDebugUI::RectTransform() const {
  return dynamic_cast<plat::RectTransform*>(&gameObject().transform());
}

void RuntimeDebugUI::OnReturnMenu() {
  // The control is told before the menu reappears; with none current, only the two areas are
  // switched.
  if (auto control = currentControl_.lock()) {
    control->OnReturnMenu();
    currentControl_.reset();
  }
  SetObjectActive(Menu(), true);
  SetObjectActive(MenuControl(), false);
}

void RuntimeDebugUI::OnCloseUI() {
  gameObject().SetActive(false);
  // The layer is looked up only when the map has it; without it, just the window is hidden.
  if (auto layer = uiLayer_.lock(); layer && layer->LayerDataMap().contains(DebugLayerId)) {
    SetObjectActive(layer->GetLayer(DebugLayerId), false);
  }
}

void RuntimeDebugUI::OnMemoryTexture() {
  ActiveControl();
  auto control = MemoryTexture();
  // An unresolved link stores null here, so a later OnReturnMenu has no control to notify.
  currentControl_ = control;
  if (control) control->InitializeMenu();
}

void RuntimeDebugUI::ActiveControl() {
  SetObjectActive(Menu(), false);
  SetObjectActive(MenuControl(), true);
}

void RuntimeDebugUI::ReadTemplateFields(RuntimeDebugUI& window, const nlohmann::json& j) {
  // A missing or non-string member leaves the link as it was.
  if (const auto it = j.find("menu"); it != j.end() && it->is_string()) window.menu_.SetPath(it->get<std::string>());
  if (const auto it = j.find("menuControl"); it != j.end() && it->is_string())
    window.menuControl_.SetPath(it->get<std::string>());
  if (const auto it = j.find("menuListRect"); it != j.end() && it->is_string())
    window.menuListRect_.SetPath(it->get<std::string>());
  if (const auto it = j.find("memoryTexture"); it != j.end() && it->is_string())
    window.memoryTexture_.SetPath(it->get<std::string>());
}

}  // namespace kiv
