/*
 * Lets the player step three volumes on private copies and applies them together on a decision.
 * InitializeAsync hands each bar a copy, the decision puts those copies into the view model, and
 * ChangeVolume then gets all three steps in one call. A volume that has no view model falls back
 * to the one now running, rounded to a step.
 */
#include "game/ui/dialog/settings/UIVolumeSettingDialog.h"

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/util/ProjectUtil.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/async/WhenAll.h"

namespace nerolu {

namespace {

template <class T>
void VolumeSettingDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A missing or non-string key leaves the link as it is.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// A bar's own copy of one volume, so that its steps touch the dialog's view model only
/// when the decision takes them back (none for a volume not loaded yet).
std::shared_ptr<UIVolumeSettingViewModel> VolumeSettingBarCopyOf(const std::shared_ptr<UIVolumeSettingViewModel>& volume) {
  if (!volume) return nullptr;
  auto copy = std::make_shared<UIVolumeSettingViewModel>();
  copy->Volume = volume->Volume;
  return copy;
}

/// The volume step a running volume fraction stands for (a bar without a view model keeps it).
std::int32_t VolumeSettingStepOf(float fraction) {
  // Rounds to the nearest step rather than down: if MaxVolume were 10, a fraction of 0.76 would
  // give 7.6 and so step 8.
  return static_cast<std::int32_t>(std::lround(fraction * static_cast<float>(UIVolumeSetting::MaxVolume)));
}

}  // namespace

UIVolumeSettingDialog::UIVolumeSettingDialog(const UIVolumeSettingDialog& other)
    : UIGameDialog(other),
      bgmVolumeSetting(kiv::ComponentLink<UIVolumeSetting>::CopyFor(other.bgmVolumeSetting, other)),
      seVolumeSetting(kiv::ComponentLink<UIVolumeSetting>::CopyFor(other.seVolumeSetting, other)),
      adVolumeSetting(kiv::ComponentLink<UIVolumeSetting>::CopyFor(other.adVolumeSetting, other)) {}

void UIVolumeSettingDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIVolumeSettingDialog>(
      "UIVolumeSettingDialog", {{"OnClickDecision", &UIVolumeSettingDialog::OnClickDecision}},
      [](UIVolumeSettingDialog& d, const nlohmann::json& j) {
        VolumeSettingDialogLink(j, "bgmVolumeSetting", d.bgmVolumeSetting);
        VolumeSettingDialogLink(j, "seVolumeSetting", d.seVolumeSetting);
        VolumeSettingDialogLink(j, "adVolumeSetting", d.adVolumeSetting);
      });
}

void UIVolumeSettingDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIVolumeSettingDialogViewModel>();
}

plat::Task<> UIVolumeSettingDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (const auto model = DialogViewModel()) {
    std::vector<plat::Task<>> bars;
    // A bar that is missing or dead is skipped, and the others still initialise.
    const auto start = [&](const kiv::ComponentLink<UIVolumeSetting>& link, const std::shared_ptr<UIVolumeSettingViewModel>& bar) {
      if (const auto view = link.Get(*this); view && view->IsAlive())
        bars.push_back(view->InitializeAsync(VolumeSettingBarCopyOf(bar), cancelToken));
    };
    start(bgmVolumeSetting, model->BgmVolumeSettingViewModel);
    start(seVolumeSetting, model->SeVolumeSettingViewModel);
    start(adVolumeSetting, model->AdVolumeSettingViewModel);
    // The bars finish before the base initialises the dialog; cancelToken is copied for each bar
    // above and moved only at its last use.
    co_await plat::WhenAll(std::move(bars));
  }
  co_await UIGameDialog::InitializeAsync(std::move(cancelToken));
}

void UIVolumeSettingDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UIVolumeSettingDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (model) {
    // The bar parameter refers to the view model's own pointer, so the assignment replaces its
    // volume object with the one the bar stepped. From then on both share that object, which is
    // why the next opening must copy again. A missing bar, or one without a view model, leaves the
    // loaded volume.
    const auto takeBack = [&](const kiv::ComponentLink<UIVolumeSetting>& link, std::shared_ptr<UIVolumeSettingViewModel>& bar) {
      const auto view = link.Get(*this);
      if (!view || !view->IsAlive()) return;
      if (auto shown = view->CurrentViewModel()) bar = std::move(shown);
    };
    takeBack(bgmVolumeSetting, model->BgmVolumeSettingViewModel);
    takeBack(seVolumeSetting, model->SeVolumeSettingViewModel);
    takeBack(adVolumeSetting, model->AdVolumeSettingViewModel);
  }
  // The running volumes are fractions while a bar's Volume is a step, hence the conversion for a
  // volume without a view model.
  const auto volume = [&](const std::shared_ptr<UIVolumeSettingViewModel>& bar, float running) {
    return bar ? bar->Volume : VolumeSettingStepOf(running);
  };
  // Reached without a dialog view model too; all three steps then come from the running volumes.
  ProjectUtil::ChangeVolume(volume(model ? model->BgmVolumeSettingViewModel : nullptr, ProjectUtil::BgmSoundVolume()),
                            volume(model ? model->SeVolumeSettingViewModel : nullptr, ProjectUtil::SeSoundVolume()),
                            volume(model ? model->AdVolumeSettingViewModel : nullptr, ProjectUtil::AdSoundVolume()));
  co_await CloseAsync(UIVolumeSettingDialogResult::Decision, nullptr, std::move(token));
}

}  // namespace nerolu
