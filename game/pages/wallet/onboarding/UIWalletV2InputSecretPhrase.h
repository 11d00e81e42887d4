#pragma once
// UIWalletV2InputSecretPhrase: the step that tests the player on the new recovery phrase.
// The phrase's words are shown shuffled, one per button; a tapped word is marked and
// added to the line of chosen words (three spaces apart), and a marked button takes no
// second tap. With every word chosen the footer's Confirm becomes usable: the chosen
// words in the phrase's order (equal words on different buttons are interchangeable)
// publish Post_CreateWalletTop_InputTestSp; any other order silently starts the choice
// over, as Reset does. The footer's back publishes BackDisplaySpTop. Each Initialize
// shuffles afresh (every word gets a key drawn from a generator seeded by
// shuffleSeedSource, and a stable sort by key orders them).
//
// Template fields: "placeholderText" (shown while nothing is chosen), "secretPhraseText"
// (the chosen words, a UIText), "secretPhraseButtons" (one UIButton per word),
// "selectImages" (one mark per button), "resetButton" (optional engine button).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class IUIWalletV2WalletTopViewModel;
class UIButton;
class UIText;
class UIWalletV2SecretPhraseViewModel;

class UIWalletV2InputSecretPhrase : public plat::Cloneable<UIWalletV2InputSecretPhrase>, public plat::di::IInjectable {
 public:
  UIWalletV2InputSecretPhrase();
  UIWalletV2InputSecretPhrase(const UIWalletV2InputSecretPhrase& other);
  ~UIWalletV2InputSecretPhrase() override;
  /// Names the step for templates (once).
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> placeholderText;
  kiv::ComponentLink<UIText> secretPhraseText;
  std::vector<kiv::ComponentLink<UIButton>> secretPhraseButtons;
  std::vector<kiv::ComponentLink<plat::Transform>> selectImages;
  kiv::ComponentLink<plat::Button> resetButton;

  /// Injected by the wallet page: the wallet tab's view model and the phrase's view model.
  std::shared_ptr<IUIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> _secretPhraseViewModel;
  /// The seed of each shuffle (a fresh one from the device unless replaced).
  std::function<std::uint32_t()> shuffleSeedSource;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Starts the step.
  void Initialize();
  /// How often the step was started.
  [[nodiscard]] int InitializeCount() const noexcept { return initializeCount_; }

  /// Word button `num` (from 0) tapped.
  void OnClickSecretPhraseBtn(int num);
  void OnClickResetBtn();
  /// The footer's Confirm.
  void OnClickConfirmBtn();
  /// The footer's back.
  void OnBackSecretPhraseTop();

  /// The words in button order.
  [[nodiscard]] const std::vector<std::string>& DisplayedWords() const noexcept { return _displaySecretPhrases; }
  /// The words chosen so far, in tap order.
  [[nodiscard]] const std::vector<std::string>& ChosenWords() const noexcept { return _inputSecretPhrases; }

  /// `words` ordered by keys drawn from a generator seeded with `seed` (stable for ties).
  [[nodiscard]] static std::vector<std::string> Shuffle(std::vector<std::string> words, std::uint32_t seed);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetCenterUsable(bool usable) const;
  void ShowChosen() const;
  void WipeWords();

  std::vector<std::string> _secretPhrases;
  std::vector<std::string> _displaySecretPhrases;
  std::vector<std::string> _inputSecretPhrases;
  std::vector<bool> chosen_;  // by button, mirrored by the marks
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<Binding> bindings_;
  int initializeCount_ = 0;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
