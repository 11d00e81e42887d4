// The small facilities: web-view destinations, chain colours, skill-effect help keys, the
// asset-location rewrite from config.

#include <gtest/gtest.h>

#include <string>

#include "framework/presentation/asset/AddressableController.h"
#include "framework/data/marker/MarkerController.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/ProjectConst.h"
#include "game/app/util/SmallUtilities.h"
#include "game/app/util/WebViewNavigation.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

// Checks small app helpers that are reached mostly through static calls: page resolving for the
// web view, colour and help-key lookups, the asset id rewrite and the per-item markers. Some of
// them keep what a test installs in static state, so a test that sets a page-parameter factory or
// an id transform removes it again at its end. The marker test needs a running engine as well,
// because setting a marker is a task that has to be driven to completion. The parameter type
// declared here lets a cast show that the installed factory's object came through.
struct JoinDialogParameter : kiv::IPageParameter {
  std::string none;
  [[nodiscard]] const std::string& MainSceneAddress() const override { return none; }
  [[nodiscard]] const std::vector<SceneData>* AddSceneAddressList() const override { return nullptr; }
};

TEST(WebViewNavigationTest, DestinationsResolveWithoutCaseOrSurroundingSpace) {
  // Starts non-empty so that the check below shows a hit overwriting the page, not leaving it as
  // it was.
  std::string page = "stale";
  std::shared_ptr<kiv::IPageParameter> parameter;
  EXPECT_TRUE(WebViewNavigation::TryResolve("  usergroups \n", page, parameter));
  EXPECT_EQ(page, "SettingProfile");
  EXPECT_EQ(parameter, nullptr) << "no factory installed yet";

  // The page comes from the destination alone; a factory adds the parameter. Without one, a hit
  // still succeeds with a null parameter, as above.
  WebViewNavigation::SetPageParameterFactory("UserGroups", [] { return std::make_shared<JoinDialogParameter>(); });
  EXPECT_TRUE(WebViewNavigation::TryResolve("UserGroups", page, parameter));
  EXPECT_NE(std::dynamic_pointer_cast<JoinDialogParameter>(parameter), nullptr);

  // On entering the loop both outputs hold the result of the last hit, so the first miss, one
  // letter short of a real destination, shows that a failed resolve clears them. A caller cannot
  // be left with the previous page.
  for (const char* miss : {"UserGroup", "", "   ", "Shop"}) {
    EXPECT_FALSE(WebViewNavigation::TryResolve(miss, page, parameter)) << miss;
    EXPECT_EQ(page, "");
    EXPECT_EQ(parameter, nullptr);
  }
  // The factory outlives the test, and the check above for a null parameter holds only while none
  // is installed.
  WebViewNavigation::SetPageParameterFactory("UserGroups", nullptr);
}

TEST(ChangeColorDefineTest, ChainColoursAreTheTablesEightBitValues) {
  const auto sub3 = ChangeColorDefine::GetColor(ChangeColorChainEnum::Polygon, ChangeColorDefineColorType::Sub3);
  // Each byte is divided by 255, so 0x82, which is 130, becomes about 0.5098.
  EXPECT_FLOAT_EQ(sub3.r, 0x82 / 255.0f);
  EXPECT_FLOAT_EQ(sub3.g, 0x47 / 255.0f);
  EXPECT_FLOAT_EQ(sub3.b, 0xE5 / 255.0f);
  // The expected alpha is written to six decimals, which is too coarse for the few-ULP comparison
  // used on the other channels.
  EXPECT_NEAR(sub3.a, 0.494118f, 1e-6);
  const auto main = ChangeColorDefine::GetColor(ChangeColorChainEnum::Polygon, ChangeColorDefineColorType::Main);
  EXPECT_FLOAT_EQ(main.r, 0x81 / 255.0f);
  EXPECT_FLOAT_EQ(main.b, 0xE7 / 255.0f);
  // An out-of-range colour type answers opaque white, while an out-of-range chain, further down,
  // throws.
  EXPECT_EQ(ChangeColorDefine::GetColor(ChangeColorChainEnum::Base, static_cast<ChangeColorDefineColorType>(9)),
            plat::Color(1, 1, 1, 1));
  EXPECT_EQ(ChangeColorDefine::GetColor(ChangeColorChainEnum::NoChain, ChangeColorDefineColorType::Sub4).a, 0.0f);
  EXPECT_THROW((void)ChangeColorDefine::GetColor(static_cast<ChangeColorChainEnum>(3), ChangeColorDefineColorType::Main),
               std::out_of_range);
  // Checked while compiling, so a changed name or id stops the build before any test runs.
  static_assert(ProjectConst::PageHeaderId == kiv::Kiv::H("UIPageHeader"));
}

TEST(SkillEffectHelpTest, OnlyTheSixEffectsHaveHelp) {
  EXPECT_EQ(SkillEffectHelpPopupContent::Key(ETackleSkillEffectType::REVIVAL), "iBtn_SkillEffect_Revival");
  EXPECT_EQ(SkillEffectHelpPopupContent::Key(EItemSkillEffectType::LURE_BOOST), "iBtn_SkillEffect_LureBoost");
  // A type without help answers empty text and does not throw, so a caller can ask for any of
  // these values.
  for (const auto type : {ETackleSkillEffectType::ITEM_USE, ETackleSkillEffectType::TEST, ETackleSkillEffectType::NUM}) {
    EXPECT_EQ(SkillEffectHelpPopupContent::Get(type), "");
  }
  EXPECT_EQ(SkillEffectHelpPopupContent::Get(EItemSkillEffectType::NUM), "");
}

TEST(ProjectAddressableUtilTest, TheRewriteFollowsTheConfigAndAnEmptySourceKeepsTheLastOne) {
  test::EnvFixture f;
  // Runs the transform anew at each call, so each check sees the registration in force at that
  // moment.
  const auto rewritten = [&] { return f.assets.TransformInternalId("https://internal.test/asset/Android/1.0/catalog.bin"); };
  {
    // The config lives only for this block and the check comes after it, so the rewrite has to
    // work from values read during registration.
    test::ScopedConfig config({{"AssetServerInternalIdReplaceFrom", "https://internal.test/"},
                               {"AssetServerUrl", "https://cdn.test/"}});
    ProjectAddressableUtil::RegisterProductionInternalIdTransform();
  }
  EXPECT_EQ(rewritten(), "https://cdn.test/asset/Android/1.0/catalog.bin");
  {
    // With no source prefix in the config, registering again changes nothing: the new server is
    // ignored too, and the earlier pair stays in use as a whole.
    test::ScopedConfig config({{"AssetServerUrl", "https://other.test/"}, {"Unrelated", "x"}});
    ProjectAddressableUtil::RegisterProductionInternalIdTransform();
  }
  EXPECT_EQ(rewritten(), "https://cdn.test/asset/Android/1.0/catalog.bin");
  // After this the id comes back unchanged, and no rewrite is left behind for later tests.
  ProjectAddressableUtil::UnregisterProductionInternalIdTransform();
  EXPECT_EQ(rewritten(), "https://internal.test/asset/Android/1.0/catalog.bin");
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

class MarkerUtilTest : public test::SaveDataFixture {
 protected:
  // Runs the engine until the task ends, so the next line can read the marker that was set.
  void Await(plat::Task<> task) { engine.RunUntilComplete(task); }
};

TEST_F(MarkerUtilTest, FamiliesHaveTheirOwnKeysAndUnboundMarkersReadUnset) {
  EXPECT_FALSE(MarkerUtil::IsTackleListTackleMarker("42")) << "no marker store bound";
  // Without a store the set still completes, so callers may await it at any time.
  Await(MarkerUtil::SetTackleListTackleMarkerAsync("42", true, {}));

  test_support::FrameworkScope scope;
  const auto markers = scope.AddService(std::make_shared<kiv::MarkerController>());
  scope.Start(engine);
  // The controller is added and started first; the static calls below reach it through this util.
  MarkerUtil util(markers);
  EXPECT_NE(MarkerUtil::CreateTackleListTackleMarkerHash("42"), MarkerUtil::CreateTackleDetailUnlockMarkerHash("42"));
  // The key is the hash of a family prefix followed by the id, here "OtherListOther" and "7". That
  // is why id 42 can be marked in one family and stay unset in the others.
  EXPECT_EQ(MarkerUtil::CreateOtherListOtherMarkerHash("7"), kiv::Kiv::H("OtherListOther7"));
  Await(MarkerUtil::SetTackleListTackleMarkerAsync("42", true, {}));
  EXPECT_TRUE(MarkerUtil::IsTackleListTackleMarker("42"));
  EXPECT_FALSE(MarkerUtil::IsTackleDetailUnlockMarker("42"));
  EXPECT_FALSE(MarkerUtil::IsTackleBoxListTackleBoxMarker("42"));
  Await(MarkerUtil::SetTackleListTackleMarkerAsync("42", false, {}));
  EXPECT_FALSE(MarkerUtil::IsTackleListTackleMarker("42"));
  util.Dispose();
}

}  // namespace
}  // namespace nerolu
