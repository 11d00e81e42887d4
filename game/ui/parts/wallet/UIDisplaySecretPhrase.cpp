/*
 * Builds one numbered row per word from a template and shows or hides the words on request.
 * InitializeAsync binds the model and replaces the rows; ShowPhrase and HidePhrase then act on the
 * rows kept in items_, with isShown_ recording the state. Clear hides the words, removes the rows
 * and clears the model, so a new InitializeAsync is needed before anything can be shown again.
 */
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A key that is absent or not a string leaves the link as it was.
template <class T>
void DisplayPhraseLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

void DisplayPhraseShow(const kiv::ComponentLink<plat::Transform>& link, const plat::Component& owner, bool shown) {
  if (const auto object = link.Get(owner)) object->gameObject().SetActive(shown);
}

}  // namespace

UIDisplaySecretPhrase::UIDisplaySecretPhrase(const UIDisplaySecretPhrase& other)
    : Cloneable(other),
      secretPhraseAttention(kiv::ComponentLink<plat::Transform>::CopyFor(other.secretPhraseAttention, other)),
      recoveryPhraseAttention(kiv::ComponentLink<plat::Transform>::CopyFor(other.recoveryPhraseAttention, other)),
      displaySecretPhraseItemPrefab(
          kiv::ComponentLink<UIDisplaySecretPhraseItem>::CopyFor(other.displaySecretPhraseItemPrefab, other)),
      parentOfDisplaySecretPhraseItem(
          kiv::ComponentLink<plat::Transform>::CopyFor(other.parentOfDisplaySecretPhraseItem, other)) {}

void UIDisplaySecretPhrase::RegisterComponent() {
  // Registers the row type before the early return, so it is covered even when this type is
  // already known.
  UIDisplaySecretPhraseItem::RegisterComponent();
  if (plat::ComponentRegistry::Contains("UIDisplaySecretPhrase")) return;
  plat::ComponentRegistry::Register<UIDisplaySecretPhrase>(
      "UIDisplaySecretPhrase", [](UIDisplaySecretPhrase& c, const nlohmann::json& j) {
        DisplayPhraseLink(j, "secretPhraseAttention", c.secretPhraseAttention);
        DisplayPhraseLink(j, "recoveryPhraseAttention", c.recoveryPhraseAttention);
        DisplayPhraseLink(j, "displaySecretPhraseItemPrefab", c.displaySecretPhraseItemPrefab);
        DisplayPhraseLink(j, "parentOfDisplaySecretPhraseItem", c.parentOfDisplaySecretPhraseItem);
      });
}

plat::Task<> UIDisplaySecretPhrase::InitializeAsync(std::shared_ptr<UIDisplaySecretPhraseViewModel> viewModel,
                                                    plat::CancellationToken cancelToken) {
  if (!viewModel) co_return;
  // Holds the control across the await, since the code after it still uses members.
  const auto keepAlive = SharedSelf();
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
  // Old rows go before the checks below, so a model without a list leaves an empty display rather
  // than the previous words.
  RemoveRows();
  const auto parent = parentOfDisplaySecretPhraseItem.Get(*this);
  const auto rowTemplate = displaySecretPhraseItemPrefab.Get(*this);
  if (!parent || !rowTemplate || !viewModel->PhraseList) co_return;
  const auto& words = *viewModel->PhraseList;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto row = plat::GameObject::Instantiate(rowTemplate->gameObject(), parent.get());
    // Activated explicitly, so a row also appears when its template is kept inactive.
    row->SetActive(true);
    const auto item = row->GetComponent<UIDisplaySecretPhraseItem>();
    if (!item) continue;
    items_.push_back(item);
    auto model = std::make_shared<UIDisplaySecretPhraseItemViewModel>();
    // Numbering starts at 1: a list of 12 words gives rows 1 to 12.
    model->PhraseNumber = static_cast<std::int32_t>(i + 1);
    model->PhraseName = words[i];
    item->Initialize(std::move(model));
  }
  isShown_ = true;
}

void UIDisplaySecretPhrase::SetDisplayMode(SecretPhraseDisplayMode displayMode) {
  // Any other mode value leaves both notices as they are; a valid one shows exactly one of the
  // two.
  if (displayMode != SecretPhraseDisplayMode::SecretPhrase && displayMode != SecretPhraseDisplayMode::RecoveryPhrase) return;
  const bool secret = displayMode == SecretPhraseDisplayMode::SecretPhrase;
  DisplayPhraseShow(secretPhraseAttention, *this, secret);
  DisplayPhraseShow(recoveryPhraseAttention, *this, !secret);
}

void UIDisplaySecretPhrase::ShowPhrase() {
  for (const auto& item : items_)
    if (item && item->IsAlive()) item->ShowPhraseName();
  // With no rows there is nothing to show, so the state stays hidden.
  isShown_ = !items_.empty();
}

void UIDisplaySecretPhrase::HidePhrase() {
  for (const auto& item : items_)
    if (item && item->IsAlive()) item->HidePhraseName();
  isShown_ = false;
}

void UIDisplaySecretPhrase::RemoveRows() {
  for (const auto& item : items_) {
    if (!item) continue;
    // The row is emptied even when its engine object is already gone, because items_ still holds
    // the component.
    item->Clear();
    if (item->IsAlive()) {
      // Hidden first, so the row leaves the screen whatever the moment at which Destroy takes
      // effect.
      item->gameObject().SetActive(false);
      plat::Object::Destroy(&item->gameObject());
    }
  }
  items_.clear();
  isShown_ = false;
}

void UIDisplaySecretPhrase::Clear() {
  // The words are hidden while the rows still exist; after RemoveRows the list is empty and
  // HidePhrase would reach none of them.
  HidePhrase();
  RemoveRows();
  if (const auto model = CurrentViewModel()) model->Clear();
}

void UIDisplaySecretPhrase::OnDestroy() {
  // Rows are only emptied here, without the Destroy calls RemoveRows makes, and the base cleanup
  // runs last.
  for (const auto& item : items_)
    if (item) item->Clear();
  items_.clear();
  ViewBase::OnDestroy();
}

}  // namespace nerolu
