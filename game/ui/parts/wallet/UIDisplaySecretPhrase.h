#pragma once
// UIDisplaySecretPhrase: the recovery phrase as numbered word rows, one row per word made
// from the row template under the rows' parent. Rows show their words when built; callers
// mask them (HidePhrase: "-------" in place of every word, the numbers stay) and reveal
// them while a button is held (ShowPhrase). Clear masks the rows, wipes every word held
// by the rows' and the part's view models and removes the rows.
//
// Template fields: "secretPhraseAttention", "recoveryPhraseAttention" (the two notices),
// "displaySecretPhraseItemPrefab" (an inactive row, UIDisplaySecretPhraseItem),
// "parentOfDisplaySecretPhraseItem" (the rows' container).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseItem.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIDisplaySecretPhrase : public plat::Cloneable<UIDisplaySecretPhrase, kiv::ViewBase> {
 public:
  enum class SecretPhraseDisplayMode : std::int32_t { SecretPhrase = 0, RecoveryPhrase = 1 };

  UIDisplaySecretPhrase() = default;
  UIDisplaySecretPhrase(const UIDisplaySecretPhrase& other);
  /// Names the part and its row for templates (once).
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> secretPhraseAttention;
  kiv::ComponentLink<plat::Transform> recoveryPhraseAttention;
  kiv::ComponentLink<UIDisplaySecretPhraseItem> displaySecretPhraseItemPrefab;
  kiv::ComponentLink<plat::Transform> parentOfDisplaySecretPhraseItem;

  /// Binds `viewModel` and builds one row per word, numbered from 1, in order (the rows of
  /// an earlier call go). Without a view model nothing changes.
  plat::Task<> InitializeAsync(std::shared_ptr<UIDisplaySecretPhraseViewModel> viewModel,
                               plat::CancellationToken cancelToken);
  void SetDisplayMode(SecretPhraseDisplayMode displayMode);
  void ShowPhrase();
  void HidePhrase();
  /// Masks and removes the rows and wipes the words of the bound view models.
  void Clear();

  [[nodiscard]] std::shared_ptr<UIDisplaySecretPhraseViewModel> CurrentViewModel() const {
    return ViewModelAs<UIDisplaySecretPhraseViewModel>();
  }
  [[nodiscard]] const std::vector<std::shared_ptr<UIDisplaySecretPhraseItem>>& Items() const noexcept { return items_; }
  /// True while the rows show their words.
  [[nodiscard]] bool IsPhraseShown() const noexcept { return isShown_; }

 protected:
  void OnDestroy() override;

 private:
  void RemoveRows();

  std::vector<std::shared_ptr<UIDisplaySecretPhraseItem>> items_;
  bool isShown_ = false;
};

}  // namespace nerolu
