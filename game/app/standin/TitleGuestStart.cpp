/*
 * Runs the guest sign-in as one coroutine whose steps depend on each other's results.
 */
#include "game/app/standin/TitleGuestStart.h"

#include <memory>
#include <string>

#include "framework/page/facade/KivPage.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/domain/common/DomainCall.h"
#include "game/protocol/AccountOperations.h"
#include "platform/engine/Application.h"

namespace nerolu {

plat::Task<> TitleGuestStart::StartAsGuestAsync(plat::CancellationToken token) {
  auto result = co_await RunOperation(std::make_shared<StartAsGuestGraphQLApi>(), "StartAsGuestGraphQLApi", token);
  const auto& data = Required(result->startAsGuest, "StartAsGuestGraphQLApi");
  // Checked before anything is stored, so an incomplete reply leaves the saved user data
  // untouched.
  if (!data->accessToken || data->accessToken->empty() || !data->userId || data->userId->empty())
    throw DomainCallException("StartAsGuestGraphQLApi: the reply holds no access token or user id");
  // Awaited before the headers are set, since those are filled from the user data saved here.
  co_await LocalUserDataUtil::SaveSignInUpAsync(*data->userId, *data->accessToken, token);
  EnvUtil::SetNetHeaderFromUserData();
  plat::Debug::Log("signed in as guest " + *data->userId);
  // Comes last, so a failure in any earlier step leaves the page unchanged.
  kiv::KivPage::ChangePage(EventGameBoot);
}

}  // namespace nerolu
