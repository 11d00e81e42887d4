#pragma once
// InputField: a single-line text entry. It keeps its text as UTF-16 code units (what a
// phone's keyboard hands over, half surrogate pairs included); caret and selection
// positions count those units. Its label (a Text) shows the text, masked for
// passwords; its placeholder shows while the text is empty.
//
// Editing: ActivateInputField (also run when the field is selected, and on a click)
// starts editing at the field's next LateUpdate: the field becomes focused (isFocused)
// and, on a device with an on-screen keyboard, opens one holding its text. While
// focused, the field takes the keyboard's text every LateUpdate (each unit through the
// validator, then the character limit) and stops editing when the keyboard closes:
// done submits, cancel restores the text the edit began with. Without an on-screen
// keyboard, tests type with TypeText, Backspace, Delete, SubmitKey and CancelKey.
// Deselecting the field, or DeactivateInputField, ends editing and reports onEndEdit.
//
// The character limit never splits a surrogate pair: a pair that does not fit whole
// is left out, and deletions take whole pairs. The events carry the text as UTF-8, in
// which a broken pair reads as U+FFFD; listeners that need the exact units read text16().

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/base/ObjectLink.h"
#include "platform/ui/control/Selectable.h"
#include "platform/ui/device/TouchScreenKeyboard.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/UIEvent.h"
#include "platform/ui/text/Text.h"

namespace plat {

class Graphic;

class InputField : public Cloneable<InputField, Selectable>,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  /// What the field holds: plain text, or a password shown as one '*' per character.
  enum class ContentType : int { Standard = 0, Password = 7 };
  /// Events with the field's text (UTF-8).
  using TextEvent = UIEvent<std::string>;
  /// The per-character filter: (text so far, index of the new unit, the unit) -> the
  /// unit to insert, or 0 to drop it.
  using OnValidateInput = std::function<char16_t(std::u16string_view text, int charIndex, char16_t addedChar)>;

  InputField() = default;
  /// A clone has the text, settings, label, placeholder and persistent listeners; no
  /// validator, not focused.
  InputField(const InputField& other);

  // --- text ----------------------------------------------------------------------------
  /// The text as UTF-8 (a unit of a broken surrogate pair reads as U+FFFD).
  [[nodiscard]] std::string text() const;
  /// The text exactly, as UTF-16 code units.
  [[nodiscard]] const std::u16string& text16() const noexcept { return text_; }
  /// Sets the text (cut to the character limit); onValueChanged when it changed.
  void set_text(std::string_view utf8);
  void set_text(std::u16string text);
  /// Sets the text without raising onValueChanged.
  void SetTextWithoutNotify(std::string_view utf8);
  void SetTextWithoutNotify(std::u16string text);

  /// Most UTF-16 units the text may hold; 0 for no limit.
  [[nodiscard]] int characterLimit() const noexcept { return characterLimit_; }
  void set_characterLimit(int limit);
  [[nodiscard]] ContentType contentType() const noexcept { return contentType_; }
  void set_contentType(ContentType type);
  /// A read-only field takes no typing (its text can still be set by code).
  [[nodiscard]] bool readOnly() const noexcept { return readOnly_; }
  void set_readOnly(bool value) noexcept { readOnly_ = value; }
  /// What a line break or tab typed or pasted into this single-line field becomes: dropped
  /// (0, the default) or this unit, which then goes through the validator as typed.
  [[nodiscard]] char16_t lineBreakReplacement() const noexcept { return lineBreakReplacement_; }
  void set_lineBreakReplacement(char16_t unit) noexcept { lineBreakReplacement_ = unit; }
  /// Whether starting to edit selects the whole text (true by default).
  [[nodiscard]] bool onFocusSelectAll() const noexcept { return onFocusSelectAll_; }
  void set_onFocusSelectAll(bool value) noexcept { onFocusSelectAll_ = value; }

  // --- label -------------------------------------------------------------------------------
  /// The label that shows the text; null when unset or destroyed.
  [[nodiscard]] std::shared_ptr<Text> textComponent() const { return textComponent_.Get(*this); }
  void set_textComponent(const std::shared_ptr<Text>& label);
  /// The graphic shown while the text is empty; null when unset or destroyed.
  [[nodiscard]] std::shared_ptr<Graphic> placeholder() const { return placeholder_.Get(*this); }
  void set_placeholder(const std::shared_ptr<Graphic>& graphic);

  // --- events ----------------------------------------------------------------------------
  /// Every change of the text, by typing, the keyboard or code (not SetTextWithoutNotify).
  [[nodiscard]] TextEvent& onValueChanged() noexcept { return onValueChanged_; }
  /// Editing ended (deselection, submit, cancel, the keyboard closing).
  [[nodiscard]] TextEvent& onEndEdit() noexcept { return onEndEdit_; }
  /// Enter, or the on-screen keyboard's done key.
  [[nodiscard]] TextEvent& onSubmit() noexcept { return onSubmit_; }
  /// Backspace on an empty field (which changes nothing, so no value change reports it).
  [[nodiscard]] TextEvent& onBackspaceWhenEmpty() noexcept { return onBackspaceWhenEmpty_; }
  /// The field was selected / deselected in the event system.
  [[nodiscard]] TextEvent& onSelect() noexcept { return onSelect_; }
  [[nodiscard]] TextEvent& onDeselect() noexcept { return onDeselect_; }
  /// The character filter; empty for none.
  [[nodiscard]] const OnValidateInput& onValidateInput() const noexcept { return onValidateInput_; }
  void set_onValidateInput(OnValidateInput filter) { onValidateInput_ = std::move(filter); }

  // --- editing -----------------------------------------------------------------------------
  /// True while the field is being edited (it accepts input).
  [[nodiscard]] bool isFocused() const noexcept { return allowInput_; }
  /// Starts editing at the next LateUpdate (when the field is active and interactable);
  /// on a focused field whose keyboard was hidden, shows the keyboard again.
  void ActivateInputField();
  /// Ends editing now: closes the keyboard, restores the text after a cancel, raises
  /// onEndEdit. Nothing when the field is not focused.
  void DeactivateInputField();
  /// Makes the field the event system's selected object (which starts editing).
  void Select();
  /// The on-screen keyboard of the current edit; null when there is none.
  [[nodiscard]] std::shared_ptr<TouchScreenKeyboard> touchScreenKeyboard() const { return keyboard_; }

  // --- caret and selection (UTF-16 units, kept within the text) ----------------------------
  /// The caret: the moving end of the selection. Setting it collapses the selection.
  [[nodiscard]] int caretPosition() const noexcept { return selectionFocus_; }
  void set_caretPosition(int position);
  /// The fixed end of the selection.
  [[nodiscard]] int selectionAnchorPosition() const noexcept { return selectionAnchor_; }
  void set_selectionAnchorPosition(int position);
  [[nodiscard]] int selectionFocusPosition() const noexcept { return selectionFocus_; }
  void set_selectionFocusPosition(int position);
  /// Caret to the end (start); with `shift` the selection extends there instead.
  void MoveTextEnd(bool shift);
  void MoveTextStart(bool shift);
  void SelectAll();

  // --- typing (a hardware keyboard; only while focused without an on-screen keyboard) ----
  /// Types each unit through the validator at the caret, replacing the selection;
  /// line breaks and tabs are dropped (single line). False when the field takes no typing.
  bool TypeText(std::u16string_view units);
  bool TypeText(std::string_view utf8);
  /// Deletes the selection, or the character before (after) the caret.
  bool Backspace();
  bool Delete();
  /// Enter: onSubmit, then editing ends.
  bool SubmitKey();
  /// Escape: editing ends and the text returns to what it was when editing began.
  bool CancelKey();

  // --- handlers ----------------------------------------------------------------------------
  void OnPointerClick(const PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void SetText(std::u16string value, bool notify);
  void ActivateNow();
  void TakeKeyboardText();
  [[nodiscard]] bool AcceptsTyping() const;
  // The unit a typed one stands for in a single line: 0 to drop it.
  [[nodiscard]] char16_t SingleLineUnit(char16_t unit) const noexcept;
  // Inserts one unit at the caret (after deleting the selection); false when it does not fit.
  bool Insert(std::u16string_view units);
  void DeleteSelection();
  void ClampPositions();
  void Changed();
  void UpdateLabel();
  [[nodiscard]] int Clamp(int position) const noexcept;
  [[nodiscard]] std::u16string Limited(std::u16string value) const;

  std::u16string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool readOnly_ = false;
  bool onFocusSelectAll_ = true;
  char16_t lineBreakReplacement_ = 0;
  detail::ObjectLink<Text> textComponent_;
  detail::ObjectLink<Graphic> placeholder_;
  TextEvent onValueChanged_;
  TextEvent onEndEdit_;
  TextEvent onSubmit_;
  TextEvent onSelect_;
  TextEvent onDeselect_;
  TextEvent onBackspaceWhenEmpty_;
  OnValidateInput onValidateInput_;

  bool allowInput_ = false;
  bool shouldActivateNextUpdate_ = false;
  bool wasCanceled_ = false;
  std::u16string originalText_;
  std::shared_ptr<TouchScreenKeyboard> keyboard_;
  int selectionAnchor_ = 0;
  int selectionFocus_ = 0;
};

}  // namespace plat
