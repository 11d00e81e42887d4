// The chain kind the pages read, and the in-app message trigger. The chain kind: the root service's while it lives, NoChain before the
// root installs its source, once the service is gone, and after a reboot's reset.

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/facade/FacadeSlot.h"
#include "game/app/boot/ProjectService.h"
#include "game/app/util/ProjectUtil.h"

namespace nerolu {
namespace {

// Checks two static helpers whose state outlasts a call: the chain kind, read through a
// replaceable source, and the push messaging wrapper, watched through the SDK's triggers and the
// application log. Each test first resets the static state it depends on.
TEST(ChainKindTest, TheRootServicesKindWhileItLives) {
  ProjectUtil::SetCurrentChainKindSource(nullptr);
  EXPECT_EQ(ProjectUtil::GetCurrentChainKind(), ChangeColorChainEnum::NoChain);

  // NoChain is included as a kind a living service can hold, besides being the answer when there
  // is no service.
  for (const auto kind : {ChangeColorChainEnum::Polygon, ChangeColorChainEnum::Base, ChangeColorChainEnum::NoChain}) {
    auto service = std::make_shared<ProjectService>(nullptr);
    service->SetCurrentChainKind(kind);
    ProjectUtil::SetCurrentChainKindSource(ProjectService::ChainKindSource(service));
    EXPECT_EQ(ProjectUtil::GetCurrentChainKind(), kind);
    // Dropping the last owner shows that the installed source doesn't keep the service alive.
    service.reset();
    EXPECT_EQ(ProjectUtil::GetCurrentChainKind(), ChangeColorChainEnum::NoChain) << "a gone service answers nothing";
  }

  // This service lives to the end of the test, so the NoChain below can only come from the reset
  // source.
  auto service = std::make_shared<ProjectService>(nullptr);
  service->SetCurrentChainKind(ChangeColorChainEnum::Base);
  ProjectUtil::SetCurrentChainKindSource(ProjectService::ChainKindSource(service));
  kiv::FacadeRegistry::ResetAll();
  EXPECT_EQ(ProjectUtil::GetCurrentChainKind(), ChangeColorChainEnum::NoChain) << "a reboot forgets the source";
}

}  // namespace
}  // namespace nerolu

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/native/PushSdk.h"
#include "game/app/util/OneSignalUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace nerolu {
namespace {

TEST(OneSignalUtilTest, InAppMessagesFollowTheLastTriggerAndTheIdIsOnlyLogged) {
  plat::Engine engine;
  plat::native::PushSdk::Reset();
  std::vector<std::string> lines;
  // The listener writes into a local vector by reference, so it must be removed before that vector
  // goes away.
  const int listener =
      plat::Application::AddLogMessageListener([&](const plat::LogMessage& m) { lines.push_back(m.condition); });

  OneSignalUtil::ShowInAppMessage("home");
  OneSignalUtil::ShowInAppMessage("shop");
  EXPECT_EQ(plat::native::PushSdk::Triggers(), (std::map<std::string, std::string>{{"ShowMessage", "shop"}}))
      << "one trigger key; the last value stands";

  // Logged once before the login and once after: the first line reads (none), the second carries
  // the id that belongs to user-7.
  OneSignalUtil::LogOneSignalId();
  plat::native::PushSdk::Login("user-7");
  OneSignalUtil::LogOneSignalId();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "push messaging user id: (none)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "push messaging user id: device-user-7"), lines.end());
  plat::Application::RemoveLogMessageListener(listener);
  plat::native::PushSdk::Reset();
}

}  // namespace
}  // namespace nerolu
