#include "game/ui/parts/wallet/UIEnterPasscode.h"

#include <chrono>
#include <exception>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {

template <class T>
void EnterPasscodeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

UIEnterPasscode::UIEnterPasscode(const UIEnterPasscode& other)
    : Cloneable(other),
      digitsText(kiv::ComponentLink<plat::Text>::CopyFor(other.digitsText, other)),
      waitText(kiv::ComponentLink<plat::Text>::CopyFor(other.waitText, other)),
      deleteButton(kiv::ComponentLink<plat::Button>::CopyFor(other.deleteButton, other)) {
  for (const auto& link : other.numberButtons) numberButtons.push_back(kiv::ComponentLink<plat::Button>::CopyFor(link, other));
}

void UIEnterPasscode::RegisterComponent() {
  if (plat::ComponentRegistry::Contains("UIEnterPasscode")) return;
  plat::ComponentRegistry::Register<UIEnterPasscode>("UIEnterPasscode", [](UIEnterPasscode& c, const nlohmann::json& j) {
    EnterPasscodeLink(j, "digitsText", c.digitsText);
    EnterPasscodeLink(j, "waitText", c.waitText);
    EnterPasscodeLink(j, "deleteButton", c.deleteButton);
    if (const auto it = j.find("numberButtons"); it != j.end() && it->is_array()) {
      c.numberButtons.clear();
      for (const auto& path : *it) c.numberButtons.emplace_back().SetPath(path.get<std::string>());
    }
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
  for (std::size_t digit = 0; digit < numberButtons.size(); ++digit)
    bind(numberButtons[digit], [digit](UIEnterPasscode& self) { self.OnClickNumber(static_cast<int>(digit)); });
  bind(deleteButton, [](UIEnterPasscode& self) { self.OnClickDelete(); });
}

void UIEnterPasscode::OnDestroy() {
  for (const Binding& binding : bindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  bindings_.clear();
  digits_.clear();
}

plat::Task<> UIEnterPasscode::InitializeAsync(std::shared_ptr<UIEnterPasscodeViewModel> viewModel,
                                              plat::CancellationToken cancelToken) {
  viewModel_ = std::move(viewModel);
  token_ = std::move(cancelToken);
  Clear();
  ShowWait();
  return plat::Task<>::CompletedTask();
}

void UIEnterPasscode::Clear() {
  digits_.clear();
  ShowDigits();
}

void UIEnterPasscode::ShowDigits() const {
  if (const auto label = digitsText.Get(*this)) label->set_text(std::string(digits_.size(), '*'));
}

bool UIEnterPasscode::ShowWait() {
  const std::int64_t wait = LocalUserDataUtil::GetPassCodeWaitSeconds();
  if (wait != shownWait_) {
    shownWait_ = wait;
    if (const auto label = waitText.Get(*this)) {
      label->set_text(wait > 0 ? ReplacePlaceholders(kiv::KivLocalize::CommonStr("PasscodeWait"), {ArgumentText(wait)})
                               : std::string());
    }
  }
  return wait > 0;
}

void UIEnterPasscode::Update() {
  // The wait counts down on screen while it runs.
  if (shownWait_ > 0) ShowWait();
}

void UIEnterPasscode::OnClickNumber(int digit) {
  if (isChecking_ || digit < 0 || digit > 9 || digits_.size() >= PasscodeLength) return;
  if (ShowWait()) return;
  digits_.push_back(static_cast<char>('0' + digit));
  ShowDigits();
  if (digits_.size() < PasscodeLength) return;
  const auto mode = viewModel_ ? viewModel_->PasscodeMode : UIEnterPasscodePasscodeMode::Input;
  if (mode != UIEnterPasscodePasscodeMode::Input) {
    std::string entered = std::move(digits_);
    Clear();
    if (viewModel_ && viewModel_->OnConfirmPasscodeAction) viewModel_->OnConfirmPasscodeAction(entered);
    return;
  }
  // forget: the check ends with the pad's token; its failure goes to the unobserved hook
  CheckAsync(digits_).Forget();
}

void UIEnterPasscode::OnClickDelete() {
  if (isChecking_ || digits_.empty()) return;
  digits_.pop_back();
  ShowDigits();
}

plat::Task<> UIEnterPasscode::CheckAsync(std::string digits) {
  const auto keepAlive = SharedSelf();
  isChecking_ = true;
  bool isCorrect = false;
  try {
    co_await plat::Delay(std::chrono::milliseconds(VerifyDelayMilliseconds), plat::DelayType::DeltaTime,
                         plat::PlayerLoopTiming::Update, token_);
    auto verify = LocalUserDataUtil::VerifyPassCodeAsync(digits, token_);
    isCorrect = co_await verify;
  } catch (...) {
    isChecking_ = false;
    Clear();
    throw;
  }
  isChecking_ = false;
  if (!IsAlive()) co_return;
  // Whatever the answer, the digits are gone from the pad once checked.
  Clear();
  ShowWait();
  const auto model = viewModel_;
  if (model && model->OnFinishEnterPasscodeAction) model->OnFinishEnterPasscodeAction(digits, isCorrect);
}

}  // namespace nerolu
