#pragma once
// The recovery-phrase display and its word cells. These hold the wallet's secret: they have
// no text form and are never logged; Clear overwrites every word in place and empties them,
// which the pages that show a phrase call when they end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

/// Overwrites the characters of `text` in place, then empties it.
void WipeSecretText(std::string& text) noexcept;

class UIDisplaySecretPhraseItemViewModel : public kiv::ViewModelBase {
 public:
  UIDisplaySecretPhraseItemViewModel() : kiv::ViewModelBase(true) {}
  ~UIDisplaySecretPhraseItemViewModel() override { Clear(); }
  UIDisplaySecretPhraseItemViewModel(const UIDisplaySecretPhraseItemViewModel&) = delete;
  UIDisplaySecretPhraseItemViewModel& operator=(const UIDisplaySecretPhraseItemViewModel&) = delete;

  /// The word's position, from 1.
  std::int32_t PhraseNumber = 0;
  std::string PhraseName;

  /// Overwrites and empties the word.
  void Clear() noexcept { WipeSecretText(PhraseName); }
};

class UIDisplaySecretPhraseViewModel : public kiv::ViewModelBase {
 public:
  UIDisplaySecretPhraseViewModel() : kiv::ViewModelBase(true) {}
  ~UIDisplaySecretPhraseViewModel() override { Clear(); }
  UIDisplaySecretPhraseViewModel(const UIDisplaySecretPhraseViewModel&) = delete;
  UIDisplaySecretPhraseViewModel& operator=(const UIDisplaySecretPhraseViewModel&) = delete;

  /// The phrase's words in order; unset until filled.
  std::optional<std::vector<std::string>> PhraseList;

  /// Overwrites every word and unsets the list.
  void Clear() noexcept;
};

}  // namespace nerolu
