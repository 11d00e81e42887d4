#pragma once
// The recovery-phrase page's view model: the frame's header and footer models and the
// stored phrase's words for the display. The words stay only while the page lives: Clear
// wipes them, which the page calls when it ends.

#include <memory>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIDisplaySecretPhraseViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIRecoveryPhraseMainViewModel : public UIProjectMainViewModelBase {
 public:
  ~UIRecoveryPhraseMainViewModel() override;
  [[nodiscard]] static std::shared_ptr<UIRecoveryPhraseMainViewModel> Create(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// The stored phrase split at single spaces; its list is unset when none is stored.
  std::shared_ptr<UIDisplaySecretPhraseViewModel> DisplaySecretPhraseData;

  /// Reads the stored phrase and sets the frame (no header, the back button only).
  plat::Task<> LoadAsync(plat::CancellationToken token);
  [[nodiscard]] bool HasPhrase() const;
  /// Wipes the words.
  void Clear() noexcept;
};

}  // namespace nerolu
