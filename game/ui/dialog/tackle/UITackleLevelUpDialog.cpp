/*
 * Builds the level-up dialog's cost list and switches the dialog between an allowed and a refused
 * state. InitializeAsync clears the old cost rows, creates one per entry of the model's
 * CostPointList, waits for them and the level text together, then binds the model. UpdateViewAsync
 * picks the state from IsEnableLevelUp, and each branch sets the same elements the opposite way.
 * The decision runs the model's delegate through StartDecision and FinishDecisionAsync.
 */
#include "game/ui/dialog/tackle/UITackleLevelUpDialog.h"

#include <utility>
#include <vector>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleBuyZavoRule.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// releaseSkillMessage is a shared_ptr, not a link, so it goes through CopyLine: a plain member
// copy would leave both dialogs using one LocalizeStringEvent.
UITackleLevelUpDialog::UITackleLevelUpDialog(const UITackleLevelUpDialog& other)
    : UIGameDialog(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      levelUpText(kiv::ComponentLink<UILevelUpText>::CopyFor(other.levelUpText, other)),
      releaseSkillTextArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.releaseSkillTextArea, other)),
      releaseSkillMessage(TackleDialogFields::CopyLine(other.releaseSkillMessage)),
      releaseSkillText(kiv::ComponentLink<UIText>::CopyFor(other.releaseSkillText, other)),
      errorTextArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.errorTextArea, other)),
      errorText(kiv::ComponentLink<UIText>::CopyFor(other.errorText, other)),
      buyZavoButton(kiv::ComponentLink<UIBuyZavo>::CopyFor(other.buyZavoButton, other)),
      costScrollRect(kiv::ComponentLink<plat::ScrollRect>::CopyFor(other.costScrollRect, other)),
      costListContent(kiv::ComponentLink<plat::Transform>::CopyFor(other.costListContent, other)),
      costRowTemplate(kiv::ComponentLink<UIConsumePointValue>::CopyFor(other.costRowTemplate, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)) {}

void UITackleLevelUpDialog::RegisterComponent() {
  // The handler key is spelled "OnclickDecision", with a small c, unlike the "OnClickDecision" of
  // the boost and power-up dialogs; templates must use this spelling.
  RegisterGameDialogComponent<UITackleLevelUpDialog>(
      "UITackleLevelUpDialog", {{"OnclickDecision", &UITackleLevelUpDialog::OnclickDecision}},
      [](UITackleLevelUpDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "urlImage", d.urlImage);
        TackleDialogFields::Link(j, "levelUpText", d.levelUpText);
        TackleDialogFields::Link(j, "releaseSkillTextArea", d.releaseSkillTextArea);
        // releaseSkillText has no Link call or key of its own; it goes to Localized together with
        // the line that is shown in it.
        d.releaseSkillMessage = TackleDialogFields::Localized(j, "releaseSkillMessage", d.releaseSkillText);
        TackleDialogFields::Link(j, "errorTextArea", d.errorTextArea);
        TackleDialogFields::Link(j, "errorText", d.errorText);
        TackleDialogFields::Link(j, "buyZavoButton", d.buyZavoButton);
        TackleDialogFields::Link(j, "costScrollRect", d.costScrollRect);
        TackleDialogFields::Link(j, "costListContent", d.costListContent);
        TackleDialogFields::Link(j, "costRowTemplate", d.costRowTemplate);
        TackleDialogFields::Link(j, "decisionButton", d.decisionButton);
      });
}

void UITackleLevelUpDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleLevelUpDialogViewModel>();
}

plat::Task<> UITackleLevelUpDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  std::vector<plat::Task<>> started;
  if (const auto levels = levelUpText.Get(*this)) started.push_back(levels->InitializeAsync(model->LevelUpTextViewModel, cancelToken));
  // The rows of an earlier opening go first.
  const auto content = costListContent.Get(*this);
  // The children are gathered before any is destroyed, so removing one cannot shift the indexes of
  // the loop. Everything under costListContent goes, not only cost rows, so costRowTemplate has to
  // sit elsewhere.
  if (content) {
    std::vector<std::shared_ptr<plat::GameObject>> old;
    for (int i = 0; i < content->childCount(); ++i)
      old.push_back(std::static_pointer_cast<plat::GameObject>(content->GetChild(i).gameObject().SharedSelf()));
    for (const auto& row : old) {
      if (!row) continue;
      // Hides the old row at once, whenever Destroy takes effect, so old and new rows are not seen
      // together.
      row->SetActive(false);
      plat::Object::Destroy(row.get());
    }
  }
  const auto rowTemplate = costRowTemplate.Get(*this);
  if (content && rowTemplate) {
    for (const auto& cost : model->CostPointList) {
      const auto row = plat::GameObject::Instantiate(rowTemplate->gameObject(), content.get());
      // The template is kept hidden, so its copy has to be switched on. Rows are created in list
      // order, which keeps the costs in the order of CostPointList.
      row->SetActive(true);
      if (const auto view = row->GetComponent<UIConsumePointValue>()) started.push_back(view->InitializeAsync(cost, cancelToken));
    }
  }
  co_await plat::WhenAll(std::move(started));
  // Three entries leave the list fixed and four make it scroll. The count is taken from the model,
  // not from the rows under the content.
  if (const auto scroll = costScrollRect.Get(*this)) scroll->set_vertical(model->CostPointList.size() > MaxRowsWithoutScrolling);
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UITackleLevelUpDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The picture is awaited first, so the button, the skill line and the error change only after
  // its load has ended.
  if (const auto image = urlImage.Get(*this)) {
    plat::Task<> load = image->InitializeAsync(model->UrlImageViewModel, cancelToken);
    co_await load;
  }
  const auto button = decisionButton.Get(*this);
  // The view can be drawn again after the state has changed, so each branch must also undo the
  // other: a refused drawing followed by an allowed one has to hide the error and the offer and
  // turn the button back on.
  if (model->IsEnableLevelUp) {
    TackleDialogFields::SetShown(errorTextArea.Get(*this), false);
    if (button) button->SetInteractable(true);
    TackleDialogFields::SetShown(releaseSkillTextArea.Get(*this), model->IsReleaseSkill);
    // With SkillNum 2 the line is refreshed with 2 as its argument. Without a released skill the
    // area is hidden, so an old number left in the text is not seen.
    if (model->IsReleaseSkill) TackleDialogFields::RefreshLine(releaseSkillMessage, releaseSkillText.Get(*this), model->SkillNum);
    TackleBuyZavoRule::Hide(buyZavoButton.Get(*this));
  } else {
    if (button) button->SetInteractable(false);
    TackleDialogFields::SetShown(releaseSkillTextArea.Get(*this), false);
    TackleDialogFields::SetShown(errorTextArea.Get(*this), true);
    if (const auto error = errorText.Get(*this)) error->SetText(model->ErrorMessage);
    // The offer belongs to the refused state only, and there IsShowBuyZavoButton still decides.
    // Its callback closes this dialog as a cancel and holds it weakly, as the button may keep it
    // longer than the dialog lives.
    TackleBuyZavoRule::Apply(buyZavoButton.Get(*this), model->IsShowBuyZavoButton, [weak = WeakSelfOf(*this)] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickCancel();
    });
  }
}

void UITackleLevelUpDialog::OnclickDecision() {
  // A press after the decision has been taken is dropped here, so LevelUpApiAction is not started
  // twice.
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnclickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UITackleLevelUpDialog::OnclickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  // Ending here skips FinishDecisionAsync, so no result is given and the dialog is not closed.
  if (!model || !model->LevelUpApiAction) co_return;
  // Copied because the page binds a new delegate before each opening; the running call keeps the
  // one it began with, captures included.
  const auto action = model->LevelUpApiAction;
  plat::Task<> run = action(model->TackleId, token);
  plat::Task<> ending = FinishDecisionAsync(std::move(run), UITackleLevelUpDialogResult::Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
