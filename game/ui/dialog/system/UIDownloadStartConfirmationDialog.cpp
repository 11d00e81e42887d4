/*
 * Shows the size of a pending download and closes with Decision when the player agrees.
 * UpdateViewAsync copies the view model's ready-made DataSize text into the label, so the text has
 * to be written before the view updates.
 */
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/text/Format.h"

namespace nerolu {

std::string UIDownloadStartConfirmationDialogViewModel::FormatDataSize(std::uint64_t bytes) {
  // Dividing as a double keeps the fraction: 1,572,864 bytes gives "1.50MB". The floor keeps very
  // small sizes from reading as zero: 0 bytes gives "0.10MB".
  const double mebibytes = std::max(static_cast<double>(bytes) / 1048576.0, 0.1);
  return plat::Format("{0:0.00}MB", mebibytes);
}

UIDownloadStartConfirmationDialog::UIDownloadStartConfirmationDialog(const UIDownloadStartConfirmationDialog& other)
    : UIGameDialog(other), dataSizeText(kiv::ComponentLink<UIText>::CopyFor(other.dataSizeText, other)) {}

void UIDownloadStartConfirmationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIDownloadStartConfirmationDialog>(
      "UIDownloadStartConfirmationDialog",
      {{"OnClickDecision", &UIDownloadStartConfirmationDialog::OnClickDecision}},
      [](UIDownloadStartConfirmationDialog& d, const nlohmann::json& j) {
        // A missing or non-string field leaves the link's path untouched, so a template may omit
        // the label.
        if (const auto it = j.find("dataSizeText"); it != j.end() && it->is_string())
          d.dataSizeText.SetPath(it->get<std::string>());
      });
}

void UIDownloadStartConfirmationDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIDownloadStartConfirmationDialogViewModel>();
}

plat::Task<> UIDownloadStartConfirmationDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto viewModel = DialogViewModel();
  if (viewModel) {
    if (auto label = dataSizeText.Get(*this)) label->SetText(viewModel->DataSize, false);
  }
  return plat::Task<>::CompletedTask();
}

void UIDownloadStartConfirmationDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    return CloseAsync(UIDownloadStartConfirmationDialogResult::Decision, nullptr, std::move(token));
  });
}

}  // namespace nerolu
