#pragma once
// UISecretPhraseInputField: the typed or pasted recovery phrase, one word field per word
// (UISecretPhraseOneInputField, in phrase order). Three letters or more that begin exactly
// one word of the English recovery word list complete to that word (lower case) and move
// the focus on; a word ended by a space moves the focus on; a paste of several words is
// spread over the fields from the pasted one on (words past the last field dropped, the
// earlier fields kept) with the focus and caret at the end of the last one written; a
// delete on an empty field goes back to the previous one and selects it; a word that is
// not in the list is tinted when its field loses the selection. The owner learns through
// OnInputCompletionChanged whether every field holds a listed word and reads the phrase
// with GetSecretPhrase (the words as typed, single spaces).
//
// Value reports wait one frame, so that of several in a frame (a paste arrives unit by
// unit) only the last acts; the part's own writes are not reported back to it.
//
// Template fields: "secretPhraseOneInputFieldList" (the word fields), "inputFieldValidator".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/ui/parts/wallet/UISecretPhraseOneInputField.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace nerolu {

class UISecretPhraseInputField : public plat::Cloneable<UISecretPhraseInputField> {
 public:
  /// Fewest letters that complete a word.
  static constexpr std::size_t CompletionPrefixLength = 3;

  UISecretPhraseInputField() = default;
  UISecretPhraseInputField(const UISecretPhraseInputField& other);
  ~UISecretPhraseInputField() override;
  /// Names the part and its word field for templates (once).
  static void RegisterComponent();

  std::vector<kiv::ComponentLink<UISecretPhraseOneInputField>> secretPhraseOneInputFieldList;
  kiv::ComponentLink<InputFieldValidator> inputFieldValidator;

  /// Set by the owner: whether every field holds a listed word.
  std::function<void(bool isComplete)> OnInputCompletionChanged;

  [[nodiscard]] std::shared_ptr<InputFieldValidator> Validator() const { return inputFieldValidator.Get(*this); }
  /// Loads the word list and wires (and empties) every word field; the owner calls it
  /// each time its view is shown.
  void Initialize();
  /// The trimmed words of the fields, empty ones left out, joined by single spaces.
  [[nodiscard]] std::string GetSecretPhrase() const;
  void ConfirmationTestOfSecretPhrase();

  /// The word of the list that `prefix` (lower-cased, three letters or more) begins and no
  /// other word begins; none otherwise.
  [[nodiscard]] static std::optional<std::string_view> UniqueCompletion(std::string_view prefix);
  /// Whether `word`, lower-cased, is in the list.
  [[nodiscard]] static bool IsListedWord(std::string_view word);

 protected:
  void OnDestroy() override;

 private:
  [[nodiscard]] std::shared_ptr<UISecretPhraseOneInputField> FieldAt(int index) const;
  void OnValueChanged(int index, const std::string& value);
  void RestartDebounce(int index, std::string value);
  plat::Task<> DebounceAsync(int index, std::string value, plat::CancellationToken token);
  void CheckWordCompletion(int index, const std::string& value);
  void ProcessInput(int index, const std::string& value);
  void DistributePastedWords(int startIndex);
  void FocusNextField(int current);
  void OnDeleteEmpty(int current);
  void ValidateWord(int index, const std::string& value);
  void CheckInputCompletion();
  void CancelDebounce();
  plat::Task<> FocusAsync(int target, bool selectAll, bool caretToEnd, plat::CancellationToken token);
  void StartFocus(int target, bool selectAll, bool caretToEnd);

  bool isLoaded_ = false;
  bool isProcessing_ = false;
  std::optional<plat::CancellationTokenSource> debounceCts_;
  std::vector<std::string> pastedWords_;
  std::string secretPhrase_;
};

}  // namespace nerolu
