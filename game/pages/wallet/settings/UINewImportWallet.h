#pragma once
// UINewImportWallet: a page with one text field for a whole recovery phrase. The footer's
// centre button ("Import") is usable only while the field holds exactly SecretPhraseLength
// words (split at spaces, empty pieces dropped; the words themselves are not checked
// here), and the error bubble shows while it does not. The import itself is the wallet
// page's (its import states); the centre button here does nothing more.
//
// Template fields: "secretPhraseInputField" (InputField), "errorSpeechBubbleObj" (the bubble).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/InputField.h"

namespace nerolu {

class UINewImportWalletMainViewModel;

class UINewImportWallet final : public plat::Cloneable<UINewImportWallet, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::size_t SecretPhraseLength = 12;

  UINewImportWallet() = default;
  UINewImportWallet(const UINewImportWallet& other);

  kiv::ComponentLink<plat::InputField> secretPhraseInputField;
  kiv::ComponentLink<plat::Transform> errorSpeechBubbleObj;

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UINewImportWalletMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}

  /// Whether `text` holds exactly SecretPhraseLength words.
  [[nodiscard]] static bool IsValidPhraseText(std::string_view text);
  /// The centre button is usable (the phrase has its length).
  [[nodiscard]] bool IsImportUsable() const noexcept { return isImportUsable_; }
  void OnClickImportBtn() {}

 private:
  void OnValueChanged(const std::string& text);

  std::shared_ptr<UINewImportWalletMainViewModel> _viewModel;
  bool isImportUsable_ = false;
  bool isListening_ = false;
};

}  // namespace nerolu
