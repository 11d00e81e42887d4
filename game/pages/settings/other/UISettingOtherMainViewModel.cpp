/*
 * Supplies the version row's text and the changing parts of the support and feedback mails. The
 * load sets the footer and header modes first and then awaits the version query; its success fills
 * the row's text, which the mail body later reuses. The `me` query is not part of the load: it
 * runs when a mail entry is pressed and leaves the support id behind for the body.
 */
#include "game/pages/settings/other/UISettingOtherMainViewModel.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/settings/other/UISettingOtherTestMainViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "platform/text/Format.h"

namespace nerolu {

std::shared_ptr<UISettingOtherMainViewModel> UISettingOtherMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UISettingOtherMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UISettingOtherMainViewModel>();
  else
    viewModel = std::make_shared<UISettingOtherTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UISettingOtherMainViewModel::UISettingOtherMainViewModel()
    : VersionButtonViewModel(std::make_shared<UIBlueSettingButtonViewModel>()) {}
UISettingOtherMainViewModel::~UISettingOtherMainViewModel() = default;

void UISettingOtherMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
}

plat::Task<> UISettingOtherMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // Keeps the view model alive until the coroutine ends, even if the page lets go of it during the
  // query. This needs an object already owned by a shared_ptr, as Create returns; on any other,
  // shared_from_this throws std::bad_weak_ptr.
  auto keep = shared_from_this();
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  plat::Task<> version = OnGetVersionApiAsync(std::move(token));
  co_await version;
}

plat::Task<> UISettingOtherMainViewModel::OnGetVersionApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<GetVersionGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  // The reply's content is not read. Its success is only the signal to build the line from
  // versions the client itself holds.
  VersionButtonViewModel->ContentText = VersionLine();
  VersionButtonViewModel->SetChanged();
}

plat::Task<> UISettingOtherMainViewModel::OnGetMeApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success || !api->GetResult()) co_return;
  const auto& me = api->GetResult()->me;
  // A player without a support id stores an empty text, replacing an earlier id, whereas a reply
  // without a player leaves the earlier id in place.
  if (me) SupportId = me->supportId.value_or("");
}

void UISettingOtherMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UISettingOtherMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
}

std::string UISettingOtherMainViewModel::VersionLine() {
  // With store version 1.2.0, asset version 34 and inner version 5 the line is "1.2.0-34-5". An
  // empty part still keeps its dash, as in "1.2.0--5".
  return EnvUtil::GetStoreVersion() + "-" + LocalUserDataUtil::GetDownloadAssetVersion() + "-" +
         EnvUtil::GetInnerClientVersion();
}

std::string UISettingOtherMainViewModel::MailBody(const std::string& bodyFormat, const std::string& versionLabel) const {
  const std::string id = SupportId.value_or("");
  // With the format "ID {0}", the id "A1", the label "Version" and the line "1.2.0-34-5", the body
  // is "ID A1", a line break and "Version:1.2.0-34-5". Without an id the placeholder is filled
  // with an empty text.
  return plat::Format(bodyFormat, id) + "\n" + versionLabel + ":" + VersionButtonViewModel->ContentText;
}

}  // namespace nerolu
