// The swap zone's animated swap through the home page with a deck on the scene, against the
// local game server: the two cells' parts shrink onto their lands frame by frame, trade
// their contents and grow back into each cell's own layout; a swap asked for while one plays
// is refused (its pair still counts); a swap cut short frees the next swap and the cells'
// touches; and Ok after animated swaps sends the minimised deck once.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Transform.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

constexpr float kFrame = 1.0f / 30.0f;  // the engine's stepped frame
constexpr float kStepSeconds = UIHome::SwapAnimConst::Duration;

float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

class HomeSwapAnimationPageTest : public HomeDeckEditPageTest {
 public:
  void RegisterMoreServices(plat::di::ContainerBuilder& builder) override {
    HomeDeckEditPageTest::RegisterMoreServices(builder);
    deckSettings = FishingDeckSettings::FromJson(
        R"({"landDistanceDefault": 2.0, "baseScale": 1.0, "baseLandImageSize": 512, "deckScale": [{"scale": 1.0}]})");
    if (!deck->deckSettings) deck->deckSettings = deckSettings;
    service = FishingDeckSceneBuilder::Build();
    plat::Object::DontDestroyOnLoad(&service->gameObject());  // the page's scene load keeps it
    service->_viewModel = deck;
    service->_deckSettings = deckSettings;
    service->InjectChild();
    deckView = service->GetFishingDeck();
    builder.RegisterInstance<FishingDeckService>(service);
  }
  void TearDown() override {
    if (service) plat::Object::Destroy(service->gameObject().SharedSelf());
    engine.StepFrames(2);
    HomeDeckEditPageTest::TearDown();
  }

  void EnterZone() {
    BuildDeck();
    OpenEditor();
    Centre();
    home->OnClickSwapZoneButton();
    SettleIn(UIHomeStateConst::SwapZone);
    ASSERT_TRUE(home->IsInSwapZone());
    ASSERT_TRUE(deckView);
  }
  /// Gives the cell's tackle, bubble and spray a layout of their own, told apart by `k`.
  void Lay(int position, float k) {
    const auto cell = deckView->GetCell(DeckPosition(position));
    ASSERT_TRUE(cell);
    cell->SetTackleLocalScale({0.8f * k, 0.8f * k, 1.0f});
    cell->SetTackleLocalPosition({0.1f * k, 0.2f * k, 0.0f});
    cell->SetBubbleLocalScale({0.6f * k, 0.6f * k, 1.0f});
    cell->SetBubbleLocalPosition({-0.3f * k, 0.4f * k, 0.0f});
    cell->SetSprayLocalScale({0.5f * k, 0.5f * k, 1.0f});
    cell->SetSprayLocalPosition({0.2f * k, -0.5f * k, 0.0f});
  }
  void Swap(int first, int second) {
    home->OnSelectDeckCell(DeckPosition(first), false);
    home->OnSelectDeckCell(DeckPosition(second), false);
  }
  /// Steps frames until the animation is over; the new lands come from the web peer, so
  /// the frame count is left open and the engine's real-time deadline bounds the wait.
  void FinishAnimation() { ASSERT_TRUE(engine.RunUntil([&] { return !home->IsSwapAnimationRunning(); })); }
  [[nodiscard]] std::string ShownTackle(int position) const {
    const auto model = deckView->GetCell(DeckPosition(position))->CurrentViewModel();
    return model && model->TackleId.Value ? *model->TackleId.Value : "-";
  }

  std::shared_ptr<FishingDeckSettings> deckSettings;
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deckView;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

/// A cell's tackle, bubble and spray transforms.
struct Parts {
  glm::vec3 tackleScale, tacklePosition, bubbleScale, bubblePosition, sprayScale, sprayPosition;
  static Parts Of(const FishingDeckCell& c) {
    return {c.TackleLocalScale(), c.TackleLocalPosition(), c.BubbleLocalScale(),
            c.BubbleLocalPosition(), c.SprayLocalScale(),  c.SprayLocalPosition()};
  }
};

void ExpectLayout(const Parts& actual, const Parts& expected, const std::string& what) {
  ExpectNear(actual.tackleScale, expected.tackleScale, what + ": tackle scale");
  ExpectNear(actual.tacklePosition, expected.tacklePosition, what + ": tackle position");
  ExpectNear(actual.bubbleScale, expected.bubbleScale, what + ": bubble scale");
  ExpectNear(actual.bubblePosition, expected.bubblePosition, what + ": bubble position");
  ExpectNear(actual.sprayScale, expected.sprayScale, what + ": spray scale");
  ExpectNear(actual.sprayPosition, expected.sprayPosition, what + ": spray position");
}

/// The parts `t` of the way from `from` to shrunk on the land at `land`.
Parts Shrinking(const Parts& from, glm::vec3 land, float t) {
  const glm::vec3 zero = UIHome::SwapAnimConst::ZeroScale;
  const float e = EaseOut(t);
  auto at = [e](glm::vec3 a, glm::vec3 b) { return a + (b - a) * e; };
  return {at(from.tackleScale, zero), at(from.tacklePosition, land), at(from.bubbleScale, zero),
          at(from.bubblePosition, land), at(from.sprayScale, zero),  at(from.sprayPosition, land)};
}

TEST_F(HomeSwapAnimationPageTest, ASwapShrinksTradesAndGrowsBackIntoEachCellsLayout) {
  EnterZone();
  Lay(3, 1.0f);
  Lay(5, 0.5f);
  const auto cell3 = deckView->GetCell(DeckPosition(3));
  const auto cell5 = deckView->GetCell(DeckPosition(5));
  const Parts at3 = Parts::Of(*cell3), at5 = Parts::Of(*cell5);
  const glm::vec3 land3 = cell3->LandLocalPosition(), land5 = cell5->LandLocalPosition();
  const glm::vec3 landScale3 = cell3->LandLocalScale();

  Swap(3, 5);
  EXPECT_TRUE(home->IsSwapAnimationRunning());
  EXPECT_FALSE(deckView->IsEnableToucheCell()) << "the cells' touches are off while it plays";
  EXPECT_EQ(home->PendingSwapPairs(), (Pairs{{3, 5}})) << "the pair is recorded at once";
  // The shrink, frame by frame, onto each cell's own land.
  for (int frame = 1; frame * kFrame < kStepSeconds - 1e-4f; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    engine.StepFrame();
    const float t = static_cast<float>(frame) * kFrame / kStepSeconds;
    ExpectLayout(Parts::Of(*cell3), Shrinking(at3, land3, t), "cell 3");
    ExpectLayout(Parts::Of(*cell5), Shrinking(at5, land5, t), "cell 5");
    const glm::vec3 zero = UIHome::SwapAnimConst::ZeroScale;
    ExpectNear(cell3->LandLocalScale(), landScale3 + (zero - landScale3) * EaseOut(t), "cell 3 land scale");
    EXPECT_EQ(CachedTackleOn(3), Text(a)) << "the contents trade once the parts are gone";
  }
  // A second swap while this one plays is refused; its pair counts all the same.
  Swap(1, 2);
  EXPECT_EQ(home->PendingSwapPairs(), (Pairs{{3, 5}, {1, 2}}));
  FinishAnimation();
  ASSERT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(CachedTackleOn(3), Text(b));
  EXPECT_EQ(CachedTackleOn(5), Text(a));
  EXPECT_EQ(CachedTackleOn(2), Text(c)) << "the refused swap changed nothing";
  EXPECT_EQ(ShownTackle(3), Text(b)) << "the cells show the swapped contents";
  EXPECT_EQ(ShownTackle(5), Text(a));
  ExpectLayout(Parts::Of(*cell3), at3, "cell 3 grown back into its own layout");
  ExpectLayout(Parts::Of(*cell5), at5, "cell 5 grown back into its own layout");
  EXPECT_GT(cell3->LandLocalScale().x, 0.0f) << "the land is grown back, never left shrunk";
  EXPECT_EQ(cell3->LandLocalScale().x, cell3->LandLocalScale().y);
  EXPECT_TRUE(deckView->IsEnableToucheCell()) << "the touches are on again";
}

TEST_F(HomeSwapAnimationPageTest, ASwapCutShortFreesTheNextSwapAndTheTouches) {
  EnterZone();
  plat::CancellationTokenSource leave;
  home->PageCancelToken = leave.Token();
  Swap(3, 5);
  ASSERT_TRUE(home->IsSwapAnimationRunning());
  engine.StepFrames(2);
  leave.Cancel();
  engine.StepFrames(2);
  EXPECT_FALSE(home->IsSwapAnimationRunning()) << "released although the animation failed";
  EXPECT_TRUE(deckView->IsEnableToucheCell());
  EXPECT_EQ(CachedTackleOn(3), Text(a)) << "cut short before the trade";

  home->PageCancelToken = plat::CancellationToken();
  failures.clear();
  Swap(1, 3);
  EXPECT_TRUE(home->IsSwapAnimationRunning()) << "the next swap is not refused";
  FinishAnimation();
  ASSERT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(CachedTackleOn(1), Text(a));
  EXPECT_EQ(ShownTackle(1), Text(a));
  EXPECT_EQ(home->PendingSwapPairs(), (Pairs{{3, 5}, {1, 3}}));
}

TEST_F(HomeSwapAnimationPageTest, OkAfterAnimatedSwapsSendsOneMinimisedDeck) {
  EnterZone();
  for (const auto& [first, second] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {4, 5}, {5, 4}}) {
    SCOPED_TRACE(std::to_string(first) + " with " + std::to_string(second));
    Swap(first, second);
    EXPECT_TRUE(home->IsSwapAnimationRunning());
    FinishAnimation();
  }
  EXPECT_EQ(home->PendingSwapPairs(), (Pairs{{1, 2}, {2, 3}})) << "the undo of 4 and 5 cancelled its swap";
  EXPECT_EQ(CachedTackleOn(5), Text(b)) << "and put the deck cache back";
  const auto from = LogSize();
  home->OnClickSwapZoneDecisionButton();
  home->OnClickSwapZoneOkButton();
  SettleIn(UIHomeStateConst::Idle);
  ASSERT_TRUE(failures.empty()) << failures.front();
  const auto decks = SentDecksSince(from);
  ASSERT_EQ(decks.size(), 1u);
  EXPECT_EQ(decks[0], Deck([this](json& d) {
              d[0] = {{"position", 1}, {"landId", lands[1]}, {"tackleId", c}};
              d[1] = {{"position", 2}, {"landId", lands[2]}, {"tackleId", a}};
              d[2] = {{"position", 3}, {"landId", lands[0]}};
            }))
      << decks[0].dump();
}

}  // namespace
}  // namespace nerolu::test
