/*
 * Draws a phrase row's number and word when it is bound, then switches the name label between word
 * and mask; masking changes only the label, so the word stays in the view model until Clear wipes
 * it.
 */
#include "game/ui/parts/wallet/UIDisplaySecretPhraseItem.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

UIDisplaySecretPhraseItem::UIDisplaySecretPhraseItem(const UIDisplaySecretPhraseItem& other)
    : Cloneable(other),
      displayPhraseNumber(kiv::ComponentLink<plat::Text>::CopyFor(other.displayPhraseNumber, other)),
      displayPhraseName(kiv::ComponentLink<plat::Text>::CopyFor(other.displayPhraseName, other)) {}

void UIDisplaySecretPhraseItem::RegisterComponent() {
  // Repeated calls stop here, so more than one caller may ask for the registration.
  if (plat::ComponentRegistry::Contains("UIDisplaySecretPhraseItem")) return;
  plat::ComponentRegistry::Register<UIDisplaySecretPhraseItem>(
      "UIDisplaySecretPhraseItem", [](UIDisplaySecretPhraseItem& c, const nlohmann::json& j) {
        // An absent or non-string key leaves the link as it was.
        if (const auto it = j.find("displayPhraseNumber"); it != j.end() && it->is_string())
          c.displayPhraseNumber.SetPath(it->get<std::string>());
        if (const auto it = j.find("displayPhraseName"); it != j.end() && it->is_string())
          c.displayPhraseName.SetPath(it->get<std::string>());
      });
}

void UIDisplaySecretPhraseItem::Initialize(std::shared_ptr<UIDisplaySecretPhraseItemViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (!viewModel_) return;
  if (const auto label = displayPhraseNumber.Get(*this)) label->set_text(std::to_string(viewModel_->PhraseNumber));
  ShowPhraseName();
}

void UIDisplaySecretPhraseItem::ShowPhraseName() {
  if (const auto label = displayPhraseName.Get(*this); label && viewModel_) label->set_text(viewModel_->PhraseName);
}

void UIDisplaySecretPhraseItem::HidePhraseName() {
  if (const auto label = displayPhraseName.Get(*this)) label->set_text(Mask);
}

// OnDestroy comes through here too, so the label is touched only while the row is alive, but the
// word is wiped either way. The binding is kept: a later ShowPhraseName draws the emptied word.
void UIDisplaySecretPhraseItem::Clear() {
  if (IsAlive()) HidePhraseName();
  if (viewModel_) viewModel_->Clear();
}

}  // namespace nerolu
