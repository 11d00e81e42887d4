/*
 * Wires a card's buttons to its actions and shows, hides and sizes its frames. Start attaches
 * listeners that reach the card through a weak pointer and end in Invoke, which passes the card to
 * the matching action. SetSelectDisplay obeys the flag stored by SetEnableSelect, so tapping has
 * to be enabled before a mark can appear.
 */
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"

#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

namespace {

// A null or dead component is skipped, so a card that lacks a part can still use the setters.
template <class T>
void SetObjectActive(T* component, bool active) {
  if (component && component->IsAlive()) component->gameObject().SetActive(active);
}

}  // namespace

// A link or flag added to the class needs a line here too, or copies start with its default.
CommonListItemDetailInfoBase::CommonListItemDetailInfoBase(const CommonListItemDetailInfoBase& other)
    : kiv::ViewBase(other),
      bgRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.bgRect, other)),
      selectButtonRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.selectButtonRect, other)),
      selectExpansionButton(kiv::ComponentLink<kiv::KivExpansionButton>::CopyFor(other.selectExpansionButton, other)),
      selectedRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.selectedRect, other)),
      backClickExpansionButton(kiv::ComponentLink<kiv::KivExpansionButton>::CopyFor(other.backClickExpansionButton, other)),
      backClickRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.backClickRect, other)),
      setInfoArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.setInfoArea, other)),
      setInfoText(kiv::ComponentLink<UIText>::CopyFor(other.setInfoText, other)),
      _isEnableSelect(other._isEnableSelect),
      _isEnableBackClick(other._isEnableBackClick) {}
// The actions belong to whoever shows the copy, so a copy starts without them.

void CommonListItemDetailInfoBase::Start() {
  kiv::ViewBase::Start();
  // An owning pointer in the listeners would let a button's event keep the card alive.
  const auto weak = WeakSelfOf(*this);
  if (const auto button = selectExpansionButton.Get(*this)) {
    button->buttonClickEvent.AddListener([weak] {
      if (const auto self = weak.lock()) self->OnClick();
    });
    button->buttonLongDownEvent.AddListener([weak] {
      if (const auto self = weak.lock()) self->OnLongDown();
    });
  }
  if (const auto button = backClickExpansionButton.Get(*this)) {
    button->buttonClickEvent.AddListener([weak] {
      if (const auto self = weak.lock()) self->OnBackClick();
    });
  }
  FitDynamicLayoutSize();
}

void CommonListItemDetailInfoBase::SetEnableSelect(bool isEnable) {
  _isEnableSelect = isEnable;
  if (isEnable) {
    // Fitted before it is shown, so the select frame does not appear at an outdated size.
    FitDynamicLayoutSize();
    SetObjectActive(selectButtonRect.Peek(*this), true);
    return;
  }
  SetObjectActive(selectButtonRect.Peek(*this), false);
  SetObjectActive(selectedRect.Peek(*this), false);
}

void CommonListItemDetailInfoBase::SetEnableBackClick(bool isEnable) {
  _isEnableBackClick = isEnable;
  SetObjectActive(backClickExpansionButton.Peek(*this), isEnable);
}

void CommonListItemDetailInfoBase::SetSelectDisplay(bool isSelect) {
  // Runs even while tapping is off, because the back-click area takes its size here as well.
  FitDynamicLayoutSize();
  if (!_isEnableSelect) return;
  SetObjectActive(selectButtonRect.Peek(*this), true);
  SetObjectActive(selectedRect.Peek(*this), isSelect);
}

void CommonListItemDetailInfoBase::SetInfoText(const std::string& text) {
  SetObjectActive(setInfoArea.Peek(*this), true);
  if (const auto info = setInfoText.Get(*this)) info->SetText(text, false);
}

void CommonListItemDetailInfoBase::FitDynamicLayoutSize() {
  plat::RectTransform* const background = bgRect.Peek(*this);
  if (!background || !background->IsAlive()) return;
  // The rebuild comes first; otherwise rect() could still give the size of the previous layout.
  plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*background);
  // The size sits in z and w: a rect of (-150, -40, 300, 80) makes each frame 300 by 80.
  const glm::vec4 rect = background->rect();
  const glm::vec2 size{rect.z, rect.w};
  for (const auto* link : {&selectButtonRect, &selectedRect, &backClickRect})
    if (plat::RectTransform* const frame = link->Peek(*this); frame && frame->IsAlive()) frame->sizeDelta = size;
}

void CommonListItemDetailInfoBase::Invoke(const CardAction& action) {
  if (!action) return;
  // The locked pointer keeps the card alive until the action returns, even if the action drops
  // other references to it.
  if (const auto self = WeakSelfOf(*this).lock()) action(self);
}

void CommonListItemDetailInfoBase::OnClick() { Invoke(OnSelectAction); }
void CommonListItemDetailInfoBase::OnLongDown() { Invoke(OnLongSelectAction); }
void CommonListItemDetailInfoBase::OnBackClick() { Invoke(OnBackClickAction); }

// The id is shown exactly as passed, so a leading "#" is up to the caller.
void UIAssetId::SetAssetId(const std::string& assetId) {
  if (UIText* const label = text.Peek(*this)) label->SetText(assetId, false);
}

}  // namespace nerolu
