#pragma once
// TouchScreenKeyboard: the phone's on-screen keyboard as an input field sees it. An
// input field opens one when it starts editing on a device that has one (isSupported),
// reads its text every frame and ends editing when the keyboard closes. Tests play the
// user's part: they change the keyboard's text and press done or cancel.
//
// The text is UTF-16, as the phone hands it over: it may hold what a keyboard delivers
// mid-way, such as half of a surrogate pair.

#include <memory>
#include <string>

namespace plat {

/// Where the keyboard stands: shown, closed by its done key, closed by its cancel key,
/// or closed because the app lost the input focus.
enum class TouchScreenKeyboardStatus : int { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

class TouchScreenKeyboard {
 public:
  /// Use Open.
  TouchScreenKeyboard(std::u16string text, bool secure, int characterLimit);

  /// Whether the device has an on-screen keyboard (false until set; process-wide).
  [[nodiscard]] static bool isSupported() noexcept;
  static void set_isSupported(bool value) noexcept;
  /// Shows a keyboard holding `text`; the keyboard opened last is current().
  [[nodiscard]] static std::shared_ptr<TouchScreenKeyboard> Open(std::u16string text, bool secure = false,
                                                                 int characterLimit = 0);
  /// The keyboard opened last, while someone holds it; null otherwise.
  [[nodiscard]] static std::shared_ptr<TouchScreenKeyboard> current();
  /// True while the current keyboard is shown.
  [[nodiscard]] static bool visible();

  /// The text on the keyboard.
  [[nodiscard]] const std::u16string& text() const noexcept { return text_; }
  /// Replaces the keyboard's text (what the user typed so far, or the field's text).
  void set_text(std::u16string text) { text_ = std::move(text); }
  /// True while shown; setting false hides it (status LostFocus), true shows it again.
  [[nodiscard]] bool active() const noexcept { return active_; }
  void set_active(bool value) noexcept;
  [[nodiscard]] TouchScreenKeyboardStatus status() const noexcept { return status_; }
  /// Whether the keyboard masks what is typed (password fields).
  [[nodiscard]] bool secure() const noexcept { return secure_; }
  /// The field's character limit when it opened the keyboard (0: none).
  [[nodiscard]] int characterLimit() const noexcept { return characterLimit_; }

  // --- the user's part -----------------------------------------------------------------
  /// Closes the keyboard with its done key.
  void Done() noexcept { Close(TouchScreenKeyboardStatus::Done); }
  /// Closes the keyboard with its cancel (back) key.
  void Cancel() noexcept { Close(TouchScreenKeyboardStatus::Canceled); }

 private:
  void Close(TouchScreenKeyboardStatus status) noexcept;

  std::u16string text_;
  bool secure_;
  int characterLimit_;
  bool active_ = true;
  TouchScreenKeyboardStatus status_ = TouchScreenKeyboardStatus::Visible;
};

}  // namespace plat
