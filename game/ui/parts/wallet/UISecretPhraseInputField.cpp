/*
 * Turns the reports of a row of word fields into one recovery phrase: it completes words, spreads
 * pastes, moves the focus and tells the owner whether the phrase is complete. Growing text goes
 * from a field's OnValueChangedAction through OnValueChanged and a one-frame wait in DebounceAsync
 * to ProcessInput when it holds a separator, else to CheckWordCompletion. Both write back with
 * isProcessing_ set, so that the reports of those writes are dropped. Initialize has to run first:
 * it wires the fields and sets isLoaded_, without which no word is completed and the owner hears
 * nothing.
 */
#include "game/ui/parts/wallet/UISecretPhraseInputField.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/chain/accounts/Mnemonic.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {

constexpr std::string_view kPhraseIdeographicSpace = "\xE3\x80\x80";  // U+3000 in UTF-8

std::string PhraseFieldLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

/// Every tab and ideographic space as a space.
std::string PhraseFieldPlainSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The ideographic space is three bytes in UTF-8, so it is matched and skipped as a unit; the
    // result can be shorter than the input, not longer.
    if (text.substr(i).starts_with(kPhraseIdeographicSpace)) {
      out.push_back(' ');
      i += kPhraseIdeographicSpace.size();
    } else {
      const char c = text[i++];
      out.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
    }
  }
  return out;
}

// Tabs and line breaks at the ends go too, since they are made spaces first; text of blanks alone
// gives an empty string.
std::string PhraseFieldTrim(std::string_view text) {
  const std::string plain = PhraseFieldPlainSpaces(text);
  const auto first = plain.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

// Picks the path in DebounceAsync. Line breaks are not looked for: the word field's ValidateInput
// returns a plain space for them.
bool PhraseFieldHasSeparator(std::string_view value) {
  return value.find(' ') != std::string_view::npos || value.find('\t') != std::string_view::npos ||
         value.find(kPhraseIdeographicSpace) != std::string_view::npos;
}

bool PhraseFieldEndsWithSeparator(std::string_view value) {
  return value.ends_with(' ') || value.ends_with('\t') || value.ends_with(kPhraseIdeographicSpace);
}

}  // namespace

// Only the links are carried over. The owner's callback, the loaded flag, a pending wait and any
// words held stay with the original, so a clone needs its own Initialize.
UISecretPhraseInputField::UISecretPhraseInputField(const UISecretPhraseInputField& other)
    : Cloneable(other),
      inputFieldValidator(kiv::ComponentLink<InputFieldValidator>::CopyFor(other.inputFieldValidator, other)) {
  for (const auto& link : other.secretPhraseOneInputFieldList)
    secretPhraseOneInputFieldList.push_back(kiv::ComponentLink<UISecretPhraseOneInputField>::CopyFor(link, other));
}

UISecretPhraseInputField::~UISecretPhraseInputField() {
  for (auto& word : pastedWords_) WipeSecretText(word);
  WipeSecretText(secretPhrase_);
}

void UISecretPhraseInputField::RegisterComponent() {
  UISecretPhraseOneInputField::RegisterComponent();
  if (plat::ComponentRegistry::Contains("UISecretPhraseInputField")) return;
  plat::ComponentRegistry::Register<UISecretPhraseInputField>(
      "UISecretPhraseInputField", [](UISecretPhraseInputField& c, const nlohmann::json& j) {
        if (const auto it = j.find("secretPhraseOneInputFieldList"); it != j.end() && it->is_array()) {
          c.secretPhraseOneInputFieldList.clear();
          for (const auto& path : *it) c.secretPhraseOneInputFieldList.emplace_back().SetPath(path.get<std::string>());
        }
        if (const auto it = j.find("inputFieldValidator"); it != j.end() && it->is_string())
          c.inputFieldValidator.SetPath(it->get<std::string>());
      });
}

// With "aba" the search lands on "abandon" and the next word, "ability", does not share the
// prefix, so "abandon" is the answer. With "abo" both "about" and "above" match, so there is none.
// A full word that also begins others, such as "act" (action, actor), is not completed either and
// needs a space to move on.
std::optional<std::string_view> UISecretPhraseInputField::UniqueCompletion(std::string_view prefix) {
  if (prefix.size() < CompletionPrefixLength) return std::nullopt;
  const std::string lower = PhraseFieldLower(prefix);
  // The list is in order: the words that begin with the prefix lie together from its place.
  const auto& words = kiv::chain::EnglishWordList();
  const auto first = std::lower_bound(words.begin(), words.end(), std::string_view(lower));
  if (first == words.end() || !first->starts_with(lower)) return std::nullopt;
  if (const auto next = first + 1; next != words.end() && next->starts_with(lower)) return std::nullopt;
  return *first;
}

bool UISecretPhraseInputField::IsListedWord(std::string_view word) {
  const auto& words = kiv::chain::EnglishWordList();
  // The lower-cased temporary lives until the end of this full expression, so the view into it
  // holds for the whole search.
  return std::binary_search(words.begin(), words.end(), std::string_view(PhraseFieldLower(word)));
}

// Null for an index outside the list and also when the link finds no field, so callers test the
// result.
std::shared_ptr<UISecretPhraseOneInputField> UISecretPhraseInputField::FieldAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= secretPhraseOneInputFieldList.size()) return nullptr;
  return secretPhraseOneInputFieldList[static_cast<std::size_t>(index)].Get(*this);
}

void UISecretPhraseInputField::OnDestroy() { CancelDebounce(); }

void UISecretPhraseInputField::CancelDebounce() {
  if (!debounceCts_) return;
  debounceCts_->Cancel();
  debounceCts_->Dispose();
  debounceCts_.reset();
}

void UISecretPhraseInputField::Initialize() {
  // Read again at each Initialize; while it is false, CheckWordCompletion and CheckInputCompletion
  // return at once and ValidateWord tints nothing.
  isLoaded_ = !kiv::chain::EnglishWordList().empty();
  // A wait left from an earlier showing would otherwise write its old word into the fields emptied
  // below.
  CancelDebounce();
  const std::weak_ptr<UISecretPhraseInputField> weak = WeakSelfOf(*this);
  for (std::size_t i = 0; i < secretPhraseOneInputFieldList.size(); ++i) {
    const int index = static_cast<int>(i);
    const auto field = FieldAt(index);
    if (!field) continue;
    const auto input = field->InputField();
    if (!input) continue;
    field->Initialize(index);
    // The callbacks hold the part weakly: the part reaches its fields through links, and a
    // callback that outlives the part does nothing.
    field->OnValueChangedAction = [weak](int at, const std::string& value) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnValueChanged(at, value);
    };
    // Cleared before adding, so that a repeated Initialize does not make one submit move the focus
    // several times.
    input->onSubmit().RemoveAllListeners();
    input->onSubmit().AddListener([weak, index](const std::string&) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->FocusNextField(index);
    });
    field->OnDeleteEmptyAction = [weak, index] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnDeleteEmpty(index);
    };
    field->OnDeselectAction = [weak, index](const std::string& text) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->ValidateWord(index, text);
    };
  }
}

void UISecretPhraseInputField::OnValueChanged(int index, const std::string& value) {
  // SetText makes a field report its new value; without this test a completed word would start
  // another wait and be handled again.
  if (isProcessing_) return;
  if (value.empty()) {
    CheckInputCompletion();
    return;
  }
  // The error tint goes at the first keystroke.
  if (const auto field = FieldAt(index))
    if (const auto check = field->Validator()) check->Reset();
  RestartDebounce(index, value);
}

void UISecretPhraseInputField::RestartDebounce(int index, std::string value) {
  CancelDebounce();
  // Linked to the destruction token, so the wait ends either through CancelDebounce or with the
  // part.
  debounceCts_.emplace(plat::CancellationTokenSource::CreateLinkedTokenSource({GetCancellationTokenOnDestroy()}));
  // forget: a newer report or the part's end cancels it, and a cancelled wait does nothing
  DebounceAsync(index, std::move(value), debounceCts_->Token()).Forget();
}

plat::Task<> UISecretPhraseInputField::DebounceAsync(int index, std::string value, plat::CancellationToken token) {
  // Keeps the object in memory across the wait; it may still have been destroyed as a component by
  // then, hence the IsAlive test after it.
  const auto keepAlive = SharedSelf();
  // Wipes the coroutine's own copy of the text on each way out, a cancelled wait included.
  struct PhraseFieldValueWipe {
    std::string& value;
    ~PhraseFieldValueWipe() { WipeSecretText(value); }
  } wipe{value};
  co_await plat::NextFrame(token);
  if (!IsAlive()) co_return;
  if (PhraseFieldHasSeparator(value)) {
    ProcessInput(index, value);
  } else {
    CheckWordCompletion(index, value);
  }
}

void UISecretPhraseInputField::CheckWordCompletion(int index, const std::string& value) {
  if (!isLoaded_ || value.size() < CompletionPrefixLength) return;
  const auto word = UniqueCompletion(value);
  if (!word) return;
  const auto field = FieldAt(index);
  if (!field) return;
  // Covers only the write. FocusAsync waits a frame before it activates the next field, so the
  // focus change happens with the flag down again.
  isProcessing_ = true;
  field->SetText(std::string(*word));
  FocusNextField(index);
  isProcessing_ = false;
  // Needed here because the report of the write above was dropped and so brought no check of its
  // own.
  CheckInputCompletion();
}

// Splits the text at blanks. "army van" entered in field 3 gives two words for fields 3 and 4;
// "army " gives one, written back without its space before the focus moves on. One word with only
// a leading blank is left as it stands, and blanks alone just move the focus.
void UISecretPhraseInputField::ProcessInput(int index, const std::string& value) {
  isProcessing_ = true;
  for (auto& word : pastedWords_) WipeSecretText(word);
  pastedWords_.clear();
  const std::string plain = PhraseFieldPlainSpaces(value);
  for (std::size_t from = 0; from < plain.size();) {
    const std::size_t start = plain.find_first_not_of(' ', from);
    if (start == std::string::npos) break;
    // At the last word find gives npos, which min turns into the end of the text.
    const std::size_t end = std::min(plain.find(' ', start), plain.size());
    pastedWords_.push_back(plain.substr(start, end - start));
    from = end;
  }
  if (pastedWords_.size() > 1) {
    DistributePastedWords(index);
  } else if (PhraseFieldEndsWithSeparator(value)) {
    if (pastedWords_.size() == 1)
      if (const auto field = FieldAt(index)) field->SetText(pastedWords_.front());
    FocusNextField(index);
  }
  isProcessing_ = false;
}

void UISecretPhraseInputField::DistributePastedWords(int startIndex) {
  if (pastedWords_.empty()) return;
  int last = -1;
  for (std::size_t i = 0; i < pastedWords_.size(); ++i) {
    // Word i belongs to field startIndex + i. With twelve fields, a paste into index 10 fills 10
    // and 11 and drops the rest. A field that can't be found is passed over together with its
    // word, so the later words keep their places.
    const std::size_t target = static_cast<std::size_t>(startIndex) + i;
    if (target >= secretPhraseOneInputFieldList.size()) break;
    const auto field = FieldAt(static_cast<int>(target));
    if (!field || !field->InputField()) continue;
    field->SetText(pastedWords_[i]);
    last = static_cast<int>(target);
  }
  // Stays at -1 when nothing was written; the focus is then left where it is.
  if (last >= 0) StartFocus(last, false, true);
  CheckInputCompletion();
}

void UISecretPhraseInputField::FocusNextField(int current) {
  // Adding on the left avoids the wrap that size() - 1 would have on an empty list. On the last
  // field nothing happens.
  if (static_cast<std::size_t>(current) + 1 < secretPhraseOneInputFieldList.size()) StartFocus(current + 1, false, false);
}

void UISecretPhraseInputField::OnDeleteEmpty(int current) {
  if (current - 1 >= 0) StartFocus(current - 1, true, false);
}

void UISecretPhraseInputField::StartFocus(int target, bool selectAll, bool caretToEnd) {
  // forget: ends with the part (its destruction token)
  FocusAsync(target, selectAll, caretToEnd, GetCancellationTokenOnDestroy()).Forget();
}

plat::Task<> UISecretPhraseInputField::FocusAsync(int target, bool selectAll, bool caretToEnd,
                                                  plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  co_await plat::NextFrame(token);
  // Looked up after the wait, as the part or the field may have gone during that frame.
  const auto field = IsAlive() ? FieldAt(target) : nullptr;
  const auto input = field ? field->InputField() : nullptr;
  if (!input) co_return;
  input->ActivateInputField();
  if (!selectAll && !caretToEnd) co_return;
  // The field starts editing at this frame's late update; the caret is placed after it.
  co_await plat::NextFrame(token);
  if (!input->IsAlive()) co_return;
  if (selectAll) input->SelectAll();
  if (caretToEnd) input->MoveTextEnd(false);
}

// Runs when a field loses the selection. An empty field is not tinted, it only keeps the phrase
// incomplete.
void UISecretPhraseInputField::ValidateWord(int index, const std::string& value) {
  if (value.empty()) {
    CheckInputCompletion();
    return;
  }
  const auto field = FieldAt(index);
  const auto check = field ? field->Validator() : nullptr;
  if (!check) return;
  if (isLoaded_ && !IsListedWord(value)) {
    check->Error(true);
  } else {
    check->Reset();
  }
  CheckInputCompletion();
}

// Stops at the first field that is missing, empty or unlisted. Only membership in the list is
// tested, not whether the words together form a valid phrase. The owner is called at each check,
// also when the answer has not changed.
void UISecretPhraseInputField::CheckInputCompletion() {
  if (!isLoaded_) return;
  bool complete = true;
  for (std::size_t i = 0; i < secretPhraseOneInputFieldList.size() && complete; ++i) {
    const auto field = FieldAt(static_cast<int>(i));
    const auto input = field ? field->InputField() : nullptr;
    if (!input) {
      complete = false;
      break;
    }
    std::string word = PhraseFieldTrim(input->text());
    complete = !word.empty() && IsListedWord(word);
    WipeSecretText(word);
  }
  if (OnInputCompletionChanged) OnInputCompletionChanged(complete);
}

// Leaving out empty fields closes the gaps, so the result does not show which field a word came
// from. The caller receives a plain copy and is responsible for wiping it.
std::string UISecretPhraseInputField::GetSecretPhrase() const {
  std::string phrase;
  for (std::size_t i = 0; i < secretPhraseOneInputFieldList.size(); ++i) {
    const auto field = FieldAt(static_cast<int>(i));
    const auto input = field ? field->InputField() : nullptr;
    if (!input) continue;
    std::string word = PhraseFieldTrim(input->text());
    if (!word.empty()) {
      if (!phrase.empty()) phrase.push_back(' ');
      phrase += word;
    }
    WipeSecretText(word);
  }
  return phrase;
}

// Stores a snapshot of the phrase and compares nothing. The old text is wiped first because the
// assignment may release its buffer without clearing it.
void UISecretPhraseInputField::ConfirmationTestOfSecretPhrase() {
  WipeSecretText(secretPhrase_);
  secretPhrase_ = GetSecretPhrase();
}

}  // namespace nerolu
