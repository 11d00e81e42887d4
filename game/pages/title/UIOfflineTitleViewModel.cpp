/*
 * Stands in for the server on the title page by filling the same fields the online steps would
 * fill. LoadAsync first ends the version step and then gives the login dialog's model its
 * callbacks. Some callbacks answer directly, while the guest, player and avatar ones come back to
 * this object's overrides. No method here waits for a network answer.
 */
#include "game/pages/title/UIOfflineTitleViewModel.h"

#include <memory>

#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"

namespace nerolu {
namespace {

// Each call makes a separate icon with its own image model, so the entries of the avatar list do
// not share state.
std::shared_ptr<UIProfileIconButtonViewModel> OfflineTitleIcon() {
  auto icon = std::make_shared<UIProfileIconButtonViewModel>();
  icon->AvatarId = 0;
  icon->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(UIOfflineTitleViewModel::OfflineAvatarImagePath);
  return icon;
}

/// A login step that answers at once: clears the dialog's messages.
plat::Task<> OfflineTitleClearMessages(std::weak_ptr<UILoginDialogViewModel> login) {
  // The dialog's model may be gone by the time the step runs; there is then nothing to clear.
  if (const auto model = login.lock()) {
    model->ErrorMessage.reset();
    model->InvitationCodeErrorMessage.reset();
  }
  co_return;
}

}  // namespace

// An empty id makes the support mail use its text for an unknown id until
// OnGetMeApiForSupportIdAsync has run.
UIOfflineTitleViewModel::UIOfflineTitleViewModel() { SupportId.clear(); }

plat::Task<> UIOfflineTitleViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The version step ends at once (the start flow waits for it), and every login step
  // answers without a server, so that the offline title reaches the sign-in and home.
  plat::Task<> version = LoadServerVersionAndLandImageUrlAndDisplayApiAsync(token);
  co_await version;
  // Dereferenced without a test, so the login dialog's model must exist before the page loads.
  auto& login = *LoginDialogViewModel;
  login.DisplayMode = UILoginDialogDisplayMode::SignInUp;
  login.ErrorMessage.reset();
  login.InvitationCodeErrorMessage.reset();
  // The callbacks are stored in the login model itself; a strong pointer in them would make the
  // model own itself and never be freed.
  const std::weak_ptr<UILoginDialogViewModel> weakLogin = LoginDialogViewModel;
  const auto clear = [weakLogin](plat::CancellationToken) { return OfflineTitleClearMessages(weakLogin); };
  login.RequestSignInUpEmailAsyncFunc = clear;
  // Sets the three flags to false before the messages are cleared, so the dialog finds no mail,
  // Google or passkey step required.
  login.SignInUpAsyncFunc = [weakLogin](plat::CancellationToken) {
    if (const auto model = weakLogin.lock()) {
      model->IsMailAuth = false;
      model->IsRequireGoogleAuth = false;
      model->IsRequirePasskey = false;
    }
    return OfflineTitleClearMessages(weakLogin);
  };
  login.SignInUpWidthOpthAsyncFunc = clear;
  login.SignInUpWithPasskeyAsyncFunc = [weakLogin](plat::CancellationToken) {
    if (const auto model = weakLogin.lock()) model->ErrorMessage.reset();
    // Passkey sign-in counts as successful even when the model has gone.
    return plat::Task<bool>::FromResult(true);
  };
  login.SetUserNameAsyncFunc = clear;
  login.InitializeAsyncFunc = clear;
  using Self = plat::WeakRef<UITitleMainViewModel>;
  const std::weak_ptr<UITitleMainViewModel> weak = weak_from_this();
  // The lambda captures nothing and receives the model and the token as parameters, which the
  // coroutine keeps in its own frame across waits. The virtual call then reaches the override in
  // this class.
  login.StartAsGuestAsyncFunc = plat::BindWeak(
      weak, [](Self self, plat::CancellationToken t) -> plat::Task<bool> { co_return co_await self->StartAsGuestAsync(t); });
  login.GetMeAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->OnGetMeApiAsync(t); });
  login.GetAvatarsAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->OnGetAvatarsApiAsync(t); });
}

plat::Task<> UIOfflineTitleViewModel::LoadServerVersionAndLandImageUrlAndDisplayApiAsync(plat::CancellationToken) {
  Version = OfflineVersion;
  // The title's start flow polls this flag each frame; left false, it would keep the loading
  // overlay up.
  IsLoadVersionAndDisplayCompleted = true;
  co_return;
}

plat::Task<> UIOfflineTitleViewModel::LoadAssetsVersionAsync(plat::CancellationToken) { co_return; }

plat::Task<> UIOfflineTitleViewModel::OnCheckServerStateApiAsync(plat::CancellationToken) { co_return; }

plat::Task<bool> UIOfflineTitleViewModel::StartAsGuestAsync(plat::CancellationToken) {
  LoginDialogViewModel->ErrorMessage.reset();
  // With this set, a later start by a known player skips the login dialog and goes straight to the
  // first page.
  LoginDialogViewModel->IsInitialized = true;
  co_return true;
}

plat::Task<> UIOfflineTitleViewModel::OnGetMeApiAsync(plat::CancellationToken) {
  // IsInitialized is not touched here, so a start that finds it false still leads to the name
  // input.
  LoginDialogViewModel->ProfileIconButtonViewModel = OfflineTitleIcon();
  co_return;
}

plat::Task<> UIOfflineTitleViewModel::OnGetMeApiForSupportIdAsync(plat::CancellationToken) {
  SupportId = OfflineSupportId;
  co_return;
}

plat::Task<> UIOfflineTitleViewModel::OnGetAvatarsApiAsync(plat::CancellationToken) {
  auto group = std::make_shared<UIProfileIconButtonGroupViewModel>();
  for (int i = 0; i < OfflineAvatarCount; ++i) group->ProfileIconButtonViewModelList.push_back(OfflineTitleIcon());
  // The group is filled before it is put into the dialog's model, so the dialog does not see a
  // partial list.
  AvatarSelectDialogViewModel->ProfileIconButtonGroupViewModel = std::move(group);
  AvatarSelectDialogViewModel->SelectedAvatarId = 1;
  co_return;
}

plat::Task<> UIOfflineTitleViewModel::OnUpdateMyAvatarApiAsync(std::int32_t, plat::CancellationToken) { co_return; }

plat::Task<> UIOfflineTitleViewModel::SaveUserIdAndAccessTokenAsync(plat::CancellationToken) { co_return; }

// False sends the title's start flow to the home page instead of a running game.
plat::Task<bool> UIOfflineTitleViewModel::CheckPlayInGame(plat::CancellationToken) { co_return false; }

plat::Task<> UIOfflineTitleViewModel::GetAllDownLodAssetsSizeAsync(plat::CancellationToken) {
  // Zero lets the start flow pass the download confirmation and go on to the check for a running
  // game.
  DownloadAssetsSize = 0;
  co_return;
}

}  // namespace nerolu
