/*
 * Loads the player's name and sends a new one, leaving each outcome in public fields for the page
 * to read after the await. Create picks the implementation and injects its services; LoadAsync
 * then sets up footer and header before it asks for the name. Both requests run an API object
 * through KivDataApi, check its result type and then unpack a result that may be empty. A request
 * without a usable reply leaves the name fields as they were.
 */
#include "game/pages/settings/username/UISettingUserNameInputMainViewModel.h"

#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/pages/settings/username/UISettingUserNameInputTestMainViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"

namespace nerolu {

namespace {

/// The server's reasons one per line; none or an empty list gives the empty text.
std::string UserNameReasonsText(const std::optional<std::vector<std::optional<std::string>>>& reasons) {
  std::string joined;
  if (!reasons) return joined;
  bool first = true;
  for (const auto& reason : *reasons) {
    // The separator depends on the flag, not on the text being empty, so an absent reason still
    // takes a line: {none, "Taken"} gives "\nTaken".
    if (!first) joined += "\n";
    joined += reason.value_or("");
    first = false;
  }
  return joined;
}

}  // namespace

std::shared_ptr<UISettingUserNameInputMainViewModel> UISettingUserNameInputMainViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UISettingUserNameInputMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UISettingUserNameInputMainViewModel>();
  else
    viewModel = std::make_shared<UISettingUserNameInputTestMainViewModel>();
  // Inject is not virtual and runs after the choice, so the online and offline objects get the
  // same services.
  viewModel->Inject(resolver);
  return viewModel;
}

UISettingUserNameInputMainViewModel::UISettingUserNameInputMainViewModel() = default;
UISettingUserNameInputMainViewModel::~UISettingUserNameInputMainViewModel() = default;

void UISettingUserNameInputMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  // Each of these three is checked for null where this class uses it, so loading and updating also
  // work without them.
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  _rankingInfoService = resolver.TryResolve<RankingInfoService>();
}

void UISettingUserNameInputMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = false;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UISettingUserNameInputMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
}

plat::Task<> UISettingUserNameInputMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The coroutine holds its own reference, so the fields written after the await still exist if
  // the page lets go of the view model meanwhile.
  auto keep = shared_from_this();
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  plat::Task<> me = OnGetMeApiAsync(std::move(token));
  co_await me;
  ErrorMessage.reset();
}

plat::Task<> UISettingUserNameInputMainViewModel::OnGetMeApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  if (!result || !result->me) co_return;
  SettingName = result->me->name;
}

plat::Task<> UISettingUserNameInputMainViewModel::UpdateMyNameApiAsync(std::string userName,
                                                                       plat::CancellationToken token) {
  auto keep = shared_from_this();
  // Cleared before the request: the early returns below then leave it false, and an earlier reply
  // cannot pass for this one.
  HasUpdateReply = false;
  auto api = std::make_shared<UpdateMyNameGraphQLApi>();
  api->SetNewName(std::move(userName));
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the function.
  const auto& reply = result ? result->updateMyName : nullptr;
  if (!reply) co_return;
  HasUpdateReply = true;
  IsChangeName = reply->updated;
  if (IsChangeName)
    ErrorMessage.reset();
  else
    ErrorMessage = UserNameReasonsText(reply->reasons);
  if (IsChangeName && _rankingInfoService) {
    // The season and its results show names: the next ranking page loads them anew.
    _rankingInfoService->ClearCurrentRankingSeasonCache();
    _rankingInfoService->ClearCurrentRankingSeasonResultsCache();
  }
}

}  // namespace nerolu
