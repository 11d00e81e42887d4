/*
 * Offers two ways to keep the recovery phrase and reports the choice as the close result; the
 * saving is not done here. Initialisation loads and binds the view model, and the redraw sets the
 * explanation's line spacing for the selected locale.
 */
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

UISaveRecoveryPhraseDialog::UISaveRecoveryPhraseDialog(const UISaveRecoveryPhraseDialog& other)
    : UIGameDialog(other), googleDriveText(kiv::ComponentLink<plat::RichText>::CopyFor(other.googleDriveText, other)) {}

void UISaveRecoveryPhraseDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISaveRecoveryPhraseDialog>(
      "UISaveRecoveryPhraseDialog",
      {{"OnClickGoogleDrive", &UISaveRecoveryPhraseDialog::OnClickGoogleDrive},
       {"OnClickRecoveryPhrase", &UISaveRecoveryPhraseDialog::OnClickRecoveryPhrase}},
      [](UISaveRecoveryPhraseDialog& d, const nlohmann::json& j) {
        // A missing or non-string entry leaves the link as it was, where get would throw on a
        // wrong type.
        if (const auto it = j.find("googleDriveText"); it != j.end() && it->is_string())
          d.googleDriveText.SetPath(it->get<std::string>());
      });
}

void UISaveRecoveryPhraseDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISaveRecoveryPhraseDialogViewModel>();
}

plat::Task<> UISaveRecoveryPhraseDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto vm = DialogViewModel();
  if (!vm) co_return;
  // The load is awaited before binding, so the immediate redraw meets a loaded view model.
  co_await vm->LoadAsync(cancelToken);
  co_await SetViewModelAsync(vm, cancelToken, true);
}

plat::Task<> UISaveRecoveryPhraseDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto label = googleDriveText.Get(*this);
  if (!label) co_return;
  // Read once, because the label later holds the adjusted value. With a design spacing of 10, each
  // "zh-CN" redraw sets 60; reading again would give 60, then 110.
  if (!designLineSpacing_) designLineSpacing_ = label->lineSpacing();
  const std::string locale = kiv::KivLocalize::GetSelectLocaleCode();
  const bool wide = locale == "zh-CN" || locale == "zh-Hant";
  // Written for other locales too, so that a change away from "zh-CN" brings 60 back to 10.
  label->set_lineSpacing(*designLineSpacing_ + (wide ? ZnCnLineSpacingOffset : 0.0f));
}

void UISaveRecoveryPhraseDialog::OnClickGoogleDrive() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UISaveRecoveryPhraseDialogResult::GoogleDrive, nullptr, token);
  });
}

void UISaveRecoveryPhraseDialog::OnClickRecoveryPhrase() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UISaveRecoveryPhraseDialogResult::RecoveryPhrase, nullptr, token);
  });
}

}  // namespace nerolu
