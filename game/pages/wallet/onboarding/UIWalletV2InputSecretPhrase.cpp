/*
 * Tests whether the player has noted the recovery phrase: its words appear on buttons in shuffled
 * order and must be pressed in the phrase's own order. Inject finds the phrase's view model, Awake
 * wires the buttons, and each Initialize loads and shuffles the words and sets up the footer.
 * _secretPhrases keeps the true order, _displaySecretPhrases the button order, chosen_ the pressed
 * buttons and _inputSecretPhrases the words pressed so far. Confirm compares the first list with
 * the last and either publishes the event that moves the page on or clears the choices.
 */
#include "game/pages/wallet/onboarding/UIWalletV2InputSecretPhrase.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/pages/wallet/onboarding/WalletOnboardingFooter.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
void PhraseTestLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A missing key, or a value that is no string, leaves the link as it was.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
void PhraseTestLinks(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  links.clear();
  // An entry that is no string still takes its place, with an empty path, so later ones keep their
  // index: in ["a", 3, "c"], "c" stays at 2. OnClickSecretPhraseBtn needs this, as it pairs button
  // i with selectImages[i].
  for (const auto& path : *it) links.emplace_back().SetPath(path.is_string() ? path.get<std::string>() : std::string());
}

void SetPhraseTestActive(const std::shared_ptr<plat::Transform>& object, bool active) {
  if (object) object->gameObject().SetActive(active);
}

/// The words of `phrase` split at single spaces, empty pieces kept.
std::vector<std::string> PhraseTestWords(std::string_view phrase) {
  // "a b" gives two words, "a" and "b" with two spaces between them gives "a", "", "b", and an
  // empty phrase gives one empty word, so the list has at least one entry.
  std::vector<std::string> words;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = phrase.find(' ', from);
    words.emplace_back(phrase.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return words;
}

}  // namespace

// A replaced source that returns a fixed number makes the button order repeat.
UIWalletV2InputSecretPhrase::UIWalletV2InputSecretPhrase()
    : shuffleSeedSource([] { return std::random_device{}(); }) {}

// Copies only the links and the seed source. Words, choices, view models and listener bindings
// start empty in the clone, which gets its own through Inject, Awake and Initialize.
UIWalletV2InputSecretPhrase::UIWalletV2InputSecretPhrase(const UIWalletV2InputSecretPhrase& other)
    : Cloneable(other),
      placeholderText(kiv::ComponentLink<plat::Transform>::CopyFor(other.placeholderText, other)),
      secretPhraseText(kiv::ComponentLink<UIText>::CopyFor(other.secretPhraseText, other)),
      resetButton(kiv::ComponentLink<plat::Button>::CopyFor(other.resetButton, other)),
      shuffleSeedSource(other.shuffleSeedSource) {
  for (const auto& link : other.secretPhraseButtons) secretPhraseButtons.push_back(kiv::ComponentLink<UIButton>::CopyFor(link, other));
  for (const auto& link : other.selectImages) selectImages.push_back(kiv::ComponentLink<plat::Transform>::CopyFor(link, other));
}

// Covers a component that is freed without OnDestroy having wiped the words.
UIWalletV2InputSecretPhrase::~UIWalletV2InputSecretPhrase() { WipeWords(); }

void UIWalletV2InputSecretPhrase::RegisterComponent() {
  if (plat::ComponentRegistry::Contains("UIWalletV2InputSecretPhrase")) return;
  plat::ComponentRegistry::Register<UIWalletV2InputSecretPhrase>(
      "UIWalletV2InputSecretPhrase", [](UIWalletV2InputSecretPhrase& c, const nlohmann::json& j) {
        PhraseTestLink(j, "placeholderText", c.placeholderText);
        PhraseTestLink(j, "secretPhraseText", c.secretPhraseText);
        PhraseTestLinks(j, "secretPhraseButtons", c.secretPhraseButtons);
        PhraseTestLinks(j, "selectImages", c.selectImages);
        PhraseTestLink(j, "resetButton", c.resetButton);
      });
}

void UIWalletV2InputSecretPhrase::Inject(plat::di::IObjectResolver& resolver) {
  _walletTopViewModel = resolver.TryResolve<IUIWalletV2WalletTopViewModel>();
  // The phrase held by the wallet top's view model goes first, and one resolved on its own is the
  // fallback. Both may be missing; Initialize then runs without words.
  _secretPhraseViewModel = _walletTopViewModel ? _walletTopViewModel->GetWalletSecretPhraseViewModel() : nullptr;
  if (!_secretPhraseViewModel) _secretPhraseViewModel = resolver.TryResolve<UIWalletV2SecretPhraseViewModel>();
}

void UIWalletV2InputSecretPhrase::Awake() {
  const std::weak_ptr<UIWalletV2InputSecretPhrase> weak = WeakSelfOf(*this);
  const auto bind = [&](const std::shared_ptr<plat::Button>& button, std::function<void(UIWalletV2InputSecretPhrase&)> press) {
    if (!button) return;
    // The button keeps this listener, so it holds the component weakly; a press after the
    // component's end finds nothing to call.
    const auto id = button->onClick().AddListener([weak, press = std::move(press)] {
      if (const auto self = weak.lock(); self && self->IsAlive()) press(*self);
    });
    bindings_.push_back({button, id});
  };
  for (std::size_t i = 0; i < secretPhraseButtons.size(); ++i) {
    const auto wrapper = secretPhraseButtons[i].Get(*this);
    // The index is captured by value: a button's place in the list is also its word's place in
    // _displaySecretPhrases and its mark's place in chosen_.
    bind(wrapper ? wrapper->Button() : nullptr,
         [i](UIWalletV2InputSecretPhrase& self) { self.OnClickSecretPhraseBtn(static_cast<int>(i)); });
  }
  bind(resetButton.Get(*this), [](UIWalletV2InputSecretPhrase& self) { self.OnClickResetBtn(); });
}

void UIWalletV2InputSecretPhrase::OnDestroy() {
  // Setup still under way is stopped before the lists it works on are wiped.
  tasks_.Dispose();
  // A button may have gone before this component, so both the reference and the object's life are
  // tested before the listener is removed.
  for (const Binding& binding : bindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  bindings_.clear();
  WipeWords();
}

void UIWalletV2InputSecretPhrase::WipeWords() {
  for (auto* list : {&_secretPhrases, &_displaySecretPhrases, &_inputSecretPhrases}) {
    for (std::string& word : *list) WipeSecretText(word);
    list->clear();
  }
}

std::vector<std::string> UIWalletV2InputSecretPhrase::Shuffle(std::vector<std::string> words, std::uint32_t seed) {
  // Works on its own copy of the words, so _secretPhrases keeps the true order.
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::int32_t> draw(0, std::numeric_limits<std::int32_t>::max() - 1);
  std::vector<std::pair<std::int32_t, std::size_t>> keys;
  keys.reserve(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) keys.emplace_back(draw(generator), i);
  // Words are ordered by the random key each one drew: a, b, c with keys 70, 10, 40 become b, c,
  // a. Equal keys keep the phrase's order, because the sort is stable.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> shuffled;
  shuffled.reserve(words.size());
  for (const auto& key : keys) shuffled.push_back(std::move(words[key.second]));
  // A moved-from string's content is unspecified and may still hold the word, so the leftovers are
  // wiped too.
  for (std::string& left : words) WipeSecretText(left);
  return shuffled;
}

void UIWalletV2InputSecretPhrase::Initialize() {
  ++initializeCount_;
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2InputSecretPhrase> self, plat::CancellationToken scope,
                                 plat::CancellationToken page) -> plat::Task<> {
                                // Setup ends when either the component's tasks or the current page
                                // is cancelled.
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                const plat::CancellationToken token = linked.Token();
                                WalletPageLoadingScope loading;
                                {
                                  // The strong reference lives only in this block, so it isn't
                                  // held across the footer's awaits.
                                  const auto step = self.Lock();
                                  // Wiping comes first, so the reset finds no display words and
                                  // leaves chosen_ empty until it gets its size after the shuffle.
                                  step->WipeWords();
                                  step->OnClickResetBtn();
                                  const auto phrase = step->_secretPhraseViewModel;
                                  if (phrase) step->_secretPhrases = PhraseTestWords(phrase->SecretPhrase);
                                  step->_displaySecretPhrases =
                                      Shuffle(step->_secretPhrases, step->shuffleSeedSource ? step->shuffleSeedSource() : 0u);
                                  // OnClickSecretPhraseBtn checks its index against the display
                                  // words alone, so chosen_ must have the same length.
                                  step->chosen_.assign(step->_displaySecretPhrases.size(), false);
                                  for (std::size_t i = 0; i < step->secretPhraseButtons.size(); ++i) {
                                    const auto button = step->secretPhraseButtons[i].Get(*step);
                                    if (!button) continue;
                                    // Buttons beyond the last word are hidden and emptied: with 12
                                    // words and 24 buttons, those at 12 to 23 go.
                                    const bool used = i < step->_displaySecretPhrases.size();
                                    button->gameObject().SetActive(used);
                                    button->SetText(used ? step->_displaySecretPhrases[i] : std::string());
                                  }
                                  for (const auto& mark : step->selectImages) SetPhraseTestActive(mark.Get(*step), false);
                                  SetPhraseTestActive(step->placeholderText.Get(*step), true);
                                  if (const auto text = step->secretPhraseText.Get(*step)) text->SetText(std::string());
                                  step->SetCenterUsable(false);
                                }
                                if (const auto footer = WalletOnboardingFooter::Get()) {
                                  const std::weak_ptr<UIWalletV2InputSecretPhrase> weak = self.weak();
                                  plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
                                      kiv::KivLocalize::CommonStr("Confirm"),
                                      [weak] {
                                        if (const auto s = weak.lock(); s && s->IsAlive()) s->OnBackSecretPhraseTop();
                                      },
                                      [weak] {
                                        if (const auto s = weak.lock(); s && s->IsAlive()) s->OnClickConfirmBtn();
                                      },
                                      false, token);
                                  co_await open;
                                  // Words may have been pressed during these awaits, so the centre
                                  // button's final state is worked out from the lists rather than
                                  // just set to false.
                                  plat::Task<> frame = footer->InitializeAsync(token);
                                  co_await frame;
                                  // Opening the centre button makes it usable; nothing is chosen yet.
                                  self->SetCenterUsable(self->_inputSecretPhrases.size() == self->_secretPhrases.size() &&
                                                        !self->_secretPhrases.empty());
                                }
                              }),
              kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken{}));
}

void UIWalletV2InputSecretPhrase::SetCenterUsable(bool usable) const {
  if (const auto footer = WalletOnboardingFooter::Get()) footer->SetInteractiveCenterButton(usable);
}

void UIWalletV2InputSecretPhrase::ShowChosen() const {
  std::string line;
  for (std::size_t i = 0; i < _inputSecretPhrases.size(); ++i) {
    // Three spaces keep the chosen words apart: "ab" and "cd" read "ab   cd".
    if (i > 0) line += "   ";
    line += _inputSecretPhrases[i];
  }
  if (const auto text = secretPhraseText.Get(*this)) text->SetText(std::move(line));
  // The string was moved from, which doesn't promise that it is empty.
  WipeSecretText(line);
}

void UIWalletV2InputSecretPhrase::OnClickSecretPhraseBtn(int num) {
  if (num < 0 || static_cast<std::size_t>(num) >= _displaySecretPhrases.size()) return;
  const auto index = static_cast<std::size_t>(num);
  // Kept by button, not by word: a second press on one button is ignored, while a word that occurs
  // twice in the phrase has two buttons and each counts.
  if (chosen_[index]) return;
  chosen_[index] = true;
  SetPhraseTestActive(placeholderText.Get(*this), false);
  // There may be fewer marks than buttons; a button without one still counts as chosen.
  if (index < selectImages.size()) SetPhraseTestActive(selectImages[index].Get(*this), true);
  _inputSecretPhrases.push_back(_displaySecretPhrases[index]);
  ShowChosen();
  // With 12 words the twelfth press makes Confirm usable, whether or not the order is right; that
  // is judged in OnClickConfirmBtn.
  if (_inputSecretPhrases.size() == _secretPhrases.size()) SetCenterUsable(true);
}

void UIWalletV2InputSecretPhrase::OnClickResetBtn() {
  SetCenterUsable(false);
  if (const auto text = secretPhraseText.Get(*this)) text->SetText(std::string());
  SetPhraseTestActive(placeholderText.Get(*this), true);
  for (const auto& mark : selectImages) SetPhraseTestActive(mark.Get(*this), false);
  // Cleared together with the chosen words. A flag left set would make its button refuse the
  // press, and the list could no longer fill.
  chosen_.assign(_displaySecretPhrases.size(), false);
  for (std::string& word : _inputSecretPhrases) WipeSecretText(word);
  _inputSecretPhrases.clear();
}

void UIWalletV2InputSecretPhrase::OnClickConfirmBtn() {
  // Compared by text and place, so two buttons with the same word can be pressed in either order.
  // Without loaded words the test can't be passed.
  if (!_secretPhrases.empty() && _inputSecretPhrases == _secretPhrases) {
    kiv::KivEvent::Publish(WalletV2Event::Post_CreateWalletTop_InputTestSp, WalletV2Event::EventAtt);
    return;
  }
  // A wrong order clears the choices but keeps the button layout, since only Initialize shuffles.
  OnClickResetBtn();
}

void UIWalletV2InputSecretPhrase::OnBackSecretPhraseTop() {
  // The choices are left as they are; the next Initialize starts afresh.
  kiv::KivEvent::Publish(WalletV2Event::BackDisplaySpTop, WalletV2Event::EventAtt);
}

}  // namespace nerolu
