#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "game/app/settings/InGameSettings.h"

namespace nerolu {
namespace {

// The settings asset is outside input: a number its field cannot hold must fail the read
// rather than wrap into a nonsense pace or rate.
TEST(InGameSettingsReadTest, NumbersOutsideTheirFieldFailTheRead) {
  struct Case {
    const char* json;
    bool reads;
  };
  const Case cases[] = {
      {R"({"waveSpeedChangePercent": 40, "pollingInterval": 2.5})", true},
      {R"({"waveSpeedChangePercent": 40.0})", true},
      {R"({"waveSpeedChangePercent": -2147483648})", true},
      {R"({"waveSpeedChangePercent": 36666666666666666666666666666666660})", false},
      {R"({"waveSpeedChangePercent": 2147483648})", false},
      {R"({"waveSpeedNormalMilliSec": -1e300})", false},
      {R"({"pollingInterval": 1e300})", false},
      {R"({"pollingInterval": "3"})", false},
  };
  for (const Case& c : cases) {
    const auto j = nlohmann::json::parse(c.json);
    if (c.reads) {
      EXPECT_NO_THROW((void)j.get<InGameSettings>()) << c.json;
    } else {
      EXPECT_THROW((void)j.get<InGameSettings>(), nlohmann::json::exception) << c.json;
    }
  }
  const auto read = nlohmann::json::parse(R"({"waveSpeedChangePercent": 40.0, "pollingInterval": 2.5})").get<InGameSettings>();
  EXPECT_EQ(read.waveSpeedChangePercent, 40);
  EXPECT_FLOAT_EQ(read.pollingInterval, 2.5f);
  EXPECT_EQ(read.waveSpeedNormalMilliSec, 1000) << "a missing field keeps its default";
}

}  // namespace
}  // namespace nerolu
