#pragma once
// UILanguageSettingDialogViewModel: the view model of UILanguageSettingDialog, a settings
// dialog (a container singleton that the view binds): the localize key of the chosen
// language entry and its copies from and into the settings record.

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

struct UISettingData;

class UILanguageSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UILanguageSettingDialogViewModel() : kiv::ViewModelBase(true) {}

  std::string Language;

  /// Language from the record; marks changed.
  void LoadSaveData(const UISettingData& data);
  /// Language into the record.
  void WriteSaveData(UISettingData& data) const;
};

}  // namespace nerolu
