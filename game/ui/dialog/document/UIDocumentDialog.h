#pragma once
// UIDocumentDialog: what the terms-of-use, privacy-policy and credits dialogs share. Each
// shows its view model's `Content` in one label and closes only through the base's cancel,
// so its result is "Cancel". Template fields besides the dialog's: "contentText" (a
// UIText).

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

/// Reads the template field "contentText" into `contentText`.
void ReadDocumentDialogContent(kiv::ComponentLink<UIText>& contentText, const nlohmann::json& j);

template <class Self, class VM>
class UIDocumentDialog : public UIGameDialog<Self, VM> {
 public:
  UIDocumentDialog() = default;
  UIDocumentDialog(const UIDocumentDialog& other)
      : UIGameDialog<Self, VM>(other), contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)) {}

  /// The document's label.
  kiv::ComponentLink<UIText> contentText;

  /// Shows `Content` as it stands, without the typing effect.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override {
    (void)updateFlag;
    (void)cancelToken;
    const auto viewModel = this->template ViewModelAs<VM>();
    const auto label = contentText.Get(*this);
    if (viewModel && label) label->SetText(viewModel->Content, false);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
