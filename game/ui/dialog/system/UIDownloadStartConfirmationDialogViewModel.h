#pragma once
// UIDownloadStartConfirmationDialogViewModel: the view model of
// UIDownloadStartConfirmationDialog, a system dialog (a container singleton that the view
// binds): the size of the download the title page asks about.

#include <cstdint>
#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIDownloadStartConfirmationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIDownloadStartConfirmationDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The pending download's size as shown ("12.34MB"), written by the opener.
  std::string DataSize;

  /// The size text of `bytes` still to download: mebibytes with two decimals and "MB",
  /// never below 0.1 ("{0:0.00}MB": 1,000 bytes is "0.10MB").
  [[nodiscard]] static std::string FormatDataSize(std::uint64_t bytes);
};

}  // namespace nerolu
