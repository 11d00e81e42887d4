/*
 * Draws one selectable list entry from its view model and turns taps into calls of the model's two
 * actions. Awake attaches the click listeners, InitializeAsync binds the model, and
 * UpdateViewAsync then writes the name and decides which parts show. The selection marker is state
 * of the view alone: a tap shows it, while a redraw or SetSelectedInactive hides it. A part the
 * template does not link is skipped.
 */
#include "game/ui/dialog/community/UICommonCommunityContent.h"

#include <utility>

#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// The listener ids are not copied. They start at 0 and the copy gets its own in Awake, so it does
// not try to remove a listener that belongs to the source entry.
UICommonCommunityContent::UICommonCommunityContent(const UICommonCommunityContent& other)
    : Cloneable(other),
      communityNameTxt(kiv::ComponentLink<UIText>::CopyFor(other.communityNameTxt, other)),
      button(kiv::ComponentLink<plat::Button>::CopyFor(other.button, other)),
      externalLinkButton(kiv::ComponentLink<plat::Button>::CopyFor(other.externalLinkButton, other)),
      selected(kiv::ComponentLink<plat::Transform>::CopyFor(other.selected, other)) {}

void UICommonCommunityContent::Awake() {
  ViewBase::Awake();
  const auto weak = WeakSelfOf(*this);
  if (const auto own = button.Get(*this)) {
    // The listener holds the entry weakly, so the button does not keep it alive, and a click after
    // the entry is gone does nothing.
    buttonListener_ = own->onClick().AddListener([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClick();
    });
  }
  if (const auto link = externalLinkButton.Get(*this)) {
    linkListener_ = link->onClick().AddListener([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickExternalLinkButton();
    });
  }
}

void UICommonCommunityContent::OnDestroy() {
  // An id of 0 means Awake added no listener, so there is nothing to remove.
  if (const auto own = button.Get(*this); own && own->IsAlive() && buttonListener_) own->onClick().RemoveListener(buttonListener_);
  if (const auto link = externalLinkButton.Get(*this); link && link->IsAlive() && linkListener_)
    link->onClick().RemoveListener(linkListener_);
  ViewBase::OnDestroy();
}

std::shared_ptr<UICommonCommunityContentViewModel> UICommonCommunityContent::CurrentViewModel() const {
  return ViewModelAs<UICommonCommunityContentViewModel>();
}

std::shared_ptr<plat::GameObject> UICommonCommunityContent::Selected() const {
  const auto marker = selected.Get(*this);
  return marker && marker->IsAlive() ? marker->gameObject().SharedFromThis() : nullptr;
}

void UICommonCommunityContent::ShowPart(const plat::Component* part, bool shown) const {
  if (part && part->IsAlive()) const_cast<plat::Component*>(part)->gameObject().SetActive(shown);
}

plat::Task<> UICommonCommunityContent::InitializeAsync(std::shared_ptr<UICommonCommunityContentViewModel> viewModel,
                                                       plat::CancellationToken cancelToken) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UICommonCommunityContent::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto name = communityNameTxt.Get(*this)) name->SetText(model->CommunityName);
  // Each redraw clears the marker, so a pick does not survive a rebind.
  ShowPart(selected.Get(*this).get(), false);
  ShowPart(externalLinkButton.Get(*this).get(), !model->ExternalLinkUrl.empty());
  return plat::Task<>::CompletedTask();
}

void UICommonCommunityContent::OnClick() {
  ViewTasks().Start([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> run = self->OnClickImplAsync(token);
    co_await run;
  });
}

plat::Task<> UICommonCommunityContent::OnClickImplAsync(plat::CancellationToken cancelToken) {
  // The marker shows before the model is checked, so it appears even when no OnClickAction is set.
  // The action therefore starts with the tapped entry already marked and only has to clear the
  // others.
  ShowPart(selected.Get(*this).get(), true);
  const auto model = CurrentViewModel();
  if (!model || !model->OnClickAction) co_return;
  const auto action = model->OnClickAction;  // kept for the wait, whatever the model is given meanwhile
  plat::Task<> run = action(std::move(cancelToken));
  co_await run;
}

void UICommonCommunityContent::SetSelectedInactive() { ShowPart(selected.Get(*this).get(), false); }

void UICommonCommunityContent::OnClickExternalLinkButton() {
  const auto model = CurrentViewModel();
  if (!model || !model->OnClickExternalLinkAction) return;
  // The action and the address are copied into the task, so a model that is changed or dropped
  // during the wait does not affect this call.
  ViewTasks().Start([action = model->OnClickExternalLinkAction, url = model->ExternalLinkUrl](
                        plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> run = action(url, token);
    co_await run;
  });
}

}  // namespace nerolu
