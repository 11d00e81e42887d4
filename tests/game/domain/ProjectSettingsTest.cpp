// The project settings asset: the defaults of a new settings object and the reading of an
// asset that sets only some fields.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/domain/ProjectSettings.h"

namespace nerolu {
namespace {

TEST(ProjectSettingsTest, MissingFieldsKeepTheirDefaultsAndEveryFieldRoundTrips) {
  const auto settings = nlohmann::json::parse(R"({"collectionCacheExpirationDateSec": 12.5,
      "acquiredTimeElapsed": [24, 48], "shaderVariantCollection": "Shaders/Warmup",
      "touchCloseTimeMilliseconds": 350, "whaleCacheExpirationDateSec": null})")
                            .get<ProjectSettings>();
  EXPECT_FLOAT_EQ(settings.collectionCacheExpirationDateSec, 12.5F);
  EXPECT_EQ(settings.acquiredTimeElapsed, (std::vector<std::int32_t>{24, 48}));
  EXPECT_EQ(settings.shaderVariantCollection, "Shaders/Warmup");
  EXPECT_EQ(settings.touchCloseTimeMilliseconds, 350);
  // Defaults where the asset sets nothing (or null).
  EXPECT_FLOAT_EQ(settings.pageCommonInfoCacheExpirationDateSec, 200);
  EXPECT_FLOAT_EQ(settings.rankingCacheExpirationDateSec, 600);
  EXPECT_FLOAT_EQ(settings.whaleCacheExpirationDateSec, 180);
  EXPECT_FLOAT_EQ(settings.ethDollarRate, 1000);
  EXPECT_FLOAT_EQ(settings.campaignBannerRotationIntervalSec, 8);
  EXPECT_EQ(settings.flickEnableMilliseconds, 0);
  EXPECT_EQ(settings.chatSiteHost, "");  // no host: the chat page gets no token

  const nlohmann::json written = settings;
  EXPECT_EQ(written.size(), 21U);  // every field of the settings object, by its own name
  const auto back = written.get<ProjectSettings>();
  EXPECT_EQ(nlohmann::json(back), written);
}

}  // namespace
}  // namespace nerolu
