#pragma once
// UIPageListTab: a row of up to five tab buttons above a page's lists. One shared
// highlight (the tab guard) marks the current tab: marking moves it under the tab's root
// as its first child, behind the tab's own contents. A tap marks the tab and then runs
// the action the page assigned to it (a tap on the current tab runs it again); marking
// from code runs no action. On every chain-colour change the tab roots and the guard
// take the sprite of that chain's entry of colorDataList and the guard the fourth colour
// of the chain's array; a chain without an entry keeps the current look (logged).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/app/util/ChangeColorDefine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

/// The look of the tabs for one chain kind.
struct UIPageListTabColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  /// The sprite of every tab and of the guard.
  std::string tabButtonSprite;
};

class UIPageListTab : public plat::Cloneable<UIPageListTab> {
 public:
  static constexpr int TabCount = 5;

  UIPageListTab() = default;
  UIPageListTab(const UIPageListTab& other);

  kiv::ComponentLink<plat::Transform> tabFirstButtonRoot;
  kiv::ComponentLink<plat::Transform> tabSecondButtonRoot;
  kiv::ComponentLink<plat::Transform> tabThirdButtonRoot;
  kiv::ComponentLink<plat::Transform> tabFourthButtonRoot;
  kiv::ComponentLink<plat::Transform> tabFifthButtonRoot;
  kiv::ComponentLink<plat::Transform> tabButtonGuard;

  std::function<void()> OnClickFirstButtonAction;
  std::function<void()> OnClickSecondButtonAction;
  std::function<void()> OnClickThirdButtonAction;
  std::function<void()> OnClickFourthButtonAction;
  std::function<void()> OnClickFifthButtonAction;

  std::vector<UIPageListTabColorData> colorDataList;

  void EnableFirst() { Enable(0); }
  void EnableSecond() { Enable(1); }
  void EnableThird() { Enable(2); }
  void EnableFourth() { Enable(3); }
  void EnableFifth() { Enable(4); }

  void OnClickFirstButton() { OnClick(0); }
  void OnClickSecondButton() { OnClick(1); }
  void OnClickThirdButton() { OnClick(2); }
  void OnClickFourthButton() { OnClick(3); }
  void OnClickFifthButton() { OnClick(4); }

  [[nodiscard]] const kiv::Handle& ProjectEventHandle() const noexcept { return _projectEventHandle; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::shared_ptr<plat::Transform> Root(int index) const;
  [[nodiscard]] std::function<void()>& Action(int index);
  void Enable(int index);
  void OnClick(int index);
  void OnProjectEvent(const kiv::EventParameter& ep);

  kiv::Handle _projectEventHandle;
};

}  // namespace nerolu
