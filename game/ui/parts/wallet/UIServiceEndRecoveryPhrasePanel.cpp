#include "game/ui/parts/wallet/UIServiceEndRecoveryPhrasePanel.h"

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
void PhrasePanelLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
kiv::ComponentLink<T> PhrasePanelCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

}  // namespace

UIServiceEndRecoveryPhrasePanel::UIServiceEndRecoveryPhrasePanel(const UIServiceEndRecoveryPhrasePanel& other)
    : Cloneable(other),
      passcodeObject(PhrasePanelCopy(other.passcodeObject, other)),
      warningObject(PhrasePanelCopy(other.warningObject, other)),
      phraseObject(PhrasePanelCopy(other.phraseObject, other)),
      enterPasscode(PhrasePanelCopy(other.enterPasscode, other)),
      phraseText(PhrasePanelCopy(other.phraseText, other)),
      passcodeBackButton(PhrasePanelCopy(other.passcodeBackButton, other)),
      warningConfirmButton(PhrasePanelCopy(other.warningConfirmButton, other)),
      warningBackButton(PhrasePanelCopy(other.warningBackButton, other)),
      closeButton(PhrasePanelCopy(other.closeButton, other)) {}

void UIServiceEndRecoveryPhrasePanel::RegisterComponent() {
  UIEnterPasscode::RegisterComponent();
  using P = UIServiceEndRecoveryPhrasePanel;
  plat::ComponentRegistry::Register<P>("UIServiceEndRecoveryPhrasePanel", [](P& p, const nlohmann::json& j) {
    PhrasePanelLink(j, "passcodeObject", p.passcodeObject);
    PhrasePanelLink(j, "warningObject", p.warningObject);
    PhrasePanelLink(j, "phraseObject", p.phraseObject);
    PhrasePanelLink(j, "enterPasscode", p.enterPasscode);
    PhrasePanelLink(j, "phraseText", p.phraseText);
    PhrasePanelLink(j, "passcodeBackButton", p.passcodeBackButton);
    PhrasePanelLink(j, "warningConfirmButton", p.warningConfirmButton);
    PhrasePanelLink(j, "warningBackButton", p.warningBackButton);
    PhrasePanelLink(j, "closeButton", p.closeButton);
  });
}

void UIServiceEndRecoveryPhrasePanel::ShowStep(const kiv::ComponentLink<plat::Transform>& step) const {
  for (const auto* link : {&passcodeObject, &warningObject, &phraseObject})
    if (const auto object = link->Get(*this)) object->gameObject().SetActive(link == &step);
}

void UIServiceEndRecoveryPhrasePanel::Listen(const kiv::ComponentLink<plat::Button>& link, int answer) {
  const auto button = link.Get(*this);
  if (!button) return;
  std::weak_ptr<UIServiceEndRecoveryPhrasePanel> weak = WeakSelfOf(*this);
  const auto id = button->onClick().AddListener([weak, answer] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->Answer(answer);
  });
  bindings_.push_back({button, id});
}

plat::Task<bool> UIServiceEndRecoveryPhrasePanel::WaitAnswerAsync(plat::CancellationToken token) {
  answer_ = -1;
  while (answer_ < 0) co_await plat::NextFrame(token);
  co_return answer_ == 1;
}

void UIServiceEndRecoveryPhrasePanel::Wipe() {
  if (const auto text = phraseText.Get(*this)) {
    std::string shown = text->text();
    WipeSecretText(shown);
    text->set_text(std::string());
  }
  if (phrase_) phrase_->Clear();
  phrase_.reset();
}

plat::Task<> UIServiceEndRecoveryPhrasePanel::OpenAsync(bool isAuthenticated, plat::CancellationToken token) {
  gameObject().SetActive(true);
  Listen(passcodeBackButton, 0);
  Listen(warningConfirmButton, 1);
  Listen(warningBackButton, 0);
  Listen(closeButton, 1);
  const auto pad = std::make_shared<UIEnterPasscodeViewModel>();
  // Whatever ends the walk, the phrase leaves the panel and the panel is hidden.
  struct Cleanup {
    UIServiceEndRecoveryPhrasePanel& panel;
    std::shared_ptr<UIEnterPasscodeViewModel> pad;
    ~Cleanup() {
      pad->Clear();
      panel.Wipe();
      for (const Binding& binding : panel.bindings_)
        if (const auto button = binding.button.lock(); button && button->IsAlive())
          button->onClick().RemoveListener(binding.id);
      panel.bindings_.clear();
      if (panel.IsAlive()) panel.gameObject().SetActive(false);
    }
  } cleanup{*this, pad};
  if (!isAuthenticated) {
    ShowStep(passcodeObject);
    pad->PasscodeMode = UIEnterPasscodePasscodeMode::Input;
    std::weak_ptr<UIServiceEndRecoveryPhrasePanel> weak = WeakSelfOf(*this);
    pad->OnFinishEnterPasscodeAction = [weak](const std::string&, bool isSuccess) {
      // A wrong passcode keeps the pad (which limits the tries); a right one goes on.
      if (const auto self = weak.lock(); self && self->IsAlive() && isSuccess) self->Answer(1);
    };
    if (const auto view = enterPasscode.Get(*this)) {
      plat::Task<> bind = view->InitializeAsync(pad, token);
      co_await bind;
    }
    plat::Task<bool> passcode = WaitAnswerAsync(token);
    const bool passed = co_await passcode;
    if (!passed) co_return;
  }
  ShowStep(warningObject);
  plat::Task<bool> warning = WaitAnswerAsync(token);
  const bool confirmed = co_await warning;
  if (!confirmed) co_return;
  auto record = LocalUserWalletSaveFileUtil::LoadLocalWalletData();
  phrase_ = std::make_shared<UIDisplaySecretPhraseViewModel>();
  std::vector<std::string> words;
  if (record.SecretRecoveryPhrase) {
    std::istringstream split(*record.SecretRecoveryPhrase);
    for (std::string word; split >> word;) words.push_back(word);
    WipeSecretText(*record.SecretRecoveryPhrase);
  }
  std::string shown;
  for (const auto& word : words) shown += (shown.empty() ? "" : " ") + word;
  phrase_->PhraseList = std::move(words);
  if (const auto text = phraseText.Get(*this)) text->set_text(shown);
  WipeSecretText(shown);
  ShowStep(phraseObject);
  plat::Task<bool> closed = WaitAnswerAsync(token);
  co_await closed;
}

}  // namespace nerolu
