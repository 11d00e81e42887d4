#pragma once
// UIForcedUpdateDialogViewModel: the view model of UIForcedUpdateDialog (a container
// singleton; the server-error reaction writes the address before it opens the dialog).

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIForcedUpdateDialogViewModel : public kiv::ViewModelBase {
 public:
  UIForcedUpdateDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The message label's text; nothing in the game sets it, so the template's text stands.
  std::string MessageText;
  /// Where the new version is obtained (an https address); empty: the store page.
  std::string DownloadUrl;
};

}  // namespace nerolu
