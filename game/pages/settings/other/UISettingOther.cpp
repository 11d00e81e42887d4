/*
 * Sets the other-settings page up and turns a press on support or feedback into a prepared mail.
 * Set-up awaits the base class and the view model's load, then initializes the version row and the
 * footer together, and binds the view model last. Both mail buttons share one path and differ only
 * in their text keys: the press starts a task, which refreshes the player data, reads the
 * localized texts and hands the finished mail to the mail app controller.
 */
#include "game/pages/settings/other/UISettingOther.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/device/mail/MailAppController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/settings/other/UISettingOtherMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

// Only the base and the row link are carried over. The view model, the mail controller and the
// bound flag start at their defaults, so a clone needs its own Inject before its set-up, which
// throws without a view model.
UISettingOther::UISettingOther(const UISettingOther& other)
    : Cloneable(other), versionContent(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.versionContent, other)) {}

void UISettingOther::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UISettingOtherMainViewModel>();
  _mailAppController = resolver.TryResolve<kiv::MailAppController>();
}

plat::Task<> UISettingOther::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                   plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the other-settings page has no view model");
  const std::weak_ptr<UISettingOther> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  // The load waits for a server query, and the page may be gone when it ends. From here on its own
  // row and buttons are needed, so the set-up stops quietly without it.
  const auto self = weak.lock();
  if (!self) co_return;
  self->BindNamedButtons();
  std::vector<plat::Task<>> parts;
  // The load has already been awaited, so after a successful version query the row's view model
  // holds its text by now. A link that finds no row adds no part.
  if (const auto row = self->versionContent.Get(*self)) parts.push_back(row->InitializeAsync(viewModel->VersionButtonViewModel, token));
  if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
  // The row and the footer are awaited as one, so the view model is bound only after both have
  // finished.
  plat::Task<> all = plat::WhenAll(std::move(parts));
  co_await all;
  if (const auto page = weak.lock()) {
    plat::Task<> bind = page->SetViewModelAsync(viewModel, token, true);
    co_await bind;
  }
}

void UISettingOther::BindNamedButtons() {
  // Keeps a repeated set-up from adding second listeners, which would start two mails for one
  // press.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const std::weak_ptr<UISettingOther> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    const bool support = named->handlerName == "OnClickSupportButton";
    // Past this line the flag alone tells the two entries apart: true is support, false is
    // feedback.
    if (!support && named->handlerName != "OnClickFeedbackButton") continue;
    if (const auto button = named->gameObject().GetComponent<plat::Button>())
      button->onClick().AddListener([weak, support] {
        const auto page = weak.lock();
        if (!page || !page->IsAlive()) return;
        if (support)
          page->OnClickSupportButton();
        else
          page->OnClickFeedbackButton();
      });
  }
}

void UISettingOther::OnClickSupportButton() { StartMail(SupportMail); }
void UISettingOther::OnClickFeedbackButton() { StartMail(FeedbackMail); }

void UISettingOther::StartMail(MailKeys keys) {
  // The coroutine gets all it needs as parameters taken by value, which live in its own frame.
  // Captures would belong to the lambda object and could be gone after the first suspension.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UISettingOther> self, plat::CancellationToken scope,
                                      MailKeys mail) -> plat::Task<> {
                                     plat::Task<> run = self->OpenMailAsync(mail, scope);
                                     co_await run;
                                   }),
                    keys);
}

plat::Task<> UISettingOther::OnClickSupportButtonImpAsync(plat::CancellationToken token) {
  return OpenMailAsync(SupportMail, std::move(token));
}

plat::Task<> UISettingOther::OnClickFeedbackButtonImpAsync(plat::CancellationToken token) {
  return OpenMailAsync(FeedbackMail, std::move(token));
}

plat::Task<> UISettingOther::OpenMailAsync(MailKeys keys, plat::CancellationToken token) {
  // Both are copied before the await, so the steps after it read no member of the page, which may
  // have been destroyed by then.
  const auto viewModel = _viewModel;
  const auto mailer = _mailAppController;
  if (!viewModel) co_return;
  plat::Task<> me = viewModel->OnGetMeApiAsync(token);
  co_await me;
  // A cancellation that arrived during the query ends the press here, before the mail app is
  // opened.
  token.ThrowIfCancellationRequested();
  const std::string address = kiv::KivLocalize::Str(MailTable, keys.address);
  const std::string subject = kiv::KivLocalize::Str(MailTable, keys.subject);
  const std::string bodyFormat = kiv::KivLocalize::Str(MailTable, keys.body);
  const std::string body = viewModel->MailBody(bodyFormat, kiv::KivLocalize::Str(LabelTable, VersionLabelKey));
  if (mailer)
    mailer->OpenMailer(address, subject, body);
  else
    plat::Debug::LogWarning("The other-settings page has no mail app controller: no mail was opened");
}

}  // namespace nerolu
