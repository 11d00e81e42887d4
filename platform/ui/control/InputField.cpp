/*
 * Holds editable text as UTF-16 and keeps the label, the placeholder and any on-screen keyboard in
 * step with it. Activation is only requested by a click or selection and takes effect in the next
 * late update; from then until deactivation the field accepts edits. Text arrives either from the
 * on-screen keyboard, polled each late update, or through the typing methods, which refuse while
 * that keyboard is active. Listeners run in the middle of these operations and may change the text
 * or end editing, so state is set before they are called and checked again afterwards where it
 * matters.
 */
#include "platform/ui/control/InputField.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/text/Utf16.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/graphic/Graphic.h"

namespace plat {

namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Number of code points of a UTF-16 text (a lone surrogate counts as one).
std::size_t CodePointCount(std::u16string_view text) {
  // A letter followed by one surrogate pair is three units but counts as two.
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++n) {
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ++i;
  }
  return n;
}

}  // namespace

// Text, settings and persistent listeners are copied. Live editing state, such as the keyboard,
// the selection and the cancel flag, is not, and neither is the validation callback.
InputField::InputField(const InputField& other)
    : Cloneable(other),
      IPointerClickHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      contentType_(other.contentType_),
      readOnly_(other.readOnly_),
      onFocusSelectAll_(other.onFocusSelectAll_),
      lineBreakReplacement_(other.lineBreakReplacement_),
      onValueChanged_(other.onValueChanged_.PersistentCopy()),
      onEndEdit_(other.onEndEdit_.PersistentCopy()),
      onSubmit_(other.onSubmit_.PersistentCopy()),
      onSelect_(other.onSelect_.PersistentCopy()),
      onDeselect_(other.onDeselect_.PersistentCopy()),
      onBackspaceWhenEmpty_(other.onBackspaceWhenEmpty_.PersistentCopy()) {
  textComponent_.CopyFrom(other.textComponent_, other);
  placeholder_.CopyFrom(other.placeholder_, other);
}

// --- text --------------------------------------------------------------------------------

std::string InputField::text() const { return Utf16ToUtf8(text_); }

void InputField::set_text(std::string_view utf8) { SetText(Utf8ToUtf16(utf8), true); }
void InputField::set_text(std::u16string text) { SetText(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string_view utf8) { SetText(Utf8ToUtf16(utf8), false); }
void InputField::SetTextWithoutNotify(std::u16string text) { SetText(std::move(text), false); }

std::u16string InputField::Limited(std::u16string value) const {
  if (characterLimit_ > 0 && value.size() > static_cast<std::size_t>(characterLimit_)) {
    std::size_t cut = static_cast<std::size_t>(characterLimit_);
    // Reading `value[cut]` is in range because the text is longer than the limit. With a limit of
    // 3, two letters and a pair occupy units 0 to 3; the cut at 3 would split the pair, so it
    // moves to 2.
    if (IsLow(value[cut]) && IsHigh(value[cut - 1])) --cut;  // keep pairs whole
    value.resize(cut);
  }
  return value;
}

void InputField::SetText(std::u16string value, bool notify) {
  // Null units go before the limit is applied, so they take up none of it.
  std::erase(value, u'\0');
  value = Limited(std::move(value));
  // Equal text ends here without an event, so a listener that sets the same text again does not
  // loop.
  if (value == text_) return;
  text_ = std::move(value);
  if (keyboard_) keyboard_->set_text(text_);
  ClampPositions();
  if (notify) onValueChanged_.Invoke(text());
  // Runs after the listeners and reads `text_` afresh, so the label shows any change they made.
  UpdateLabel();
}

void InputField::set_characterLimit(int limit) {
  // Zero means no limit, and negative values become zero. Setting the text again trims it to the
  // new limit and notifies only if it got shorter.
  characterLimit_ = limit < 0 ? 0 : limit;
  SetText(text_, true);
}

void InputField::set_contentType(ContentType type) {
  if (type == contentType_) return;
  contentType_ = type;
  UpdateLabel();
}

void InputField::set_textComponent(const std::shared_ptr<Text>& label) {
  textComponent_.Set(label);
  UpdateLabel();
}

void InputField::set_placeholder(const std::shared_ptr<Graphic>& graphic) {
  placeholder_.Set(graphic);
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (auto placeholder = placeholder_.Get(*this)) placeholder->set_enabled(text_.empty());
  auto label = textComponent_.Get(*this);
  if (!label) return;
  if (contentType_ == ContentType::Password) {
    // One star per code point, so a character stored as a surrogate pair shows a single star.
    label->set_text(std::string(CodePointCount(text_), '*'));
  } else {
    label->set_text(Utf16ToUtf8(text_));
  }
}

// --- editing ---------------------------------------------------------------------------------

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A field still being edited whose keyboard has closed gets the same keyboard back, loaded with
  // the current text.
  if (allowInput_ && keyboard_ && !keyboard_->active()) {
    keyboard_->set_active(true);
    keyboard_->set_text(text_);
  }
  // If the field is already being edited, the late update merely clears this request.
  shouldActivateNextUpdate_ = true;
}

void InputField::ActivateNow() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (auto system = EventSystem::current(); system && system->currentSelectedGameObject().get() != &gameObject()) {
    system->SetSelectedGameObject(&gameObject());
    shouldActivateNextUpdate_ = false;  // the selection asked again; this is that activation
  }
  if (TouchScreenKeyboard::isSupported()) {
    keyboard_ = TouchScreenKeyboard::Open(text_, contentType_ == ContentType::Password, characterLimit_);
    MoveTextEnd(false);
  } else if (onFocusSelectAll_) {
    SelectAll();
  }
  allowInput_ = true;
  // Recorded after the selection step, so this is the text a cancel brings back, including changes
  // made by selection listeners.
  originalText_ = text_;
  wasCanceled_ = false;
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!allowInput_) return;
  // Cleared before any listener runs, so a listener that deactivates the field again returns at
  // the check above and the end-edit event is not repeated.
  allowInput_ = false;
  shouldActivateNextUpdate_ = false;
  // A cancelled edit is undone before the end-edit event, which therefore reports the restored
  // text.
  if (wasCanceled_) SetText(originalText_, true);
  wasCanceled_ = false;
  if (keyboard_) {
    keyboard_->set_active(false);
    keyboard_.reset();
  }
  selectionAnchor_ = selectionFocus_ = 0;
  onEndEdit_.Invoke(text());
  UpdateLabel();
}

void InputField::Select() {
  if (auto system = EventSystem::current()) {
    system->SetSelectedGameObject(&gameObject());
  } else {
    // With no event system there is nothing to deliver the selection, so its handler is called
    // directly.
    OnSelect();
  }
}

void InputField::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect() {
  onSelect_.Invoke(text());
  ActivateInputField();
}

void InputField::OnDeselect() {
  // Editing ends first, so end-edit listeners run before deselect listeners and both see the final
  // text.
  DeactivateInputField();
  onDeselect_.Invoke(text());
}

void InputField::LateUpdate() {
  if (shouldActivateNextUpdate_) {
    shouldActivateNextUpdate_ = false;
    if (!allowInput_) {
      ActivateNow();
      // The keyboard just opened is first polled in the next update.
      return;
    }
  }
  if (!allowInput_ || !keyboard_) return;
  if (!keyboard_->active() || keyboard_->status() != TouchScreenKeyboardStatus::Visible) {
    // Read before the text is taken, because a change listener may end editing there and release
    // the keyboard.
    const auto status = keyboard_->status();
    TakeKeyboardText();
    // Only marks the edit; the deselection below ends it and restores the original text. A
    // finished one instead submits first, so submit comes before end-edit.
    if (status == TouchScreenKeyboardStatus::Canceled) wasCanceled_ = true;
    if (status == TouchScreenKeyboardStatus::Done) onSubmit_.Invoke(text());
    auto system = EventSystem::current();
    if (system && system->currentSelectedGameObject().get() == &gameObject()) {
      system->SetSelectedGameObject(nullptr);  // deselects, which ends editing
    } else {
      OnDeselect();
    }
    return;
  }
  TakeKeyboardText();
}

void InputField::TakeKeyboardText() {
  if (!keyboard_) return;
  const std::u16string typed = keyboard_->text();
  if (typed == text_) return;
  if (readOnly_) {
    // A read-only field puts its own text back into the keyboard, without an event.
    keyboard_->set_text(text_);
    return;
  }
  std::u16string accepted;
  for (char16_t unit : typed) {
    unit = SingleLineUnit(unit);
    if (unit == 0) continue;
    // The whole keyboard text is validated afresh on each change. The callback sees only what has
    // been accepted so far, with the position at its end, and drops a unit by returning 0.
    if (onValidateInput_) unit = onValidateInput_(accepted, static_cast<int>(accepted.size()), unit);
    if (unit != 0) accepted.push_back(unit);
  }
  accepted = Limited(std::move(accepted));
  // Needed even when the field's text stays the same: if the field holds "12", "12x" is typed and
  // the callback refuses letters, the keyboard goes back to "12" and no change event fires.
  if (accepted != typed) keyboard_->set_text(accepted);
  const bool changed = accepted != text_;
  text_ = std::move(accepted);
  selectionAnchor_ = selectionFocus_ = static_cast<int>(text_.size());
  if (changed) Changed();
}

void InputField::OnDisable() {
  DeactivateInputField();
  // Cleared here as well, because deactivation returns early on a field not being edited and would
  // leave a pending activation behind.
  shouldActivateNextUpdate_ = false;
  Selectable::OnDisable();
}

// --- caret and selection -------------------------------------------------------------------------

int InputField::Clamp(int position) const noexcept { return std::clamp(position, 0, static_cast<int>(text_.size())); }

void InputField::ClampPositions() {
  selectionAnchor_ = Clamp(selectionAnchor_);
  selectionFocus_ = Clamp(selectionFocus_);
}

void InputField::set_caretPosition(int position) { selectionAnchor_ = selectionFocus_ = Clamp(position); }
void InputField::set_selectionAnchorPosition(int position) { selectionAnchor_ = Clamp(position); }
void InputField::set_selectionFocusPosition(int position) { selectionFocus_ = Clamp(position); }

void InputField::MoveTextEnd(bool shift) {
  selectionFocus_ = static_cast<int>(text_.size());
  // With `shift` the anchor stays put, so the selection extends from it to the end.
  if (!shift) selectionAnchor_ = selectionFocus_;
}

void InputField::MoveTextStart(bool shift) {
  selectionFocus_ = 0;
  if (!shift) selectionAnchor_ = 0;
}

void InputField::SelectAll() {
  selectionAnchor_ = 0;
  selectionFocus_ = static_cast<int>(text_.size());
}

// --- typing ------------------------------------------------------------------------------------

bool InputField::AcceptsTyping() const {
  // While the on-screen keyboard is active it is the source of the text, so typed keys are
  // refused.
  return allowInput_ && !readOnly_ && !(keyboard_ && keyboard_->active()) && isActiveAndEnabled();
}

void InputField::DeleteSelection() {
  ClampPositions();
  // The focus may lie before the anchor: anchor 5 and focus 2 remove units 2 to 4 and leave the
  // caret at 2.
  const int from = std::min(selectionAnchor_, selectionFocus_);
  const int to = std::max(selectionAnchor_, selectionFocus_);
  text_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  selectionAnchor_ = selectionFocus_ = from;
}

bool InputField::Insert(std::u16string_view units) {
  // The selection is removed before the limit is checked, so the room it frees counts: with a
  // limit of 5, one unit can replace the "ell" selected in "hello".
  if (selectionAnchor_ != selectionFocus_) DeleteSelection();
  if (characterLimit_ > 0 && text_.size() + units.size() > static_cast<std::size_t>(characterLimit_)) return false;
  text_.insert(static_cast<std::size_t>(selectionFocus_), units);
  selectionAnchor_ = selectionFocus_ = selectionFocus_ + static_cast<int>(units.size());
  return true;
}

void InputField::Changed() {
  if (keyboard_) keyboard_->set_text(text_);
  onValueChanged_.Invoke(text());
  UpdateLabel();
}

bool InputField::TypeText(std::string_view utf8) { return TypeText(Utf8ToUtf16(utf8)); }

bool InputField::TypeText(std::u16string_view units) {
  if (!AcceptsTyping()) return false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // A well-formed pair is typed as one character: both units or neither.
    const bool pair = IsHigh(units[i]) && i + 1 < units.size() && IsLow(units[i + 1]);
    std::u16string piece;
    for (std::size_t k = 0; k < (pair ? 2u : 1u); ++k) {
      char16_t unit = SingleLineUnit(units[i + k]);
      if (unit == 0) continue;
      // Repeated for each unit, since the validation callback may have changed the text or the
      // selection.
      ClampPositions();
      if (onValidateInput_) {
        unit =
            onValidateInput_(text_, std::min(selectionAnchor_, selectionFocus_) + static_cast<int>(piece.size()), unit);
      }
      if (unit != 0) piece.push_back(unit);
    }
    if (pair) ++i;
    // Typing is checked again because the callback, or a listener told of an earlier character,
    // may have ended editing.
    if (piece.empty() || !AcceptsTyping()) continue;
    if (Insert(piece)) Changed();
  }
  // True means that the field was taking input, even if every character was refused.
  return true;
}

bool InputField::Backspace() {
  if (!AcceptsTyping()) return false;
  ClampPositions();
  if (selectionAnchor_ != selectionFocus_) {
    DeleteSelection();
  } else if (selectionFocus_ > 0) {
    int from = selectionFocus_ - 1;
    // With the caret at 3 after a letter and a surrogate pair, `from` goes from 2 to 1 and both
    // units of the pair are erased.
    if (from > 0 && IsLow(text_[from]) && IsHigh(text_[from - 1])) --from;
    text_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(selectionFocus_ - from));
    selectionAnchor_ = selectionFocus_ = from;
  } else {
    // The event needs an empty text; at the start of a non-empty one the key does nothing. Either
    // way no change is reported.
    if (text_.empty()) onBackspaceWhenEmpty_.Invoke(std::string());
    return true;
  }
  Changed();
  return true;
}

char16_t InputField::SingleLineUnit(char16_t unit) const noexcept {
  if (unit == u'\0') return 0;
  // A replacement of 0 drops these units, as the callers skip a zero: "a", tab, "b" becomes "ab".
  if (unit == u'\r' || unit == u'\n' || unit == u'\t') return lineBreakReplacement_;
  return unit;
}

bool InputField::Delete() {
  if (!AcceptsTyping()) return false;
  ClampPositions();
  if (selectionAnchor_ != selectionFocus_) {
    DeleteSelection();
  } else if (selectionFocus_ < static_cast<int>(text_.size())) {
    std::size_t count = 1;
    const auto at = static_cast<std::size_t>(selectionFocus_);
    // A whole pair after the caret goes at once. The caret itself does not move.
    if (IsHigh(text_[at]) && at + 1 < text_.size() && IsLow(text_[at + 1])) count = 2;
    text_.erase(at, count);
  } else {
    return true;
  }
  Changed();
  return true;
}

bool InputField::SubmitKey() {
  if (!AcceptsTyping()) return false;
  // Submit listeners run while the field is still being edited; the end-edit event follows from
  // the deactivation.
  onSubmit_.Invoke(text());
  DeactivateInputField();
  return true;
}

bool InputField::CancelKey() {
  if (!AcceptsTyping()) return false;
  // Must be set before deactivating, which reads the flag to restore the original text and then
  // clears it.
  wasCanceled_ = true;
  DeactivateInputField();
  return true;
}

}  // namespace plat
