/*
 * Shows a list of result rows with their total weight and closes with a decision. Each refresh
 * throws the old rows away, creates one row per entry of the view model's list, waits for all of
 * them to bind, and then sets the list height and the weight text. Template links locate the
 * parts, and most parts may be absent: their step is then skipped. The decision button, hooked up
 * in Awake, starts the close as a view task.
 */
#include "game/ui/dialog/result/UIResultDialog.h"

#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

namespace {

// A missing key or a value that is not a string leaves the link as it was: a number under
// "weightTotalText", for example, sets no path.
template <class T>
void ReadResultDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

void ShowResultDialogPart(const kiv::ComponentLink<plat::RectTransform>& link, const plat::Component& owner, bool shown) {
  if (const auto target = link.Get(owner)) target->gameObject().SetActive(shown);
}

}  // namespace

// Each link is copied through CopyFor with the source dialog as its owner, not by plain member
// copy. A link field added to the class needs its line here as well as in ReadTemplateFields.
UIResultDialog::UIResultDialog(const UIResultDialog& other)
    : UIGameDialog(other),
      scrollContentRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.scrollContentRect, other)),
      scrollContentBg(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.scrollContentBg, other)),
      resultContentPrefab(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.resultContentPrefab, other)),
      zavoAreaBg(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.zavoAreaBg, other)),
      coolerBoxImage(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.coolerBoxImage, other)),
      weightTotalText(kiv::ComponentLink<UIText>::CopyFor(other.weightTotalText, other)),
      horizontalLayoutGroup(kiv::ComponentLink<plat::HorizontalLayoutGroup>::CopyFor(other.horizontalLayoutGroup, other)) {}

void UIResultDialog::ReadTemplateFields(UIResultDialog& dialog, const nlohmann::json& j) {
  kiv::UIDialogBase::ReadTemplateFields(dialog, j);
  ReadResultDialogLink(j, "scrollContentRect", dialog.scrollContentRect);
  ReadResultDialogLink(j, "scrollContentBg", dialog.scrollContentBg);
  ReadResultDialogLink(j, "resultContentPrefab", dialog.resultContentPrefab);
  ReadResultDialogLink(j, "zavoAreaBg", dialog.zavoAreaBg);
  ReadResultDialogLink(j, "coolerBoxImage", dialog.coolerBoxImage);
  ReadResultDialogLink(j, "weightTotalText", dialog.weightTotalText);
  ReadResultDialogLink(j, "horizontalLayoutGroup", dialog.horizontalLayoutGroup);
}

void UIResultDialog::Awake() {
  UIGameDialog::Awake();
  // The cast relies on the listener being given the dialog it was registered on, which is this
  // type.
  ListenButton(DecisionButtonLink(), [](kiv::UIDialogBase& d) { static_cast<UIResultDialog&>(d).OnClickDecision(); });
}

plat::Task<> UIResultDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto viewModel = CurrentViewModel();
  if (!viewModel) co_return;
  // Members are used after the await below, so the coroutine holds the dialog until it ends.
  const auto keepAlive = SharedSelf();

  if (const auto container = scrollContentBg.Get(*this)) {
    // The rows of the last refresh leave the list now and go at the end of the frame.
    std::vector<plat::GameObject*> old;
    // Collected first, because detaching a child shifts the indexes of those after it.
    for (int i = 0; i < container->childCount(); ++i) old.push_back(&container->GetChild(i).gameObject());
    for (auto* object : old) {
      // Detaching takes effect at once, while destruction comes later; without it the old rows
      // would still count in the childCount check below.
      object->transform().SetParent(nullptr, false);
      plat::Object::Destroy(object);
    }
    const auto templateRow = resultContentPrefab.Get(*this);
    std::vector<plat::Task<>> rows;
    for (const auto& rowModel : viewModel->ResultContentViewModelList) {
      // The row view is the in-game layer's; it is reached through the view base alone.
      auto row = kiv::Kiv::InstantiatePrefab<kiv::ViewBase>(templateRow ? templateRow->gameObject().SharedFromThis() : nullptr);
      row->gameObject().SetActive(true);
      // An entry with no model still gets an active, unbound row. With three entries of which one
      // is null, three rows are added and two binds are awaited.
      if (rowModel) rows.push_back(row->SetViewModelAsync(rowModel, cancelToken, true));
      row->transform().SetParent(container.get(), false);
    }
    // One await covers all the binds, so everything below runs once they have all finished.
    plat::Task<> all = plat::WhenAll(std::move(rows));
    co_await all;
    // With the old rows detached, no children means the model list was empty: the cooler box
    // picture replaces the area background.
    if (container->childCount() == 0) {
      ShowResultDialogPart(coolerBoxImage, *this, true);
      ShowResultDialogPart(zavoAreaBg, *this, false);
    }
  }
  // The height follows the number of model entries, null ones included, and is set even when there
  // is no row container.
  if (const auto list = scrollContentRect.Get(*this))
    list->sizeDelta.y = ResultTexts::ResultListHeight(viewModel->ResultContentViewModelList.size());
  ResultTexts::ApplyWeightText(weightTotalText.Get(*this), horizontalLayoutGroup.Get(*this), viewModel->TotalWeight,
                               ResultTexts::TotalWeightSizeTag);
}

void UIResultDialog::OnClickDecision() {
  // A refused decision ends the press here, so no close is started.
  if (!TryDecide()) return;
  // The task holds the dialog weakly and does nothing if it is already gone; once locked, the
  // dialog stays alive until the close completes.
  ViewTasks().Start([weak = WeakSelfOf(*this)](plat::CancellationToken) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    // The close gets a fresh token instead of the one handed to the task, so cancelling that one
    // does not reach the close through its argument.
    plat::Task<> close = self->CloseAsync(kiv::UIDialogResult::Decision, nullptr, plat::CancellationToken());
    co_await close;
  });
}

void UIResultDialog::RegisterComponent() {
  plat::ComponentRegistry::Register<UIResultDialog>("UIResultDialog", [](UIResultDialog& d, const nlohmann::json& j) {
    UIResultDialog::ReadTemplateFields(d, j);
  });
}

void UIResultDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIResultDialogViewModel>();
}

}  // namespace nerolu
