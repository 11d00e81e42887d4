// The game's tips, cloud and seagull fades on the facade's fade rig with templates of
// their own: the tips read from the tips service on every cover (the market tip left out,
// one random start shared by pictures and messages, the white picture without the
// tutorial feature, the timeline paused and the content opaque however the cover ends);
// the cloud's count-down on both number labels before the uncover; the seagull's own
// material copy and its mask scale each frame; covering a covered fade and uncovering an
// uncovered one; what 100 covers leave behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/domain/tips/TipsInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/protocol/master/TipsMasterDataTable.h"
#include "game/ui/controls/display/UICommonTips.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/fade/UICloudFade.h"
#include "game/ui/fade/UISeagullFade.h"
#include "game/ui/fade/UITipsFade.h"
#include "game/ui/fade/UITipsFadeTestViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/Container.h"
#include "platform/engine/Material.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Sprite.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/render/ScreenCapture.h"
#include "tests/game/ui/UIUtilFadeFixture.h"

namespace nerolu {
namespace {

using Row = TipsMasterDataTableData;

// Encodes a four by four picture whose 64 bytes (4 * 4 pixels of 4 channels) are all 0x40. Each
// tip file gets these same bytes, so the tests tell the pictures apart by sprite name and not by
// content.
std::string TipsPng() {
  const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x40);
  const auto png = plat::EncodePng(4, 4, rgba);
  return {png.begin(), png.end()};
}

// Builds one template node with a rect. The "children" key is written only for a non-empty array,
// so a leaf such as "Number" carries no such key.
nlohmann::json FadePart(const char* name, nlohmann::json components, nlohmann::json children = nlohmann::json::array()) {
  nlohmann::json part = {{"name", name}, {"rect", true}, {"components", std::move(components)}};
  if (!children.empty()) part["children"] = std::move(children);
  return part;
}

// SetUp puts templates, texts and pictures into the store, starts the services and then the fades.
// A test picks its rows with SetTable, takes the fade through Tips or Fade, and drives covers
// through the static UIUtil calls. The facade objects are built in SetUp and released by hand in
// TearDown.
class GameFadesTest : public test::UIUtilFadeFixture {
 protected:
  void SetUp() override {
    UIUtilFadeFixture::SetUp();
    // These two types are named by the tips template, so they are registered before Start brings
    // the templates up. TearDown takes both out again, so the registration does not outlive the
    // test.
    plat::ComponentRegistry::Register<plat::CanvasGroup>("CanvasGroup");
    plat::ComponentRegistry::Register<UICommonTips>("UICommonTips");
    // The references are paths below the template's root, so "Content/CommonTips" has to match the
    // nesting of the children. The timeline's 0.5 is long enough that three frames do not finish
    // it, which the cancel test depends on.
    Put("UI/TipsShown.prefab",
        nlohmann::json{{"name", "Tips"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UITipsFade"},
                          {"timeLineDirector", "Director"},
                          {"commonTips", "Content/CommonTips"},
                          {"contentCanvasGroup", "Content"}}}},
                       {"children",
                        {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", 0.5}}}}},
                         FadePart("Content", {{{"$type", "CanvasGroup"}}},
                                  nlohmann::json::array({FadePart("CommonTips", {{{"$type", "UICommonTips"}}})}))}}});
    // "Count" starts inactive and holds both labels. The count-down test reads its active flag as
    // the sign that a number is on the screen, so switching it on here would make that test record
    // text too early.
    Put("UI/CloudShown.prefab",
        nlohmann::json{{"name", "Cloud"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UICloudFade"},
                          {"timeLineDirector", "Director"},
                          {"countAnimationPlayer", "Count"},
                          {"countNumText", "Count/Number"},
                          {"countBgNumText", "Count/Backdrop"}}}},
                       {"children",
                        {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", 0.5}}}}},
                         {{"name", "Count"},
                          {"rect", true},
                          {"active", false},
                          {"components", {{{"$type", "ClipAnimation"}}}},
                          {"children", nlohmann::json::array({FadePart("Number", {{{"$type", "Text"}}}),
                                                              FadePart("Backdrop", {{{"$type", "Text"}}})})}}}}});
    // The two sizes feed the mask checks: the seagull is 200 * 0.5 = 100 wide on a 400 wide
    // picture and 100 * 2 = 200 high on an 800 high one. The axes use different numbers, so a
    // swapped width and height would show. The _Softness value is there to prove that the material
    // copy takes over the template's properties.
    Put("UI/SeagullShown.prefab",
        nlohmann::json{{"name", "Seagull"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UISeagullFade"},
                          {"timeLineDirector", "Director"},
                          {"capturedRawImage", "Captured"},
                          {"seagullRawImage", "Seagull"},
                          {"seagullFadeMaterial", {{"name", "SeagullMask"}, {"properties", {{"_Softness", 0.5}}}}}}}},
                       {"children",
                        {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", 0.5}}}}},
                         {{"name", "Captured"},
                          {"rect", true},
                          {"transform", {{"sizeDelta", {400, 800}}}},
                          {"components", {{{"$type", "RawImage"}}}}},
                         {{"name", "Seagull"},
                          {"rect", true},
                          {"transform", {{"sizeDelta", {200, 100}}, {"localScale", {0.5, 2, 1}}}},
                          {"components", {{{"$type", "RawImage"}}}}}}}});
    // The market tip has a text here and a picture below like the others. When it is absent from a
    // cover, it was left out on purpose and did not merely fail to load.
    Put("Localization/HelpString.json",
        nlohmann::json{{"name", "HelpString"},
                       {"entries",
                        {{"Loading_Tips_Nergy", {{"en-US", "Nergy runs the reels"}}},
                         {"Loading_Tips_Chance", {{"en-US", "Luck comes to the patient"}}},
                         {"Loading_Tips_Zone", {{"en-US", "Every zone has its fish"}}},
                         {"Loading_Tips_Buy_Market", {{"en-US", "Buy on the market"}}}}}});
    for (const char* name : {"tip_a", "tip_b", "tip_c", "tip_market", "loading_tips_002", "loading_tips_003"})
      Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/CommonNonAtlas/Tips/" + name + ".png", TipsPng());

    auto localizationObject = plat::GameObject::Create("Localization");
    localizeController = localizationObject->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "HelpString";
    localizeController->commonLocalizeStringTables.push_back(plat::TableReference::ByName("HelpString"));
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    StartServices(localizeController);
    // The tests compare messages with English texts, so the locale is fixed to en-US once the
    // services have started. If the active list does not hold it, nothing is selected and the text
    // comparisons would then tell.
    if (const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US")) kiv::KivLocalize::SetSelectLocale(*locale);

    auto loaderHost = plat::GameObject::Create("Loader");
    assetLoader = loaderHost->AddComponent<AssetLoader>();
    // The loader starts asynchronously, so the engine is run until it is done. The covers below
    // load their tip pictures through it.
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(started);
    assetFacade = std::make_unique<AssetUtil>(assetLoader);
    tipsFacade = std::make_unique<TipsInfoUtil>(tipsService);
    versionFacade = std::make_unique<VersionInfoUtil>(versionService);
    // On by default, so a test that does not care about the feature gets the tip pictures and
    // IsWhiteImage stays false.
    SetTutorial(true);

    kiv::Kiv::SetOnline(true);  // online the container makes the model that reads the tips service
    plat::di::ContainerBuilder builder;
    // The container gets the same service instance that tipsFacade was built on, so the view model
    // it makes reads the rows SetTable writes.
    builder.RegisterInstance<TipsInfoService>(tipsService);
    builder.Register<UITipsFadeViewModel>(&UITipsFadeViewModel::Create);
    scope = builder.Build();
    // Comes last, when the component types, templates, services and container are all in place.
    Start("TipsShown", "CloudShown", "SeagullShown");
  }
  // Undoes SetUp roughly backwards: the facades go before the loader they were built on is
  // disposed, and the base fixture is torn down last. The loader is tested for null because gtest
  // also runs TearDown when SetUp stopped early.
  void TearDown() override {
    versionFacade.reset();
    tipsFacade.reset();
    assetFacade.reset();
    if (assetLoader) assetLoader->Dispose();
    kiv::AddressableController::UnloadAll();
    localizeFacade.reset();
    plat::ComponentRegistry::Unregister("CanvasGroup");
    plat::ComponentRegistry::Unregister("UICommonTips");
    UIUtilFadeFixture::TearDown();
  }

  // Puts a new table object in the container instead of editing the old one. The fade is not told
  // about it, so new rows can reach the screen only if the next cover reads the table again.
  void SetTable(std::vector<Row> rows) {
    auto table = std::make_shared<TipsMasterDataTable>();
    table->DataList = std::move(rows);
    models->Set(table);
  }
  // Feeds the feature through the version answer's JSON text, so the parser takes part too.
  // Switching it off sends an empty feature list, not an answer without one.
  void SetTutorial(bool on) {
    const nlohmann::json features = on ? nlohmann::json::array({"tutorial"}) : nlohmann::json::array();
    versionService->Domain()->SetVersionInfo(
        GetVersionApiResult::ReadJsonText(nlohmann::json{{"versions", {{"features", features}}}}.dump()));
  }
  /// The tips fade with the container's view model (wired to the tips service).
  std::shared_ptr<UITipsFade> Tips() {
    auto tips = Fade<UITipsFade>(UIUtil::TipsFadeKey);
    // The model is replaced only when the fade holds another one. Calling this twice therefore
    // does not wire the same model again.
    if (tips->TipsViewModel() != scope->Resolve<UITipsFadeViewModel>()) tips->SetTipsViewModel(scope->Resolve<UITipsFadeViewModel>());
    return tips;
  }
  /// What the tips view was last given.
  std::shared_ptr<UICommonTipsViewModel> Shown(const UITipsFade& tips) const {
    // The cast yields null when the view has no model or one of another type, which is why the
    // random start test asserts on the result before using it. The returned pointer keeps the
    // model readable after the uncover.
    return std::dynamic_pointer_cast<UICommonTipsViewModel>(tips.CommonTips.Get(tips)->ViewModel());
  }
  /// Covers and uncovers once; the tips the cover showed.
  std::shared_ptr<UICommonTipsViewModel> CoverOnce(UITipsFade& tips) {
    // The tips are read between cover and uncover, while they are on the screen. The uncover is
    // part of the helper because a covered fade ignores a further cover, so without it the next
    // call would load nothing. The check is an EXPECT since gtest's ASSERT cannot be used in a
    // function that returns a value.
    auto out = UIUtil::TipsFadeOutAsync(0, 1, nullptr, {});
    Run(out);
    EXPECT_TRUE(Covered(tips));
    auto shown = Shown(tips);
    auto in = UIUtil::TipsFadeInAsync(0, 1, nullptr, {});
    Run(in);
    return shown;
  }

  // Members are built in the order they are declared, so models has to stand before modelFacade,
  // which takes it in its initialiser. On destruction the facade goes first.
  std::shared_ptr<kiv::DataModelContainer> models = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade{models};
  std::shared_ptr<TipsInfoService> tipsService = std::make_shared<TipsInfoService>();
  std::shared_ptr<VersionInfoService> versionService = std::make_shared<VersionInfoService>();
  std::unique_ptr<TipsInfoUtil> tipsFacade;
  std::unique_ptr<VersionInfoUtil> versionFacade;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assetFacade;
  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> localizeController;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
  std::shared_ptr<plat::di::IObjectResolver> scope;
};

TEST_F(GameFadesTest, EveryCoverReadsTheTipsAgainLeavesTheMarketTipOutAndStartsAtOneRandomTip) {
  // The market tip stands second, in the middle of the list. Leaving it out must close the gap, so
  // that tip_b follows tip_a directly.
  SetTable({{1, "Loading_Tips_Nergy", "tip_a"},
            {2, "Loading_Tips_Buy_Market", "tip_market"},
            {3, "Loading_Tips_Chance", "tip_b"},
            {4, "Loading_Tips_Zone", "tip_c"}});
  const std::map<std::string, std::string> messageOf = {{"tip_a", "Nergy runs the reels"},
                                                        {"tip_b", "Luck comes to the patient"},
                                                        {"tip_c", "Every zone has its fish"}};
  const std::vector<std::string> order = {"tip_a", "tip_b", "tip_c"};
  auto tips = Tips();
  // A fixed seed makes each run draw the same starts. With three equally likely starts, 24 draws
  // miss one of them in roughly 0.02 percent of seeds, so the check for three different starts is
  // not a matter of luck.
  kiv::RandomUtil::SetSeed(20261229);
  std::set<std::string> starts;
  for (int cover = 0; cover < 24; ++cover) {
    const auto shown = CoverOnce(*tips);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->SpriteList.size(), 3u) << "the market tip is never shown";
    ASSERT_EQ(shown->MessageList.size(), 3u);
    const auto first = std::find(order.begin(), order.end(), shown->SpriteList[0]->name());
    ASSERT_NE(first, order.end());
    // Follows the list round from whichever tip came first. If tip_c at index 2 is first, the
    // expected indexes are 2, then 3 % 3 = 0, then 4 % 3 = 1, which is tip_c, tip_a, tip_b.
    // Looking up each message by its picture shows that both lists were turned by the same amount.
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string& picture = shown->SpriteList[i]->name();
      EXPECT_EQ(picture, order[(static_cast<std::size_t>(first - order.begin()) + i) % 3]) << "the cyclic order is kept";
      EXPECT_EQ(shown->MessageList[i], messageOf.at(picture)) << "each message stays with its picture";
    }
    EXPECT_FALSE(shown->IsWhiteImage);
    starts.insert(shown->SpriteList[0]->name());
  }
  EXPECT_EQ(starts.size(), 3u) << "every tip is a start on some cover";

  // The table changes between two covers: the next cover shows the new one.
  SetTable({{7, "Loading_Tips_Zone", "tip_c"}});
  auto single = CoverOnce(*tips);
  ASSERT_EQ(single->SpriteList.size(), 1u);
  EXPECT_EQ(single->SpriteList[0]->name(), "tip_c");
  EXPECT_EQ(single->MessageList, (std::vector<std::string>{"Every zone has its fish"}));

  // Only the market tip: an empty tips view covers the screen.
  SetTable({{2, "Loading_Tips_Buy_Market", "tip_market"}});
  // CoverOnce checks that the screen is covered before it hands back the tips, so this also shows
  // that an empty list does not stop the cover.
  const auto none = CoverOnce(*tips);
  EXPECT_TRUE(none->SpriteList.empty());
  EXPECT_TRUE(none->MessageList.empty());
}

TEST_F(GameFadesTest, WithoutTheTutorialFeatureTheTipsViewShowsTheWhitePicture) {
  SetTable({{1, "Loading_Tips_Nergy", "tip_a"}});
  auto tips = Tips();
  // Off, on and off again: the flag has to follow the feature in both directions, so a value
  // remembered from the first cover would fail.
  for (const bool tutorial : {false, true, false}) {
    SetTutorial(tutorial);
    EXPECT_EQ(CoverOnce(*tips)->IsWhiteImage, !tutorial) << "tutorial " << tutorial;
  }
}

TEST_F(GameFadesTest, HoweverTheTipsCoverEndsTheTimelineIsPausedAndTheContentOpaque) {
  SetTable({{1, "Loading_Tips_Nergy", "tip_a"}});
  auto tips = Tips();
  auto group = tips->contentCanvasGroup.Get(*tips);
  auto director = tips->TimeLineDirector();
  const auto viewModel = tips->TipsViewModel();
  // Kept so that the real loader can be put back after the failing one has had its turn.
  const auto wired = viewModel->LoadTipFunc;

  // Completed.
  group->set_alpha(0.25f);
  auto out = UIUtil::TipsFadeOutAsync(0, 1, nullptr, {});
  Run(out);
  EXPECT_TRUE(Covered(*tips));
  EXPECT_EQ(director->state(), plat::PlayState::Paused);
  EXPECT_EQ(group->alpha(), 1.0f);
  auto in = UIUtil::TipsFadeInAsync(0, 1, nullptr, {});
  Run(in);

  // Failed while loading: the overlay never became visible.
  viewModel->LoadTipFunc = [](UITipsFadeViewModel&, plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("no master data");
  };
  group->set_alpha(0.5f);
  // Set running by hand, because this cover fails before it gets to its timeline. Without it the
  // director would still be paused from the cover before and the check would prove nothing.
  director->Play();
  auto failed = UIUtil::TipsFadeOutAsync(0, 1, nullptr, {});
  // Only waits for the end. The error is then raised by Result, inside the EXPECT_THROW.
  ASSERT_TRUE(engine.RunUntil([&] { return failed.IsCompleted(); }));
  EXPECT_THROW(failed.Result(), std::runtime_error);
  EXPECT_FALSE(tips->gameObject().activeSelf());
  EXPECT_EQ(director->state(), plat::PlayState::Paused);
  EXPECT_EQ(group->alpha(), 1.0f);

  // Cancelled half way through the timeline.
  viewModel->LoadTipFunc = wired;
  group->set_alpha(0.0f);
  plat::CancellationTokenSource cts;
  auto cancelled = UIUtil::TipsFadeOutAsync(0, 1, nullptr, cts.Token());
  // Three frames bring the cover into its timeline without ending it, and the assertion below
  // holds the test to that. The two frames after the cancel give the task time to notice the
  // token.
  engine.StepFrames(3);
  ASSERT_FALSE(cancelled.IsCompleted());
  cts.Cancel();
  engine.StepFrames(2);
  ASSERT_TRUE(cancelled.IsCompleted());
  EXPECT_THROW(cancelled.Result(), plat::OperationCanceledException);
  EXPECT_EQ(director->state(), plat::PlayState::Paused);
  EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(GameFadesTest, CoveringACoveredFadeAndUncoveringAnUncoveredOneDoNothing) {
  SetTable({{1, "Loading_Tips_Nergy", "tip_a"}});
  auto tips = Tips();
  int loads = 0;
  const auto wired = tips->TipsViewModel()->LoadTipFunc;
  // Counts the loads and passes them on. The original function is captured by value, since the
  // field it came from now holds this lambda and calling through the field would recurse.
  tips->TipsViewModel()->LoadTipFunc = [&loads, wired](UITipsFadeViewModel& model, plat::CancellationToken token) {
    ++loads;
    return wired(model, std::move(token));
  };
  auto cloud = Fade<UICloudFade>(UIUtil::CloudFadeKey);
  auto cloudModel = std::make_shared<UICloudFadeViewModel>();
  cloudModel->DisplayCountDownNum = 2;
  cloud->SetCloudViewModel(cloudModel);
  auto seagull = Fade<UISeagullFade>(UIUtil::SeagullFadeKey);

  // One row for each kind of fade. The base pointer and the two function pointers let the same
  // steps run for all three, whose facade calls share one signature.
  struct Case {
    const char* name;
    std::shared_ptr<kiv::UITimeLineFadeBase> fade;
    plat::Task<> (*cover)(float, float, UIUtil::FadeCallback, plat::CancellationToken);
    plat::Task<> (*uncover)(float, float, UIUtil::FadeCallback, plat::CancellationToken);
  };
  const Case cases[] = {
      {"tips", tips, &UIUtil::TipsFadeOutAsync, &UIUtil::TipsFadeInAsync},
      {"cloud", cloud, &UIUtil::CloudFadeOutAsync, &UIUtil::CloudFadeInAsync},
      {"seagull", seagull, &UIUtil::SeagullFadeOutAsync, &UIUtil::SeagullFadeInAsync},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto captures = plat::ScreenCapture::CaptureCount();
    bool uncoverCalled = false;
    // Nothing is covered yet, so this uncover has to end without calling back and without showing
    // the fade. In the cloud's round the count-down is enabled at this point, so the empty label
    // really means that no count was started.
    auto idle = c.uncover(0, 1, [&] { uncoverCalled = true; }, {});
    Run(idle);
    EXPECT_FALSE(uncoverCalled);
    EXPECT_FALSE(c.fade->gameObject().activeSelf());
    EXPECT_EQ(cloud->countNumText.Get(*cloud)->text(), "") << "no count-down without a cover";

    auto out = c.cover(0, 1, nullptr, {});
    Run(out);
    ASSERT_TRUE(Covered(*c.fade));
    // Both counters are read after the first cover, so the comparisons below measure the second
    // cover alone.
    const int loadsAfterCover = loads;
    const auto capturesAfterCover = plat::ScreenCapture::CaptureCount();
    bool secondCalled = false;
    auto twice = c.cover(0, 1, [&] { secondCalled = true; }, {});
    EXPECT_TRUE(twice.IsCompleted()) << "a covered fade does not wait";
    Run(twice);
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(loads, loadsAfterCover) << "no second load of the tips";
    EXPECT_EQ(plat::ScreenCapture::CaptureCount(), capturesAfterCover) << "no second capture";
    // An upper limit and not an exact count, because the same line serves fades that take no
    // picture.
    EXPECT_LE(plat::ScreenCapture::CaptureCount() - captures, 1);

    cloudModel->IsDisplayCountDownEnable = false;  // the uncover below does not count
    auto in = c.uncover(0, 1, nullptr, {});
    Run(in);
    EXPECT_FALSE(c.fade->gameObject().activeSelf());
    // Switched on again for the next round, whose idle uncover must not count even though counting
    // is allowed.
    cloudModel->IsDisplayCountDownEnable = true;
  }
  // The counter spans all three rounds: only the first cover of the tips loaded, and neither the
  // cloud nor the seagull touched the tips.
  EXPECT_EQ(loads, 1);
}

TEST_F(GameFadesTest, TheCloudShowsTheCountOnBothLabelsOnePlayEachThenUncovers) {
  auto cloud = Fade<UICloudFade>(UIUtil::CloudFadeKey);
  auto viewModel = std::make_shared<UICloudFadeViewModel>();
  cloud->SetCloudViewModel(viewModel);
  auto number = cloud->countNumText.Get(*cloud);
  auto backdrop = cloud->countBgNumText.Get(*cloud);
  auto count = cloud->countAnimationPlayer.Get(*cloud);
  struct Case {
    const char* name;
    int from;
    bool enabled;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"three, on", 3, true, {"3", "2", "1"}},
      {"one, on", 1, true, {"1"}},
      {"three, off", 3, false, {}},
      {"zero, on", 0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewModel->DisplayCountDownNum = c.from;
    viewModel->IsDisplayCountDownEnable = c.enabled;
    // Both labels are emptied so that a number left over from the case before cannot be recorded
    // as this one's.
    number->set_text("");
    backdrop->set_text("");
    // The forced cover is complete as soon as the call returns, so the frames stepped below belong
    // to the uncover alone.
    UIUtil::CloudFadeOutForce();
    ASSERT_TRUE(Covered(*cloud));
    std::vector<std::string> seen;
    bool shownWhileCovered = true;
    auto in = UIUtil::CloudFadeInAsync(0, 1, nullptr, {});
    // Steps one frame at a time and samples the label while the count is active. A number stays up
    // for many frames, so it is stored only when it differs from the last one: a count from three
    // gives "3", "2", "1". The timeline's time has to stay at zero during that, as the uncover may
    // start only after the count.
    while (!in.IsCompleted()) {
      if (count->gameObject().activeSelf()) {
        if (seen.empty() || seen.back() != number->text()) seen.push_back(number->text());
        EXPECT_EQ(backdrop->text(), number->text());
        shownWhileCovered = shownWhileCovered && cloud->TimeLineDirector()->time() <= 0.0;
      }
      engine.StepFrames(1);
    }
    // Rethrows if the uncover failed; otherwise a broken uncover could pass for one that merely
    // showed no count.
    in.Result();
    EXPECT_EQ(seen, c.seen);
    EXPECT_TRUE(shownWhileCovered) << "the count runs before the cloud uncovers";
    EXPECT_FALSE(count->gameObject().activeSelf()) << "hidden after the count";
    EXPECT_FALSE(cloud->gameObject().activeSelf());
  }
}

TEST_F(GameFadesTest, TheSeagullDrawsWithItsOwnMaterialCopyWhoseMaskFollowsTheSeagullEachFrame) {
  auto seagull = Fade<UISeagullFade>(UIUtil::SeagullFadeKey);
  auto captured = seagull->capturedRawImage.Get(*seagull);
  auto bird = seagull->seagullRawImage.Get(*seagull);
  // Nothing is covered here, yet this call is what prepares the material copy. The cover further
  // down draws with that same copy, as the test keeps checking the pointer taken here.
  auto prepare = UIUtil::SeagullFadeInAsync(0, 1, nullptr, {});
  Run(prepare);
  const auto material = seagull->CapturedMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(captured->material(), material);
  EXPECT_NE(material, seagull->seagullFadeMaterial) << "a copy of its own";
  EXPECT_EQ(material->GetFloat("_Softness"), 0.5f) << "copied from the template";

  auto out = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
  Run(out);
  ASSERT_TRUE(Covered(*seagull));
  engine.StepFrames(1);
  // The seagull's scaled size over the picture's size: 200 * 0.5 / 400 = 0.25 across and 100 * 2 /
  // 800 = 0.25 down.
  EXPECT_EQ(material->GetVector(UISeagullFade::MaskScale), glm::vec4(0.25f, 0.25f, 0.0f, 0.0f));
  // The new scale gives 200 * 1 / 400 and 100 * 4 / 800, so 0.5 on both axes after one more frame.
  bird->transform().set_localScale({1.0f, 4.0f, 1.0f});
  engine.StepFrames(1);
  EXPECT_EQ(material->GetVector(UISeagullFade::MaskScale), glm::vec4(0.5f, 0.5f, 0.0f, 0.0f)) << "read again each frame";
  // Hidden first and scaled afterwards. Were the mask still updated it would become 200 * 2 / 400
  // = 1 across and 100 * 2 / 800 = 0.25 down, so the unchanged 0.5 shows that the frame was
  // skipped.
  bird->gameObject().SetActive(false);
  bird->transform().set_localScale({2.0f, 2.0f, 1.0f});
  engine.StepFrames(1);
  EXPECT_EQ(material->GetVector(UISeagullFade::MaskScale), glm::vec4(0.5f, 0.5f, 0.0f, 0.0f)) << "not while the seagull is hidden";
  EXPECT_FALSE(seagull->seagullFadeMaterial->HasProperty(UISeagullFade::MaskScale)) << "the template is left alone";

  // The forced cover of a covered fade still takes a new picture, and covers nothing more.
  const auto captures = plat::ScreenCapture::CaptureCount();
  const auto before = captured->texture();
  UIUtil::SeagullFadeOutForce();
  engine.StepFrames(1);
  EXPECT_EQ(plat::ScreenCapture::CaptureCount(), captures + 1);
  EXPECT_NE(captured->texture(), before);
  EXPECT_TRUE(Covered(*seagull));
}

TEST_F(GameFadesTest, AHundredCoversLeaveOnePictureOneMaterialAndNoTipHandleBehind) {
  SetTable({{1, "Loading_Tips_Nergy", "tip_a"}, {3, "Loading_Tips_Chance", "tip_b"}});
  auto tips = Tips();
  auto seagull = Fade<UISeagullFade>(UIUtil::SeagullFadeKey);
  auto captured = seagull->capturedRawImage.Get(*seagull);
  // Both baselines are taken after the fades have been fetched but before the first cover, so only
  // what the covers leave behind can move them.
  const std::size_t handles = assetLoader->HandleCount();
  const std::int64_t liveMaterials = plat::Material::LiveCount();
  // Weak pointers, because strong ones would keep alive the very objects whose release is being
  // counted.
  std::vector<std::weak_ptr<plat::Object>> pictures;
  std::vector<std::weak_ptr<plat::Material>> materials;
  std::vector<std::weak_ptr<plat::Sprite>> sprites;
  for (int cover = 0; cover < 100; ++cover) {
    const auto shown = CoverOnce(*tips);
    for (const auto& sprite : shown->SpriteList) sprites.push_back(sprite);
    // Ending the page is what lets the tip handles go. Without it the handle count at the end
    // would not be back at its baseline.
    kiv::KivEvent::OnLifeTimePageEnd("Home");  // a cover comes with a page change

    auto in = UIUtil::SeagullFadeInAsync(0, 1, nullptr, {});
    Run(in);
    materials.push_back(seagull->CapturedMaterial());
    auto out = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
    Run(out);
    pictures.push_back(captured->texture());
  }
  // One more uncover after the loop, so that the fade ends uncovered and the counts are taken
  // after a preparation, with its fresh material copy in place.
  auto in = UIUtil::SeagullFadeInAsync(0, 1, nullptr, {});
  Run(in);
  materials.push_back(seagull->CapturedMaterial());
  const auto alive = [](const auto& list) {
    return std::count_if(list.begin(), list.end(), [](const auto& weak) { return !weak.expired(); });
  };
  EXPECT_EQ(alive(pictures), 1) << "each capture replaces the last";
  EXPECT_EQ(alive(materials), 1) << "each preparation replaces its material copy";
  EXPECT_EQ(plat::Material::LiveCount(), liveMaterials) << "one live copy, as before the covers";
  EXPECT_EQ(assetLoader->HandleCount(), handles) << "the tip pictures' handles went with their pages";
  // The table has two tips, so the last cover can hold two sprites at most. Fewer is fine too.
  EXPECT_LE(alive(sprites), 2) << "only the last cover's pictures are held";
}

TEST(GameTipsListTest, RotateListStartsAtTheIndexOrCopies) {
  const std::vector<std::string> list = {"A", "B", "C", "D"};
  struct Case {
    std::ptrdiff_t start;
    std::vector<std::string> expected;
  };
  // A start from 1 to 3 turns the list, so 1 gives B, C, D, A. Zero, the size itself, anything
  // beyond it and a negative start all return the list as it was, with no wrapping: 9 is not taken
  // as 9 % 4 = 1.
  const Case cases[] = {
      {1, {"B", "C", "D", "A"}}, {3, {"D", "A", "B", "C"}}, {0, list}, {4, list}, {-1, list}, {9, list},
  };
  for (const auto& c : cases) EXPECT_EQ(UITipsFade::RotateList(list, c.start), c.expected) << "start " << c.start;
  EXPECT_TRUE(UITipsFade::RotateList(std::vector<int>{}, 1).empty());
}

TEST(GameTipsListTest, OfflineTheTipsAreTheTwoCannedOnes) {
  UITipsFadeTestViewModel offline;
  // Cleared first, so the changed flag checked at the end can only come from the load.
  offline.ClearChanged();
  auto load = offline.LoadAsync({});
  // The load is already complete when the call returns. This test has no engine to run it on.
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_EQ(offline.TipsDataList, (std::vector<Row>{{2, "Loading_Tips_Nergy", "loading_tips_002"},
                                                    {3, "Loading_Tips_Chance", "loading_tips_003"}}));
  EXPECT_TRUE(offline.WasChangedAllFlag());
}

}  // namespace
}  // namespace nerolu
