#pragma once
// UIBlueSettingButton: a labelled settings row with an optional on/off toggle (the
// vibration setting), and UISettingButton: a labelled volume row. Both draw only in
// InitializeAsync.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/controls/display/UIVolumeSetting.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/image/Sprite.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIBlueSettingButtonViewModel : public kiv::ViewModelBase {
 public:
  UIBlueSettingButtonViewModel() : kiv::ViewModelBase(true) {}
  std::string ContentText;
  bool IsVibration = false;
  /// Takes IsVibration from the settings record and marks the model changed.
  void LoadSaveData(const UISettingData& data) {
    IsVibration = data.IsVibration;
    SetChanged();
  }
  void WriteSaveData(UISettingData& data) const { data.IsVibration = IsVibration; }
};

class UIBlueSettingButton : public plat::Cloneable<UIBlueSettingButton, kiv::ViewBase> {
 public:
  UIBlueSettingButton() = default;
  UIBlueSettingButton(const UIBlueSettingButton& other)
      : Cloneable(other),
        contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
        toggleImage(kiv::ComponentLink<plat::Image>::CopyFor(other.toggleImage, other)),
        onToggleSprite(other.onToggleSprite),
        offToggleSprite(other.offToggleSprite) {}

  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<plat::Image> toggleImage;
  std::shared_ptr<plat::Sprite> onToggleSprite;
  std::shared_ptr<plat::Sprite> offToggleSprite;

  /// Sets the text and, when the toggle is shown, its sprite; then binds.
  plat::Task<> InitializeAsync(std::shared_ptr<UIBlueSettingButtonViewModel> viewModel, plat::CancellationToken token);
  void SetContentText(const std::string& value);
  /// Flips IsVibration (only while the toggle is shown) and shows the matching sprite.
  void ChangeToggleImage();
  [[nodiscard]] std::shared_ptr<UIText> ContentText() const { return contentText.Get(*this); }

 private:
  void ShowToggle(bool on);
};

class UISettingButtonViewModel : public kiv::ViewModelBase {
 public:
  UISettingButtonViewModel() : kiv::ViewModelBase(true) {}
  std::string ContentText;
  std::shared_ptr<UIVolumeSettingViewModel> VolumeData;
};

class UISettingButton : public plat::Cloneable<UISettingButton, kiv::ViewBase> {
 public:
  UISettingButton() = default;
  UISettingButton(const UISettingButton& other)
      : Cloneable(other),
        contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
        volumeSetting(kiv::ComponentLink<UIVolumeSetting>::CopyFor(other.volumeSetting, other)) {}

  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIVolumeSetting> volumeSetting;

  /// Sets the text, initialises the volume row, then binds.
  plat::Task<> InitializeAsync(std::shared_ptr<UISettingButtonViewModel> viewModel, plat::CancellationToken token);
  void SetContentText(const std::string& value);
};

}  // namespace nerolu
