#pragma once
// RuntimeDebugUI: the runtime debug window, shown on the UI layer "Debug". Its menu
// page lists one entry, "Memory Texture Display", in a scrolling list; choosing it
// swaps the menu for the control area with the texture viewer. Return goes back to
// the menu, close hides the window and the whole "Debug" layer. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/debug/RuntimeDebugUIMemoryTexture.h"
#include "framework/ui/debug/RuntimeDebugUIMenuItem.h"
#include "framework/ui/scroll/ScrollGrid.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace kiv {

class RuntimeDebugUI : public plat::Cloneable<RuntimeDebugUI, plat::Behaviour>, public plat::di::IInjectable {
 public:
  /// The layer the window lives on.
  static constexpr std::int64_t DebugLayerId = Kiv::H("Debug");
  /// The text of the texture viewer's menu entry.
  static constexpr const char* MemoryTextureMenuText = "Memory Texture Display";

  RuntimeDebugUI() = default;
  /// A copy for a clone: the links are found again in the copy; the menu is built anew.
  RuntimeDebugUI(const RuntimeDebugUI& other);

  /// Takes the UI layer service from the container (when it has one).
  void Inject(plat::di::IObjectResolver& resolver) override;
  void SetUILayer(const std::shared_ptr<UILayer>& layer) { uiLayer_ = layer; }

  /// Back to the menu: the current control's OnReturnMenu, then the menu shown and the
  /// control area hidden.
  void OnReturnMenu();
  /// Hides the window and the "Debug" layer.
  void OnCloseUI();
  /// Shows the texture viewer in the control area and initialises it.
  void OnMemoryTexture();
  /// Hides the menu and shows the control area.
  void ActiveControl();

  /// The window's own rectangle (null on a plain object).
  [[nodiscard]] plat::RectTransform* RectTransform() const;
  /// The menu entries handed to the list.
  [[nodiscard]] const std::vector<std::shared_ptr<RuntimeDebugUIMenuItemData>>& MenuDataList() const noexcept {
    return menuDataList_;
  }
  /// The control shown now, or null.
  [[nodiscard]] std::shared_ptr<RuntimeDebugUIControlBase> CurrentControl() const { return currentControl_.lock(); }

  // --- links (set in code, or as paths from this object in template data) ---------------
  [[nodiscard]] std::shared_ptr<plat::Transform> Menu() const { return menu_.Get(*this); }
  void SetMenu(const std::shared_ptr<plat::Transform>& menu) { menu_.Set(menu); }
  [[nodiscard]] std::shared_ptr<plat::Transform> MenuControl() const { return menuControl_.Get(*this); }
  void SetMenuControl(const std::shared_ptr<plat::Transform>& control) { menuControl_.Set(control); }
  [[nodiscard]] std::shared_ptr<ScrollGrid> MenuListRect() const { return menuListRect_.Get(*this); }
  void SetMenuListRect(const std::shared_ptr<ScrollGrid>& list) { menuListRect_.Set(list); }
  [[nodiscard]] std::shared_ptr<RuntimeDebugUIMemoryTexture> MemoryTexture() const { return memoryTexture_.Get(*this); }
  void SetMemoryTexture(const std::shared_ptr<RuntimeDebugUIMemoryTexture>& control) { memoryTexture_.Set(control); }
  /// Reads "menu", "menuControl", "menuListRect" and "memoryTexture" (paths).
  static void ReadTemplateFields(RuntimeDebugUI& window, const nlohmann::json& j);

  /// Builds the menu and hands it to the list (done when the window is created; call
  /// again after setting the links in code).
  void BuildMenu();

 protected:
  void Awake() override;

 private:
  ComponentLink<plat::Transform> menu_;
  ComponentLink<plat::Transform> menuControl_;
  ComponentLink<ScrollGrid> menuListRect_;
  ComponentLink<RuntimeDebugUIMemoryTexture> memoryTexture_;
  std::weak_ptr<UILayer> uiLayer_;
  std::weak_ptr<RuntimeDebugUIControlBase> currentControl_;
  std::vector<std::shared_ptr<RuntimeDebugUIMenuItemData>> menuDataList_;
};

}  // namespace kiv
