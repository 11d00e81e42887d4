// The crash reporter's user id from the player's support id: given only when there is a
// support id and a crash reporter, and the reporter's last id stays when the id is empty.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/device/analytics/CrashlyticsController.h"
#include "game/app/env/EnvUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/CrashReportSdk.h"

namespace nerolu {
namespace {

class EnvUtilCrashReportTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::native::CrashReportSdk::Reset(); }
  void TearDown() override {
    EnvUtil::SetGetSupportIdFunc(nullptr);
    plat::native::CrashReportSdk::Reset();
  }
  plat::Engine engine;
};

TEST_F(EnvUtilCrashReportTest, TheReporterReceivesTheSupportIdOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    bool withReporter;
    const char* supportId;
    const char* expected;  // the reporter's user id afterwards (it held "S1" before)
  };
  const Case cases[] = {
      {"a support id", true, "S42", "S42"},
      {"no support id yet", true, "", "S1"},
      {"no crash reporter", false, "S42", "S1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::native::CrashReportSdk::SetUserId("S1");
    const auto object = plat::GameObject::Create("CrashlyticsController");
    std::shared_ptr<kiv::CrashlyticsController> reporter;
    if (c.withReporter) reporter = object->AddComponent<kiv::CrashlyticsController>();
    EnvUtil env(EnvUtil::Services{{}, {}, {}, {}, {}});
    env.SetCrashReporter(reporter);
    const std::string id = c.supportId;
    EnvUtil::SetGetSupportIdFunc([id] { return id; });
    EnvUtil::SetCrashlyticsToSupportId();
    EXPECT_EQ(plat::native::CrashReportSdk::UserId(), c.expected);
    env.Dispose();
  }
}

}  // namespace
}  // namespace nerolu
