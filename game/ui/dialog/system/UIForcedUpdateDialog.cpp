/*
 * Tells the player to update and leads them to a download address or the store page. When the
 * container is built, RegisterViewModel installs the ServerNoticeDialogs::ForcedUpdate hook;
 * calling it writes the address into the shared view model and opens the dialog. The two buttons
 * read that address back, and both open it through the same https check.
 */
#include "game/ui/dialog/system/UIForcedUpdateDialog.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "game/app/env/ServerNoticeDialogs.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Application.h"
#include "platform/net/WebUrl.h"

namespace nerolu {
namespace {

// The browser gets only an absolute https address.
bool IsForcedUpdateAddressSafe(const std::string& url) {
  // The parse result is tested before its scheme, so a relative or unparsable address is refused
  // just like one whose scheme is "http".
  const auto parts = plat::ParseAbsoluteUrl(url);
  return parts && parts->scheme == "https";
}

// Opens the address when it is safe; the dialog's own check, whoever wrote the view model.
void OpenForcedUpdateAddress(const std::string& url) {
  if (IsForcedUpdateAddressSafe(url)) plat::Application::OpenURL(url);
}

// The forced-update notice of the server-error reactions: the address into the view model,
// then the dialog through the facade. A free function, so that nothing of the hook that
// started it needs to outlive its first step.
plat::Task<> OpenForcedUpdateNoticeAsync(std::weak_ptr<UIForcedUpdateDialogViewModel> weakViewModel,
                                         std::string downloadUrl) {
  // The address is written before the dialog opens, so the view finds it there. If the view model
  // is already gone, the write is skipped and the dialog is still requested.
  if (auto viewModel = weakViewModel.lock()) {
    viewModel->DownloadUrl = std::move(downloadUrl);
    viewModel->SetChanged();
  }
  auto dialog = UIUtil::OpenForcedUpdateDialogAsync(plat::CancellationToken{});
  (void)co_await dialog;
}

}  // namespace

UIForcedUpdateDialog::UIForcedUpdateDialog(const UIForcedUpdateDialog& other)
    : UIGameDialog(other),
      messageText(kiv::ComponentLink<UIText>::CopyFor(other.messageText, other)),
      downloadUrlText(kiv::ComponentLink<plat::Text>::CopyFor(other.downloadUrlText, other)) {}

void UIForcedUpdateDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIForcedUpdateDialog>(
      "UIForcedUpdateDialog",
      {{"OnClickUpdate", &UIForcedUpdateDialog::OnClickUpdate},
       {"OnClickDownloadUrl", &UIForcedUpdateDialog::OnClickDownloadUrl}},
      [](UIForcedUpdateDialog& d, const nlohmann::json& j) {
        if (const auto it = j.find("messageText"); it != j.end() && it->is_string()) d.messageText.SetPath(it->get<std::string>());
        if (const auto it = j.find("downloadUrlText"); it != j.end() && it->is_string())
          d.downloadUrlText.SetPath(it->get<std::string>());
      });
}

void UIForcedUpdateDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIForcedUpdateDialogViewModel>();
  // The hook can only be set once the container exists, hence the build callback. It holds the
  // view model weakly because it is stored outside the container and must not prolong the view
  // model's life; a later container build replaces the hook.
  builder.RegisterBuildCallback([](plat::di::IObjectResolver& r) {
    std::weak_ptr<UIForcedUpdateDialogViewModel> viewModel = r.Resolve<UIForcedUpdateDialogViewModel>();
    ServerNoticeDialogs::ForcedUpdate = [viewModel](std::string downloadUrl) {
      return OpenForcedUpdateNoticeAsync(viewModel, std::move(downloadUrl));
    };
  });
}

plat::Task<> UIForcedUpdateDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto viewModel = DialogViewModel();
  if (!viewModel) return plat::Task<>::CompletedTask();
  if (auto label = messageText.Get(*this)) label->SetText(viewModel->MessageText, false);
  // The address label is hidden at each update, whether or not DownloadUrl holds an address.
  if (auto address = downloadUrlText.Get(*this)) address->gameObject().SetActive(false);
  return plat::Task<>::CompletedTask();
}

void UIForcedUpdateDialog::OnClickUpdate() {
  StartDecision([this](plat::CancellationToken token) { return OnClickUpdateImplAsync(std::move(token)); });
}

plat::Task<> UIForcedUpdateDialog::OnClickUpdateImplAsync(plat::CancellationToken token) {
  // Read before the close: the address of this opening.
  const auto viewModel = DialogViewModel();
  // This is a copy, because the view model is shared and another notice could rewrite DownloadUrl
  // while the close is awaited.
  const std::string downloadUrl = viewModel ? viewModel->DownloadUrl : std::string();
  auto close = CloseAsync(UIForcedUpdateDialogResult::Decision, nullptr, token);
  co_await close;
  // From here on only the local copy and static calls are used, so nothing depends on the dialog
  // after its close. The store page is for an empty address only: one that is present but fails
  // the https check opens nothing.
  if (downloadUrl.empty()) {
    kiv::Kiv::OpenStorePage(kiv::KivConfig::String(kiv::Kiv::H("AppleStoreId")),
                            kiv::KivConfig::String(kiv::Kiv::H("GoogleAppPackageName")));
  } else {
    OpenForcedUpdateAddress(downloadUrl);
  }
}

void UIForcedUpdateDialog::OnClickDownloadUrl() {
  const auto viewModel = DialogViewModel();
  // This runs outside StartDecision, so it neither closes the dialog nor uses up the decision.
  if (viewModel) OpenForcedUpdateAddress(viewModel->DownloadUrl);
}

}  // namespace nerolu
