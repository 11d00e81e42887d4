/*
 * One test that turns JSON text into UIComponentSettings and checks what a present, a missing, a
 * null and a wrongly typed member each become.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/ui/component/UIComponentSettings.h"

namespace kiv {
namespace {

TEST(UIComponentSettings, ReadsEntriesAndDefaultsMissingMembers) {
  const auto json = nlohmann::json::parse(R"({"componentSettingsDataList": [
      {"name": "Header", "dirName": "Common", "category": "Bar", "isResident": true,
       "componentAssetRef": {"guid": "ui/header"}, "IsNotExists": true},
      {"name": "Footer", "componentAssetRef": null}]})");
  const auto settings = json.get<UIComponentSettings>();
  ASSERT_EQ(settings.componentSettingsDataList.size(), 2u);
  const auto& header = settings.componentSettingsDataList[0];
  EXPECT_EQ(header.name, "Header");
  EXPECT_EQ(header.dirName, "Common");
  EXPECT_EQ(header.category, "Bar");
  EXPECT_TRUE(header.isResident);
  EXPECT_EQ(header.componentAssetRef.RuntimeKey(), "ui/header");
  EXPECT_TRUE(header.IsNotExists);
  // Footer has no dirName or isResident and a null asset reference: the string comes back empty,
  // the flag false and the reference with an empty key.
  const auto& footer = settings.componentSettingsDataList[1];
  EXPECT_EQ(footer.dirName, "");
  EXPECT_FALSE(footer.isResident);
  EXPECT_EQ(footer.componentAssetRef.RuntimeKey(), "");
  EXPECT_TRUE(nlohmann::json::object().get<UIComponentSettings>().componentSettingsDataList.empty());
  // Defaults cover absent members only; a flag that is present as the string "yes" makes the whole
  // conversion throw.
  EXPECT_THROW((void)nlohmann::json::parse(R"({"componentSettingsDataList": [{"isResident": "yes"}]})")
                   .get<UIComponentSettings>(),
               nlohmann::json::type_error);
}

}  // namespace
}  // namespace kiv
