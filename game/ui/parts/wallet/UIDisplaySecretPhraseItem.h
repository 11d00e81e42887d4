#pragma once
// UIDisplaySecretPhraseItem: one numbered word of the recovery phrase display. It shows
// its number and either its word or the mask "-------".
//
// Template fields: "displayPhraseNumber", "displayPhraseName" (Text).

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "platform/engine/Component.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIDisplaySecretPhraseItem : public plat::Cloneable<UIDisplaySecretPhraseItem> {
 public:
  static constexpr const char* Mask = "-------";

  UIDisplaySecretPhraseItem() = default;
  UIDisplaySecretPhraseItem(const UIDisplaySecretPhraseItem& other);
  static void RegisterComponent();

  kiv::ComponentLink<plat::Text> displayPhraseNumber;
  kiv::ComponentLink<plat::Text> displayPhraseName;

  /// Binds the row and draws its number and word.
  void Initialize(std::shared_ptr<UIDisplaySecretPhraseItemViewModel> viewModel);
  void ShowPhraseName();
  void HidePhraseName();
  /// Masks the row and wipes its word.
  void Clear();

  [[nodiscard]] const std::shared_ptr<UIDisplaySecretPhraseItemViewModel>& CurrentViewModel() const noexcept {
    return viewModel_;
  }

 protected:
  void OnDestroy() override { Clear(); }

 private:
  std::shared_ptr<UIDisplaySecretPhraseItemViewModel> viewModel_;
};

}  // namespace nerolu
