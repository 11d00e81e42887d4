#pragma once
// UISettingMainViewModel: the settings page's view model. It sets the footer (back button
// alone) and hides the header, fills the e-mail row from `me` (the common text
// "RegisterEmail" when the player has no address), and keeps the settings record
// ("SettingUISettingSaveFileData") in step with the shared view models of the volume,
// performance and language dialogs and with the vibration row: a load copies the record
// into them, a save reads the record again, writes all six fields from them and stores it.
// Loads and saves hold the settings file's lock (SaveFileLocks), so a save never loses a
// change that another writer of the record made meanwhile.
//
// Made once per page by Create: online this class, offline UISettingTestMainViewModel,
// which asks the server nothing and loads nothing on entry. The record's load and save
// are the same in both, so the dialogs work on the real file offline too.

#include <any>
#include <memory>
#include <string>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIBlueSettingButtonViewModel;
class UILanguageSettingDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIPerformanceSettingDialogViewModel;
class UITipsDialogViewModel;
class UIVolumeSettingDialogViewModel;

class UISettingMainViewModel : public kiv::UIMainViewModelBase,
                               public std::enable_shared_from_this<UISettingMainViewModel> {
 public:
  /// The common text of the e-mail row when the player has no address.
  static constexpr const char* RegisterEmailKey = "RegisterEmail";

  [[nodiscard]] static std::shared_ptr<UISettingMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UISettingMainViewModel();
  ~UISettingMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// The dialogs' own view models (singletons of the root scope), so what the page writes
  /// into them is what the dialogs show.
  std::shared_ptr<UIVolumeSettingDialogViewModel> VolumeSettingDialogViewModel;
  std::shared_ptr<UIPerformanceSettingDialogViewModel> PerformanceSettingDialogViewModel;
  std::shared_ptr<UILanguageSettingDialogViewModel> LanguageSettingDialogViewModel;
  std::shared_ptr<UITipsDialogViewModel> TipsDialogViewModel;
  /// Its ContentText is the e-mail row's text.
  std::shared_ptr<UIBlueSettingButtonViewModel> ProfileEmailButtonViewModel;
  /// Its IsVibration is the vibration switch.
  std::shared_ptr<UIBlueSettingButtonViewModel> VibrationButtonViewModel;

  /// Footer and header modes, the e-mail row, then the settings record. `parameter` is
  /// ignored.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The `me` query; a successful reply sets the e-mail row's text, any other leaves it.
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken token);
  /// Copies the stored record (or the default one) into the four view models.
  plat::Task<> LoadSettingDataAsync(plat::CancellationToken token);
  /// Reads the record again, writes the four view models' values into it (all six
  /// fields) and stores it. Before this page's first load (offline) only the vibration
  /// switch is written: the dialogs' fields keep the file's values.
  plat::Task<> SaveSettingDataAsync(plat::CancellationToken token);
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();

 private:
  /// Whether LoadSettingDataAsync has filled the dialogs' view models for this page.
  bool settingsLoaded_ = false;
};

}  // namespace nerolu
