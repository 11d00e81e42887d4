/*
 * Collects passcode digits from a number pad and, once PasscodeLength digits are in, keeps,
 * compares or verifies them according to the model's mode. The entry (inputPasscode_) and the
 * number of lit dots (shown_) are tracked apart, because the dots stay on screen after the entry
 * has been handed over for checking. isChecking_ refuses further digits while a check is under
 * way. A new passcode takes two rounds: Create keeps the first entry in passcodeTemp_ and switches
 * the model to Confirm, whose round compares against it. In Input mode the stored passcode's wait
 * is polled every update and blocks digits while it runs.
 */
#include "game/ui/parts/wallet/UIEnterPasscode.h"

#include <chrono>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
void EnterPasscodeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
void EnterPasscodeLinks(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  // An absent or non-array key keeps the present links; an array replaces them all, in its order.
  // Its elements must be strings, since get throws on any other type.
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  links.clear();
  for (const auto& path : *it) links.emplace_back().SetPath(path.get<std::string>());
}

}  // namespace

UIEnterPasscode::UIEnterPasscode(const UIEnterPasscode& other)
    : Cloneable(other),
      digitsText(kiv::ComponentLink<plat::Text>::CopyFor(other.digitsText, other)),
      waitText(kiv::ComponentLink<plat::Text>::CopyFor(other.waitText, other)),
      deleteButton(kiv::ComponentLink<plat::Button>::CopyFor(other.deleteButton, other)),
      forgotButton(kiv::ComponentLink<plat::Button>::CopyFor(other.forgotButton, other)) {
  // Only links are copied: a clone starts without the source's digits, kept passcode, model or
  // listeners.
  for (const auto& link : other.whiteCircles) whiteCircles.push_back(kiv::ComponentLink<plat::Transform>::CopyFor(link, other));
  for (const auto& link : other.numberButtons) numberButtons.push_back(kiv::ComponentLink<plat::Button>::CopyFor(link, other));
}

UIEnterPasscode::~UIEnterPasscode() { WipeEntry(); }

void UIEnterPasscode::RegisterComponent() {
  if (plat::ComponentRegistry::Contains("UIEnterPasscode")) return;
  plat::ComponentRegistry::Register<UIEnterPasscode>("UIEnterPasscode", [](UIEnterPasscode& c, const nlohmann::json& j) {
    EnterPasscodeLinks(j, "whiteCircles", c.whiteCircles);
    EnterPasscodeLink(j, "digitsText", c.digitsText);
    EnterPasscodeLink(j, "waitText", c.waitText);
    EnterPasscodeLink(j, "deleteButton", c.deleteButton);
    EnterPasscodeLink(j, "forgotButton", c.forgotButton);
    EnterPasscodeLinks(j, "numberButtons", c.numberButtons);
  });
}

void UIEnterPasscode::Awake() {
  const std::weak_ptr<UIEnterPasscode> weak = WeakSelfOf(*this);
  const auto bind = [&](const kiv::ComponentLink<plat::Button>& link, std::function<void(UIEnterPasscode&)> press) {
    const auto button = link.Get(*this);
    if (!button) return;
    const auto id = button->onClick().AddListener([weak, press = std::move(press)] {
      if (const auto self = weak.lock(); self && self->IsAlive()) press(*self);
    });
    bindings_.push_back({button, id});
  };
  // A button's position in the list is its digit, so the first entry types 0. The template's order
  // therefore matters, and buttons past the tenth are ignored by the range test in
  // OnClickNumberBtn.
  for (std::size_t digit = 0; digit < numberButtons.size(); ++digit)
    bind(numberButtons[digit], [digit](UIEnterPasscode& self) { self.OnClickNumberBtn(static_cast<int>(digit)); });
  bind(deleteButton, [](UIEnterPasscode& self) { self.OnClickBackspaceBtn(); });
  bind(forgotButton, [](UIEnterPasscode& self) { self.OnClickForgotBtn(); });
  ShowDots();
}

// Listeners go first, so no further tap reaches the pad, then both the entry and the passcode kept
// from the Create round are overwritten.
void UIEnterPasscode::OnDestroy() {
  for (const Binding& binding : bindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  bindings_.clear();
  WipeEntry();
  WipeSecretText(passcodeTemp_);
}

void UIEnterPasscode::WipeEntry() { WipeSecretText(inputPasscode_); }

plat::Task<> UIEnterPasscode::InitializeAsync(std::shared_ptr<UIEnterPasscodeViewModel> viewModel,
                                              plat::CancellationToken cancelToken) {
  // passcodeTemp_ is deliberately not part of this reset: an owner that initialises the pad again
  // for the Confirm round still has the first entry to compare with.
  InitializeInputPasscode();
  viewModel_ = std::move(viewModel);
  token_ = std::move(cancelToken);
  ShowWait();
  return plat::Task<>::CompletedTask();
}

void UIEnterPasscode::InitializeInputPasscode() {
  WipeEntry();
  isHeldFull_ = false;
  shown_ = 0;
  ShowDots();
}

void UIEnterPasscode::ShowDots() const {
  // With shown_ at 2, the circles at index 0 and 1 are lit and the label reads "**".
  for (std::size_t i = 0; i < whiteCircles.size(); ++i)
    if (const auto dot = whiteCircles[i].Get(*this)) dot->gameObject().SetActive(i < shown_);
  if (const auto label = digitsText.Get(*this)) label->set_text(std::string(shown_, '*'));
}

bool UIEnterPasscode::IsInputMode() const {
  return viewModel_ && viewModel_->PasscodeMode == UIEnterPasscodePasscodeMode::Input;
}

bool UIEnterPasscode::ShowWait() {
  // The tries limit is the stored passcode's: making a new one never waits.
  const std::int64_t wait = IsInputMode() ? LocalUserDataUtil::GetPassCodeWaitSeconds() : 0;
  // Update comes here each frame, so the label is rewritten only when the number of seconds
  // changes. At zero the text is emptied.
  if (wait != shownWait_) {
    shownWait_ = wait;
    if (const auto label = waitText.Get(*this)) {
      label->set_text(wait > 0 ? ReplacePlaceholders(kiv::KivLocalize::CommonStr("PasscodeWait"), {ArgumentText(wait)})
                               : std::string());
    }
  }
  return wait > 0;
}

// The first test matters when the mode leaves Input with a wait still on screen: ShowWait then
// computes 0 and clears the label.
void UIEnterPasscode::Update() {
  // The wait belongs to the stored passcode: it counts down on screen while it runs, and a
  // wait that another pad started shows here at once.
  if (shownWait_ > 0 || IsInputMode()) ShowWait();
}

void UIEnterPasscode::OnClickNumberBtn(int num) {
  // The range test keeps '0' + num a digit character: 7 is stored as '7'.
  if (isChecking_ || num < 0 || num > 9 || shown_ >= PasscodeLength) return;
  if (ShowWait()) return;
  inputPasscode_.push_back(static_cast<char>('0' + num));
  shown_ = inputPasscode_.size();
  ShowDots();
  if (shown_ < PasscodeLength) return;
  // Set before the check starts, so that taps during its delay add nothing to the next entry.
  isChecking_ = true;
  auto destroyed = GetCancellationTokenOnDestroy();
  // forget: ends with the pad (destruction or the owner's token); a failure goes to the unobserved hook
  CompletedInputAsync(destroyed).Forget();
}

void UIEnterPasscode::OnClickBackspaceBtn() {
  // A correct entry's dots stay until the owner shows the pad again.
  if (shown_ == 0 || isHeldFull_) return;
  // During the wait the entry is fixed already: only the dots change.
  if (!isChecking_ && !inputPasscode_.empty()) inputPasscode_.pop_back();
  // During a check the entry is already empty while the dots are still lit, so shown_ is lowered
  // by itself. The next accepted digit sets it from the entry's length again.
  --shown_;
  ShowDots();
}

// Runs the check for one full entry. In each mode the pad's state is settled and isChecking_
// released before the owner's action is called, so the action may initialise the pad again or find
// it ready for digits. The action receives the digits before they are wiped at the end.
plat::Task<> UIEnterPasscode::CompletedInputAsync(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  // The entry is fixed now; the pad keeps no copy of it past the hand-over.
  std::string entry = std::move(inputPasscode_);
  inputPasscode_.clear();
  // The destructor runs on every way out, an exception included. It is declared after keepAlive
  // and so destroyed before it, which keeps the reference to isChecking_ valid.
  struct EntryWipe {
    std::string& entry;
    bool& checking;
    ~EntryWipe() {
      WipeSecretText(entry);
      checking = false;
    }
  } wipe{entry, isChecking_};
  // Either the pad's destruction or the owner's token cancels the check. The source is a local, so
  // it lives as long as the waits that use its token.
  auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({cancel, token_});
  const plat::CancellationToken token = linked.Token();
  // The mode is read before the delay, so changing it meanwhile does not send this entry down
  // another branch.
  const auto mode = viewModel_ ? viewModel_->PasscodeMode : UIEnterPasscodePasscodeMode::Input;
  if (mode != UIEnterPasscodePasscodeMode::Create && mode != UIEnterPasscodePasscodeMode::Confirm &&
      mode != UIEnterPasscodePasscodeMode::Input) {
    co_return;
  }
  co_await plat::Delay(std::chrono::milliseconds(VerifyDelayMilliseconds), plat::DelayType::DeltaTime,
                       plat::PlayerLoopTiming::Update, token);
  // keepAlive preserves the object, not the component's life in the engine, so this is tested
  // again after each await.
  if (!IsAlive()) co_return;
  const auto model = viewModel_;
  switch (mode) {
    case UIEnterPasscodePasscodeMode::Create: {
      WipeSecretText(passcodeTemp_);
      passcodeTemp_ = entry;
      // The next full entry now takes the Confirm branch. The reset below empties the dots but
      // leaves passcodeTemp_.
      if (model) model->PasscodeMode = UIEnterPasscodePasscodeMode::Confirm;
      InitializeInputPasscode();
      isChecking_ = false;
      if (model && model->OnConfirmPasscodeAction) model->OnConfirmPasscodeAction(entry);
      break;
    }
    case UIEnterPasscodePasscodeMode::Confirm: {
      // With no first entry kept, the result is false. A mismatch leaves passcodeTemp_ in place,
      // so the user can retry against the same passcode.
      const bool correct = !passcodeTemp_.empty() && entry == passcodeTemp_;
      if (correct) {
        isHeldFull_ = true;
      } else {
        InitializeInputPasscode();
      }
      isChecking_ = false;
      if (model && model->OnFinishEnterPasscodeAction) model->OnFinishEnterPasscodeAction(entry, correct);
      break;
    }
    case UIEnterPasscodePasscodeMode::Input: {
      auto verify = LocalUserDataUtil::VerifyPassCodeAsync(entry, token);
      const bool correct = co_await verify;
      if (!IsAlive()) co_return;
      if (correct) {
        // The dots stay lit and backspace is refused until InitializeInputPasscode runs again.
        isHeldFull_ = true;
      } else {
        InitializeInputPasscode();
      }
      isChecking_ = false;
      // A failed try may have started a wait, so the label is refreshed before the owner hears the
      // result.
      ShowWait();
      if (model && model->OnFinishEnterPasscodeAction) model->OnFinishEnterPasscodeAction(entry, correct);
      break;
    }
  }
}

}  // namespace nerolu
