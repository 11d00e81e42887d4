#pragma once
// UIPerformanceSettingDialogViewModel: the view model of UIPerformanceSettingDialog, a settings
// dialog (a container singleton that the view binds): the frame-rate key ("60Fps" or "30Fps")
// and its copies from and into the settings record.

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

struct UISettingData;

class UIPerformanceSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UIPerformanceSettingDialogViewModel() : kiv::ViewModelBase(true) {}

  std::string Fps;

  /// Fps from the record; marks changed.
  void LoadSaveData(const UISettingData& data);
  /// Fps into the record.
  void WriteSaveData(UISettingData& data) const;
};

}  // namespace nerolu
