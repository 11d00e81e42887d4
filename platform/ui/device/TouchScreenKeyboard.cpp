/*
 * Models the keyboard as a shared object whose shown flag and status change together. Open gives
 * ownership to the caller and records only a weak reference, so current() returns null and
 * visible() false once the last holder lets go.
 */
#include "platform/ui/device/TouchScreenKeyboard.h"

#include <atomic>

namespace plat {

namespace {

std::atomic<bool>& Supported() {
  static std::atomic<bool> supported{false};
  return supported;
}

std::weak_ptr<TouchScreenKeyboard>& Current() {
  static std::weak_ptr<TouchScreenKeyboard> current;
  return current;
}

}  // namespace

TouchScreenKeyboard::TouchScreenKeyboard(std::u16string text, bool secure, int characterLimit)
    : text_(std::move(text)), secure_(secure), characterLimit_(characterLimit < 0 ? 0 : characterLimit) {}

bool TouchScreenKeyboard::isSupported() noexcept { return Supported().load(); }
void TouchScreenKeyboard::set_isSupported(bool value) noexcept { Supported().store(value); }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::u16string text, bool secure, int characterLimit) {
  auto keyboard = std::make_shared<TouchScreenKeyboard>(std::move(text), secure, characterLimit);
  Current() = keyboard;
  return keyboard;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() { return Current().lock(); }

bool TouchScreenKeyboard::visible() {
  auto keyboard = current();
  return keyboard && keyboard->active();
}

void TouchScreenKeyboard::set_active(bool value) noexcept {
  // Setting the same state changes nothing, so hiding a keyboard already closed by its done key
  // keeps Done instead of turning it into LostFocus.
  if (value == active_) return;
  active_ = value;
  status_ = value ? TouchScreenKeyboardStatus::Visible : TouchScreenKeyboardStatus::LostFocus;
}

void TouchScreenKeyboard::Close(TouchScreenKeyboardStatus status) noexcept {
  // Only the first close counts: Cancel after Done leaves the status at Done.
  if (!active_) return;
  active_ = false;
  status_ = status;
}

}  // namespace plat
