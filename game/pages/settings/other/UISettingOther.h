#pragma once
// UISettingOther: the view of the other-settings page: the version row and the support
// and feedback entries (buttons bound by their scene handler names "OnClickSupportButton"
// and "OnClickFeedbackButton"), the footer's back button firing "back", no header.
//
// Each mail entry asks `me` again (for the support id), then opens the mail app with the
// address, subject and body of its row of the table "MailString"; the body carries the
// support id and the version line. A failed query ends the press with no mail.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace kiv {
class MailAppController;
}

namespace nerolu {

class UIBlueSettingButton;
class UISettingOtherMainViewModel;

class UISettingOther final : public plat::Cloneable<UISettingOther, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr const char* MailTable = "MailString";
  static constexpr const char* LabelTable = "SettingOtherString";
  static constexpr const char* VersionLabelKey = "Version";

  /// The keys of one mail entry in the table "MailString".
  struct MailKeys {
    const char* address;
    const char* subject;
    const char* body;
  };
  static constexpr MailKeys SupportMail{"SupportMailAddress", "SupportMailSubject", "SupportMailBody"};
  static constexpr MailKeys FeedbackMail{"FeedbackMailAddress", "FeedbackMailSubject", "FeedbackMailBody"};

  UISettingOther() = default;
  UISettingOther(const UISettingOther& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UISettingOtherMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  /// The row that shows the version line.
  kiv::ComponentLink<UIBlueSettingButton> versionContent;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  /// Nothing to draw: the rows draw in the set-up.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// Start their mails on the view's destruction token without awaiting them.
  void OnClickSupportButton();
  void OnClickFeedbackButton();
  plat::Task<> OnClickSupportButtonImpAsync(plat::CancellationToken token);
  plat::Task<> OnClickFeedbackButtonImpAsync(plat::CancellationToken token);

 private:
  plat::Task<> OpenMailAsync(MailKeys keys, plat::CancellationToken token);
  void StartMail(MailKeys keys);
  void BindNamedButtons();

  std::shared_ptr<UISettingOtherMainViewModel> _viewModel;
  std::shared_ptr<kiv::MailAppController> _mailAppController;
  bool buttonsBound_ = false;
};

}  // namespace nerolu
