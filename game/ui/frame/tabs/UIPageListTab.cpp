/*
 * Runs a row of five tabs that share a single guard object, which is moved under the chosen tab to
 * mark it. A click moves the guard first and then runs the action set for that tab. Separately, a
 * ChangeUIColor event picks the colour entry for its chain and restyles the tab images and the
 * guard.
 */
#include "game/ui/frame/tabs/UIPageListTab.h"

#include "framework/core/event/KivEvent.h"
#include "game/app/style/StyleSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Application.h"

namespace nerolu {

// The click actions are not taken over in this list, so whoever makes a copy has to set them on
// it.
UIPageListTab::UIPageListTab(const UIPageListTab& other)
    : Cloneable(other),
      tabFirstButtonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.tabFirstButtonRoot, other)),
      tabSecondButtonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.tabSecondButtonRoot, other)),
      tabThirdButtonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.tabThirdButtonRoot, other)),
      tabFourthButtonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.tabFourthButtonRoot, other)),
      tabFifthButtonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.tabFifthButtonRoot, other)),
      tabButtonGuard(kiv::ComponentLink<plat::Transform>::CopyFor(other.tabButtonGuard, other)),
      colorDataList(other.colorDataList) {}

std::shared_ptr<plat::Transform> UIPageListTab::Root(int index) const {
  switch (index) {
    case 0: return tabFirstButtonRoot.Get(*this);
    case 1: return tabSecondButtonRoot.Get(*this);
    case 2: return tabThirdButtonRoot.Get(*this);
    case 3: return tabFourthButtonRoot.Get(*this);
    // Every index outside 0 to 3 means the fifth tab, here and in Action, so a wrong index does
    // not fail but acts on that tab.
    default: return tabFifthButtonRoot.Get(*this);
  }
}

std::function<void()>& UIPageListTab::Action(int index) {
  switch (index) {
    case 0: return OnClickFirstButtonAction;
    case 1: return OnClickSecondButtonAction;
    case 2: return OnClickThirdButtonAction;
    case 3: return OnClickFourthButtonAction;
    default: return OnClickFifthButtonAction;
  }
}

void UIPageListTab::Enable(int index) {
  const auto guard = tabButtonGuard.Get(*this);
  const auto root = Root(index);
  // Without a guard or a root the mark stays where it was. OnClick still runs the action.
  if (!guard || !root) return;
  guard->SetParent(root.get(), false);
  guard->SetAsFirstSibling();
}

void UIPageListTab::OnClick(int index) {
  Enable(index);
  // A copy, so that an action that replaces itself finishes with its own state.
  if (const auto action = Action(index)) action();
}

void UIPageListTab::Awake() {
  _projectEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnProjectEvent(ep); }, ProjectEvent::EventAtt);
}

void UIPageListTab::OnDestroy() { kiv::KivEvent::UnSubscribe(_projectEventHandle); }

void UIPageListTab::OnProjectEvent(const kiv::EventParameter& ep) {
  if (ep.Id != ProjectEvent::ChangeUIColor) return;
  // The id alone does not prove the parameter's type, so an event of another type is ignored.
  const auto* parameter = dynamic_cast<const StyleSettingsEventParameter*>(&ep);
  if (!parameter) return;
  const UIPageListTabColorData* data = nullptr;
  for (const auto& entry : colorDataList) {
    if (entry.chainEnum == parameter->ChainEnum) {
      data = &entry;
      // The first entry for a chain wins, and later duplicates have no effect.
      break;
    }
  }
  if (!data) {
    plat::Debug::LogWarning("UIPageListTab \"" + gameObject().name() + "\" has no tab colours for chain " +
                            std::to_string(static_cast<int>(parameter->ChainEnum)) + "; its look is kept.");
    return;
  }
  for (int i = 0; i < TabCount; ++i) {
    // Tabs without a root or an image are passed over, so a row may use fewer than five.
    if (const auto root = Root(i))
      if (const auto image = root->gameObject().GetComponent<plat::Image>()) image->set_spriteName(data->tabButtonSprite);
  }
  if (const auto guard = tabButtonGuard.Get(*this)) {
    if (const auto image = guard->gameObject().GetComponent<plat::Image>()) {
      image->set_spriteName(data->tabButtonSprite);
      // The guard also takes the fourth colour of the event, so UIColorArray must hold at least
      // four. The tabs get the sprite alone.
      image->set_color(parameter->UIColorArray[3]);
    }
  }
}

}  // namespace nerolu
