#pragma once
// UISettingOtherMainViewModel: the other-settings page's view model. It sets the footer
// (back button alone) and hides the header, builds the version line (store version, the
// downloaded asset version and the inner client version, joined by "-") once the server's
// version query answers, and keeps the player's support id from the latest `me` reply
// that succeeded; both go into the support and feedback mails.
//
// Made once per page by Create: online this class, offline UISettingOtherTestMainViewModel,
// which asks the server nothing.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIBlueSettingButtonViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UISettingOtherMainViewModel : public kiv::UIMainViewModelBase,
                                    public std::enable_shared_from_this<UISettingOtherMainViewModel> {
 public:
  [[nodiscard]] static std::shared_ptr<UISettingOtherMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UISettingOtherMainViewModel();
  ~UISettingOtherMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// Its ContentText is the version line (empty until the version query succeeds).
  std::shared_ptr<UIBlueSettingButtonViewModel> VersionButtonViewModel;
  /// None until a `me` reply succeeds.
  std::optional<std::string> SupportId;

  /// Footer and header modes, then the version line. `parameter` is ignored.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The `me` query; a successful reply sets SupportId, any other leaves it.
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken token);
  /// The version query; a successful reply sets the version line, any other leaves it.
  plat::Task<> OnGetVersionApiAsync(plat::CancellationToken token);
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();

  /// Store version "-" downloaded asset version "-" inner client version.
  [[nodiscard]] static std::string VersionLine();
  /// The mail body: `bodyFormat` with "{0}" given the support id, "\n", the version
  /// label, ":" and the version line (nothing after the colon without one).
  [[nodiscard]] std::string MailBody(const std::string& bodyFormat, const std::string& versionLabel) const;
};

}  // namespace nerolu
