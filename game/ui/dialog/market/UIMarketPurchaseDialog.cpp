/*
 * Asks for a decision under a localised title that carries the item's name. Opening awaits the
 * model's load and then binds the model, whose forced redraw hands the name to the title string.
 * The text reaches the label only through the callback installed in Awake, so Awake has to run
 * before the first redraw. The decision does nothing but close with its result; any further step
 * is left to whoever reads it.
 */
#include "game/ui/dialog/market/UIMarketPurchaseDialog.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

// The title string is copied into a new object, because each dialog's Awake puts its own callback
// on it; sharing one would redirect the title to the dialog that awoke last.
UIMarketPurchaseDialog::UIMarketPurchaseDialog(const UIMarketPurchaseDialog& other)
    : UIGameDialog(other),
      titleString(other.titleString ? std::make_shared<plat::LocalizeStringEvent>(*other.titleString) : nullptr),
      titleLabel(kiv::ComponentLink<UIText>::CopyFor(other.titleLabel, other)) {}

void UIMarketPurchaseDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIMarketPurchaseDialog>(
      "UIMarketPurchaseDialog", {{"OnClickDecision", &UIMarketPurchaseDialog::OnClickDecision}},
      [](UIMarketPurchaseDialog& d, const nlohmann::json& j) {
        const auto it = j.find("titleString");
        // A template without this object leaves titleString null, and both Awake and
        // UpdateViewAsync then skip the title.
        if (it == j.end() || !it->is_object()) return;
        auto title = std::make_shared<plat::LocalizeStringEvent>();
        if (const auto table = it->find("table"); table != it->end() && table->is_string())
          title->table = plat::TableReference::ByName(table->get<std::string>());
        if (const auto key = it->find("key"); key != it->end() && key->is_string()) title->key = key->get<std::string>();
        if (const auto text = it->find("text"); text != it->end() && text->is_string()) d.titleLabel.SetPath(text->get<std::string>());
        d.titleString = std::move(title);
      });
}

void UIMarketPurchaseDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIMarketPurchaseDialogViewModel>(&UIMarketPurchaseDialogViewModel::Create);
}

void UIMarketPurchaseDialog::Awake() {
  UIGameDialog::Awake();
  if (!titleString) return;
  const auto weak = WeakSelfOf(*this);
  // Held weakly because the dialog owns the string that owns this callback; a strong pointer would
  // keep both alive.
  titleString->OnUpdateString = [weak](const std::string& text) {
    const auto self = weak.lock();
    if (!self || !self->IsAlive()) return;
    if (const auto label = self->titleLabel.Get(*self)) label->SetText(text);
  };
}

plat::Task<> UIMarketPurchaseDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // Awaited before the bind, so that a name the load fills in is there when the title is first
  // drawn.
  plat::Task<> load = model->LoadAsync(cancelToken);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UIMarketPurchaseDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (model && titleString) {
    // The argument has to be set before the refresh, which would otherwise format the title with
    // the previous name.
    titleString->SetArguments({plat::LocalizeStringEvent::Argument(model->ItemName)});
    titleString->RefreshString();
  }
  return plat::Task<>::CompletedTask();
}

void UIMarketPurchaseDialog::OnClickDecision() {
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(UIMarketPurchaseDialogResult::Decision, nullptr, std::move(token));
    co_await close;
  });
}

}  // namespace nerolu
