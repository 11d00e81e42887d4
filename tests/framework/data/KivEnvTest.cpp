// The application version shown with errors: config "App.Version", "1.0.0" without it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/config/KivEnv.h"

namespace kiv {
namespace {

TEST(KivEnvTest, TheAppVersionComesFromTheConfigWithItsDefault) {
  // This check has to come first, while no provider and no KivConfig exist; further down it would
  // only repeat the missing-key case.
  EXPECT_EQ(KivEnv::GetConfigAppVersion(), "1.0.0") << "without a config provider";
  auto provider = std::make_shared<ConfigProvider>();
  KivConfig config{provider};
  // Entries are named by the decimal text of the key's hash, not by the key itself. A parsed file
  // that lacks the version key still gives the default.
  provider->ParseFile(R"({"all":[{"name":)" + std::to_string(Kiv::H("App.Fps")) + R"(,"value":"60"}]})");
  EXPECT_EQ(KivEnv::GetConfigAppVersion(), "1.0.0") << "without the key";
  provider->ParseFile(R"({"all":[{"name":)" + std::to_string(Kiv::H("App.Version")) + R"(,"value":"2.7.1"}]})");
  EXPECT_EQ(KivEnv::GetConfigAppVersion(), "2.7.1");
}

}  // namespace
}  // namespace kiv
