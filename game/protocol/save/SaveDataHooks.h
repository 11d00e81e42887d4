#pragma once
// SaveDataHooks: what the save data asks of the layers above it, installed by them when
// they start (the application layer: localisation settings, local user data, request
// headers, reboot; the wallet layer: the recovery phrase and its transactions). Tests
// install recorders. A hook that is not installed is skipped where the caller says so.

#include <optional>
#include <string>
#include <vector>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

/// One entry of the game's localisation settings.
struct LocalizeSettingsEntry {
  std::string localizeKey;
  std::string localeCode;  // "en-US", "ja", "zh-CN", "zh-Hant", ...
};

struct SaveDataHooks {
  using AsyncStep = kiv::HookSlot<plat::Task<>(plat::CancellationToken)>;

  /// The entries of the game's localisation settings, in order (none: no entries).
  static inline kiv::HookSlot<std::vector<LocalizeSettingsEntry>()> ProjectLocalizeSettings{
      "SaveDataHooks.ProjectLocalizeSettings"};

  /// The recovery phrase in secure storage, none when no wallet is stored.
  static inline kiv::HookSlot<std::optional<std::string>()> LoadSecretRecoveryPhrase{
      "SaveDataHooks.LoadSecretRecoveryPhrase"};
  /// Stores the phrase in secure storage; whether it was saved.
  static inline kiv::HookSlot<bool(const std::string&)> SaveSecretRecoveryPhrase{
      "SaveDataHooks.SaveSecretRecoveryPhrase"};
  /// The wallet address of a phrase; none when it has none (an empty phrase).
  static inline kiv::HookSlot<std::optional<std::string>(const std::string&)> ConvertSecretRecoveryPhraseToWalletAddress{
      "SaveDataHooks.ConvertSecretRecoveryPhraseToWalletAddress"};

  // The steps of deleting every save file that belong to other layers, in the order run.
  static inline AsyncStep DeleteWalletTransactionDataAsync{"SaveDataHooks.DeleteWalletTransactionDataAsync"};
  static inline AsyncStep ClearUserDataAsync{"SaveDataHooks.ClearUserDataAsync"};
  static inline AsyncStep ClearTowStepVerificationOtpUriAsync{"SaveDataHooks.ClearTowStepVerificationOtpUriAsync"};
  static inline AsyncStep ClearTowStepVerificationSecretKeyAsync{"SaveDataHooks.ClearTowStepVerificationSecretKeyAsync"};
  static inline kiv::HookSlot<void()> DeleteLocalWalletData{"SaveDataHooks.DeleteLocalWalletData"};
  static inline kiv::HookSlot<void()> ClearNetHeader{"SaveDataHooks.ClearNetHeader"};
  static inline kiv::HookSlot<void()> RebootGame{"SaveDataHooks.RebootGame"};

  /// Removes every hook.
  static void ResetAll() noexcept {
    ProjectLocalizeSettings = nullptr;
    LoadSecretRecoveryPhrase = nullptr;
    SaveSecretRecoveryPhrase = nullptr;
    ConvertSecretRecoveryPhraseToWalletAddress = nullptr;
    DeleteWalletTransactionDataAsync = nullptr;
    ClearUserDataAsync = nullptr;
    ClearTowStepVerificationOtpUriAsync = nullptr;
    ClearTowStepVerificationSecretKeyAsync = nullptr;
    DeleteLocalWalletData = nullptr;
    ClearNetHeader = nullptr;
    RebootGame = nullptr;
  }
};

}  // namespace nerolu
