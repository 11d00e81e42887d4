/*
 * Draws a recipe card and carries out its decision for whichever view instantiates the template,
 * reading the card through the member pointers in Fields. UpdateViewAsync draws in a fixed order:
 * name, the view's own parts, picture and zavo rows, then the button's state. OnClickDecision
 * passes through the base's decision guard to DecideAsync, which starts the model's delegate and
 * leaves the closing to FinishDecisionAsync.
 */
#pragma once
// The bodies of UICraftDialog's members (UICraftDialog.h), for the craft views' sources
// only (it brings the JSON header).

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/protocol/ValueObjects.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/craft/UICraftDialog.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

template <class Self, class Fields>
UICraftDialog<Self, Fields>::UICraftDialog(const UICraftDialog& other)
    : UIGameDialog<Self, ViewModel>(other),
      nameText(kiv::ComponentLink<UIText>::CopyFor(other.nameText, other)),
      picture(kiv::ComponentLink<typename Fields::Picture>::CopyFor(other.picture, other)),
      zavoCountDisplayGroup(kiv::ComponentLink<UIZavoCountDisplayGroup>::CopyFor(other.zavoCountDisplayGroup, other)),
      zavoCountDisplayArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.zavoCountDisplayArea, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)) {}

template <class Self, class Fields>
void UICraftDialog<Self, Fields>::RegisterCraftComponent(const char* name, std::vector<GameDialogHandler<Self>> handlers,
                                                         std::function<void(Self&, const nlohmann::json&)> readFields) {
  // The decision's handler goes ahead of the view's own, so a view passes only its extra handlers.
  handlers.insert(handlers.begin(), GameDialogHandler<Self>{"OnClickDecision", &Self::OnClickDecision});
  RegisterGameDialogComponent<Self>(name, std::move(handlers),
                                    [readFields = std::move(readFields)](Self& d, const nlohmann::json& j) {
                                      TackleDialogFields::Link(j, Fields::nameField, d.nameText);
                                      TackleDialogFields::Link(j, Fields::pictureField, d.picture);
                                      TackleDialogFields::Link(j, "zavoCountDisplayGroup", d.zavoCountDisplayGroup);
                                      TackleDialogFields::Link(j, "zavoCountDisplayArea", d.zavoCountDisplayArea);
                                      TackleDialogFields::Link(j, "confirmButton", d.confirmButton);
                                      // Runs after the shared links are set, so a view's reader
                                      // can override them; an empty function is skipped.
                                      if (readFields) readFields(d, j);
                                    });
}

template <class Self, class Fields>
plat::Task<> UICraftDialog<Self, Fields>::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = this->SharedSelf();
  const auto model = this->DialogViewModel();
  if (!model) co_return;
  if (const std::shared_ptr<Card> card = (*model).*Fields::card) {
    if (const auto name = nameText.Get(*this)) name->SetText((*card).*Fields::name);
    // The cast is what finds a view's own DrawCardPartsAsync: the method isn't virtual, so a plain
    // call would always pick the empty one here.
    plat::Task<> parts = static_cast<Self&>(*this).DrawCardPartsAsync(*model, *card, cancelToken);
    co_await parts;
    // Holds zero to two tasks: a control that isn't found, or one whose model is null, adds none.
    // They run together and are awaited as a group.
    std::vector<plat::Task<>> started;
    if (const auto shown = picture.Get(*this); shown && (*card).*Fields::picture)
      started.push_back(shown->InitializeAsync((*card).*Fields::picture, cancelToken));
    if (const auto rows = zavoCountDisplayGroup.Get(*this); rows && card->ZavoCountDisplayViewModelList)
      started.push_back(rows->InitializeAsync(card->ZavoCountDisplayViewModelList, cancelToken));
    co_await plat::WhenAll(std::move(started));
    // Waits for the group above, so the children become visible only once the rows have been
    // drawn.
    if (const auto area = zavoCountDisplayArea.Get(*this)) {
      for (int i = 0; i < area->childCount(); ++i) area->GetChild(i).gameObject().SetActive(true);
    }
  }
  // Stands outside the card check, so the button follows IsEnableCraft even when the model has no
  // card.
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(model->IsEnableCraft);
}

template <class Self, class Fields>
void UICraftDialog<Self, Fields>::OnClickDecision() {
  // Presses after a decision has been made are dropped before a new task is started.
  if (this->IsDecided()) return;
  this->StartDecision([this](plat::CancellationToken token) { return DecideAsync(std::move(token)); });
}

template <class Self, class Fields>
plat::Task<> UICraftDialog<Self, Fields>::DecideAsync(plat::CancellationToken token) {
  const auto keepAlive = this->SharedSelf();
  const auto model = this->DialogViewModel();
  if (!model) co_return;
  // The delegate stays alive here until its task has ended.
  const auto action = model->PerformRecipeApiAction;
  const std::shared_ptr<Card> card = (*model).*Fields::card;
  // With no card, the delegate receives a default-constructed RecipeId.
  const ::nerolu::RecipeId recipe = card ? card->RecipeId : ::nerolu::RecipeId();
  // Takes a copy of the token, because the next statement moves it away.
  plat::Task<> run = action ? action(recipe, token) : plat::Task<>::CompletedTask();
  plat::Task<> ending = this->FinishDecisionAsync(std::move(run), Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
