// The latest player record and the guest check, over what the local game server's replies
// leave in the data-model store.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/data/api/KivDataApi.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/PageCommonOperations.h"
#include "game/protocol/PageCommonRecords.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/support/FrameworkTestSettings.h"

namespace nerolu {
namespace {

class LatestMyselfTest : public ::testing::Test, public test::EnvFixture {
 protected:
  LatestMyselfTest() { sender->SetEndPointUrl(server.Url()); }
  ~LatestMyselfTest() override { util.Dispose(); }

  void SignIn(const kiv::test::PeerPlayer& player) {
    user->accessToken = player.accessToken;
    EnvUtil::SetNetHeaderFromUserData();
    EnvUtil::SetNetHeaderGraphQlReceiveMessagePack();
  }

  template <class Api>
  void Run(std::shared_ptr<Api> api) {
    auto run = kiv::KivDataApi::ExecuteAsync(api);
    engine.RunUntilComplete(run);
    ASSERT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
  }

  std::shared_ptr<kiv::test::ManualClock> clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{clock};
  ProjectUtil util{store, std::make_shared<ProjectSettings>(), std::make_shared<ProjectLocalizeSettings>()};
};

TEST_F(LatestMyselfTest, TheGetMeRecordComesFirstThenThePageCommonInfo) {
  EXPECT_EQ(ProjectUtil::GetLatestMyself(), nullptr);
  EXPECT_FALSE(ProjectUtil::IsGuestUser());
  EXPECT_FALSE(store->Contains<GetMeApiResult>()) << "asking must not store empty records";

  const auto guest = server.CreatePlayer("", true);
  SignIn(guest);
  Run(std::make_shared<GetPageCommonInfoGraphQLApi>());
  ASSERT_NE(ProjectUtil::GetLatestMyself(), nullptr);
  EXPECT_EQ(ProjectUtil::GetLatestMyself(), store->Get<GetPageCommonInfoApiResult>()->me);
  EXPECT_TRUE(ProjectUtil::IsGuestUser());

  // A signed-in player's GetMe reply wins over the older page-common info of the guest.
  const auto player = server.CreatePlayer("angler@example.com");
  SignIn(player);
  auto me = std::make_shared<GetMeGraphQLApi>();
  me->SetSize(EAvatarImageSize::W256);
  Run(me);
  ASSERT_NE(ProjectUtil::GetLatestMyself(), nullptr);
  EXPECT_EQ(ProjectUtil::GetLatestMyself()->id, std::to_string(player.userId));
  EXPECT_FALSE(ProjectUtil::IsGuestUser());

  // A stored GetMe reply without a player falls through to the next record.
  store->Set<GetMeApiResult>(std::make_shared<GetMeApiResult>());
  EXPECT_TRUE(ProjectUtil::IsGuestUser());
}

}  // namespace
}  // namespace nerolu
