// The page backgrounds on frames of a fixed step with a scripted random draw: the wave
// rows' offsets, pass lengths and pace, the in-game background's colours and speed
// choices, and the out-of-game background's chain colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/KivCamera.h"
#include "framework/presentation/camera/KivGraphic.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/frame/background/UIPageBg.h"
#include "game/ui/frame/background/UIPageBgWave.h"
#include "platform/ui/render/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

/// Answers the scripted draws in order (then 0), and records each draw's range.
struct ScriptedRandom {
  // A test has to queue its draws in the order the code asks for them: first one start offset per
  // row, then the speed draws, with a further offset whenever a row begins a new pass.
  std::deque<std::int32_t> values;
  std::vector<std::int32_t> ranges;
  void Install() {
    // The source captures this object by address, so the object must stay in place while it is
    // installed.
    UIPageBgWave::SetRandomSource([this](std::int32_t max) {
      ranges.push_back(max);
      // Zero is valid in every range. As a start offset it means the laid-out position, and as a
      // speed draw it chooses the fast speed, because zero is never above the percent.
      if (values.empty()) return 0;
      const std::int32_t v = values.front();
      values.pop_front();
      // A scripted value that does not fit the range usually means the draws came in another order
      // than the test assumed, so it throws at once instead of bending the result.
      if (v < 0 || v >= max) throw std::logic_error("scripted draw outside its range");
      return v;
    });
  }
  // Takes the source out before the queue and the list it writes to are destroyed.
  ~ScriptedRandom() { UIPageBgWave::SetRandomSource(nullptr); }
};

class PageBackgroundFixture : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override { random.Install(); }

  /// A row object "RowN" with a moved child "Rect" at (1000, 500, 7) and `images` wave images.
  template <class Row>
  std::shared_ptr<Row> MakeRow(plat::GameObject& parent, int index, int images) {
    auto object = plat::GameObject::CreateUI("Row" + std::to_string(index), &parent);
    object->SetActive(false);  // wakes once linked, as a row read from layout data does
    auto rect = plat::GameObject::CreateUI("Rect", object.get());
    // The origin is not zero, so a row that dropped its laid-out position would be noticed; the 7
    // shows that depth is left alone.
    rect->transform().set_localPosition({1000, 500, 7});
    for (int i = 0; i < images; ++i) plat::GameObject::CreateUI("Wave" + std::to_string(i), rect.get())->AddComponent<plat::Image>();
    auto row = object->AddComponent<Row>();
    // Links are paths relative to the row object, so the names must match the children created
    // above.
    row->parentTransform.SetPath("Rect");
    for (int i = 0; i < images; ++i) {
      row->waveRectArray.emplace_back();
      row->waveRectArray.back().SetPath("Rect/Wave" + std::to_string(i));
    }
    // Activating comes last because the row wakes here and needs its links in place.
    object->SetActive(true);
    return row;
  }
  static glm::vec3 RectPosition(const UIPageBgWave& row) {
    return row.gameObject().transform().GetChild(0).localPosition();
  }
  /// Runs `frames` frames and returns the row's position after each one that moved it.
  std::vector<glm::vec3> Moves(const UIPageBgWave& row, int frames, std::vector<int>* frameOfMove = nullptr) {
    std::vector<glm::vec3> moves;
    // The position at the time of the call is only the baseline and is not reported as a move.
    glm::vec3 last = RectPosition(row);
    // Frames count from 1, so a reported number is the count of frames since the call, not since
    // the row started.
    for (int f = 1; f <= frames; ++f) {
      engine.RunFrame(kStep);
      const glm::vec3 now = RectPosition(row);
      // Only a changed position counts, so a frame that ends where the last one did is left out,
      // and several steps within one frame would appear as one move.
      if (now != last) {
        moves.push_back(now);
        if (frameOfMove) frameOfMove->push_back(f);
      }
      last = now;
    }
    return moves;
  }

  ScriptedRandom random;
};

// --- wave rows and the asset-download background ---------------------------------------------

class AssetDownloadBgTest : public PageBackgroundFixture {
 protected:
  std::shared_ptr<UIAssetDownloadPageBg> MakeBg(int rows, int lieneNum, int intervalSec) {
    bgObject = plat::GameObject::CreateUI("AssetDownloadBg");
    bg = bgObject->AddComponent<UIAssetDownloadPageBg>();
    bg->waveLieneNum = lieneNum;
    bg->waveMoveIntervalSec = intervalSec;
    for (int i = 0; i < rows; ++i) {
      // The list is appended to and never cleared here. After a second call back() is the newest
      // row while the first index still names the oldest.
      rowList.push_back(MakeRow<UIAssetDownloadPageBgWave>(*bgObject, i, 0));
      bg->waveArray.emplace_back();
      bg->waveArray.back().SetPath("Row" + std::to_string(i));
    }
    return bg;
  }

  std::shared_ptr<plat::GameObject> bgObject;
  std::shared_ptr<UIAssetDownloadPageBg> bg;
  std::vector<std::shared_ptr<UIAssetDownloadPageBgWave>> rowList;
};

TEST_F(AssetDownloadBgTest, EachPassStartsAtOneOfSixOffsetsAndLastsTheLineCountPlusItsOffset) {
  for (const std::int32_t r : {0, 5, 2}) {
    SCOPED_TRACE(r);
    // The first value is the offset of the pass under test and the second is that of the pass
    // after it.
    random.values = {r, 1};
    random.ranges.clear();
    MakeBg(1, 3, 1);
    engine.RunFrame(kStep);  // the background's first run starts the row
    const auto& row = *rowList.back();
    // Offset 5, for example, starts the row at 1670, 900. The coordinates are small whole numbers,
    // so exact float comparison is sound.
    const glm::vec3 start{1000 + 134.0f * r, 500 + 80.0f * r, 7};
    EXPECT_EQ(RectPosition(row), start);
    EXPECT_EQ(row.CurrentMaxPositionIndex(), 3 + r);

    // One step a second (8 frames): 3 + r steps down-left, then the restart at offset 1.
    std::vector<int> frames;
    // The restart takes a wait of its own, so a pass with offset 5 needs 8 steps and one restart:
    // 9 moves in 72 frames.
    const auto moves = Moves(row, 8 * (4 + r), &frames);
    ASSERT_EQ(moves.size(), static_cast<std::size_t>(4 + r));
    for (int i = 1; i <= 3 + r; ++i) {
      // A larger offset also adds steps, so each pass ends at the same place: with offset 5, eight
      // steps from 1670, 900 lead to 598, 260, and with offset 0, three steps from 1000, 500 lead
      // there as well.
      EXPECT_EQ(moves[static_cast<std::size_t>(i - 1)], start - glm::vec3(134.0f * i, 80.0f * i, 0)) << i;
      EXPECT_EQ(frames[static_cast<std::size_t>(i - 1)], 8 * i) << i;
    }
    EXPECT_EQ(moves.back(), glm::vec3(1134, 580, 7)) << "the next pass from offset 1";
    EXPECT_EQ(row.CurrentMaxPositionIndex(), 4);
    // One draw per pass and none in between.
    EXPECT_EQ(random.ranges, (std::vector<std::int32_t>{6, 6}));
    // The old row must be gone before the next turn refills the script, or it could take draws
    // meant for the new one.
    plat::Object::DestroyImmediate(bgObject);
    rowList.clear();
  }
}

TEST_F(AssetDownloadBgTest, AZeroIntervalStepsOnceAFrameAndEveryRowRunsOnItsOwn) {
  random.values = {0, 4};
  MakeBg(2, 2, 0);
  engine.RunFrame(kStep);
  std::vector<int> frames;
  // The first row has two steps, so the four moves are step, step, restart and step. The restart
  // finds the script empty and starts again at offset 0.
  const auto moves = Moves(*rowList[0], 4, &frames);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4})) << "a wait of nothing still yields a frame";
  // Two lines plus offset 4 give 6, although the first row has only 2: each row uses its own draw.
  EXPECT_EQ(rowList[1]->CurrentMaxPositionIndex(), 6);
}

TEST_F(AssetDownloadBgTest, TheRowsStopWithTheBackgroundAndARowWithoutItsRectangleEndsQuietly) {
  MakeBg(2, 5, 1);
  engine.RunFrame(kStep);
  Moves(*rowList[0], 8);
  // After one step of eight frames the row stands at 866, 420. The last check of this test uses
  // this value to prove that the row was moving before it was stopped.
  const glm::vec3 held = RectPosition(*rowList[0]);
  // Only the component is destroyed; the rows and their objects stay alive, so their standing
  // still comes from the background's end.
  plat::Object::DestroyImmediate(bg);
  EXPECT_TRUE(Moves(*rowList[0], 24).empty()) << "the background's end stops its rows";

  // Second background: the rectangle goes away under a running row.
  MakeBg(1, 5, 1);
  engine.RunFrame(kStep);
  // Removes the rectangle while the row is waiting for its next step, so the loss is met in the
  // middle of the loop.
  plat::Object::DestroyImmediate(rowList.back()->gameObject().transform().GetChild(0).gameObject().SharedSelf());
  for (int f = 0; f < 24; ++f) engine.RunFrame(kStep);
  // The following 24 frames would have held three steps; the index stays at 0 because none of them
  // was counted.
  EXPECT_EQ(rowList.back()->CurrentWaveIndex(), 0);
  EXPECT_NE(held, glm::vec3(1000, 500, 7));
}

// --- in-game background -----------------------------------------------------------------------

class CountingInfo : public RuntimeFishingDeckBgColorInfoData {
 public:
  // Points at the deck's counter, so the deck has to outlive this object, and the pointer must be
  // set before the release comes.
  int* releases = nullptr;

 protected:
  void OnRelease() override { ++*releases; }
};

class ScriptedDeck : public IFishingDeckViewModel {
 public:
  bool fail = false;
  bool localDataAsked = false;
  int releases = 0;
  plat::Task<std::shared_ptr<RuntimeFishingDeckBgColorInfoData>> GetCurrentMaxRarityBgColorInfoAsync(
      bool isLoadLocalUserData, plat::CancellationToken) override {
    // Recorded before the failure check, so the request is noted even when it fails.
    localDataAsked = isLoadLocalUserData;
    // The co_return below makes this a coroutine, so the exception goes into the task and reaches
    // the background when it awaits the result.
    if (fail) throw std::runtime_error("no deck");
    auto info = std::make_shared<CountingInfo>();
    info->releases = &releases;
    // The channel values differ from each other, so a swapped channel or a mix-up of the two
    // colours would show in the checks.
    info->fishingDeckBgColorInfoData.bgBaseColor = {0.1f, 0.2f, 0.3f, 1};
    info->fishingDeckBgColorInfoData.inGameBgWaveColor = {0.5f, 0.6f, 0.7f, 0.9f};
    info->inGameBgSprite = "ingame_bg_epic";
    co_return info;
  }
};

class InGameBgTest : public PageBackgroundFixture {
 protected:
  void SetUp() override {
    // The random source has to be installed before any row can start.
    PageBackgroundFixture::SetUp();
    auto cameraObject = plat::GameObject::Create("Camera", root.get());
    cameraObject->AddComponent<plat::Camera>();
    cameraObject->AddComponent<kiv::KivCamera>();
    graphic = std::make_unique<kiv::KivGraphic>(root->AddComponent<kiv::CameraProvider>(), nullptr);
  }
  void TearDown() override { graphic.reset(); }

  void MakeBg(int rows, const InGameSettings& s, int moveIntervalSec = 1) {
    bgObject = plat::GameObject::CreateUI("InGameBg");
    image = plat::GameObject::CreateUI("Image", bgObject.get())->AddComponent<plat::Image>();
    // A marker name that lets the failure test see that the sprite was not replaced.
    image->set_spriteName("before");
    bg = bgObject->AddComponent<UIInGamePageBg>();
    bg->_image.SetPath("Image");
    bg->waveLieneNum = 3;
    bg->waveMoveIntervalSec = moveIntervalSec;
    // The background gets its own copy of the settings, so a test has to fill them in before this
    // call.
    bg->_inGameSettings = std::make_shared<InGameSettings>(s);
    bg->_fishingDeckViewModel = deck;
    for (int i = 0; i < rows; ++i) {
      rowList.push_back(MakeRow<UIInGamePageBgWave>(*bgObject, i, 4));
      bg->waveArray.emplace_back();
      bg->waveArray.back().SetPath("Row" + std::to_string(i));
    }
  }
  [[nodiscard]] std::vector<std::int32_t> Speeds() const {
    std::vector<std::int32_t> speeds;
    for (const auto& row : rowList) speeds.push_back(row->WaveSpeedMilliSec());
    return speeds;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
  }

  std::unique_ptr<kiv::KivGraphic> graphic;
  std::shared_ptr<ScriptedDeck> deck = std::make_shared<ScriptedDeck>();
  std::shared_ptr<plat::GameObject> bgObject;
  std::shared_ptr<plat::Image> image;
  std::shared_ptr<UIInGamePageBg> bg;
  std::vector<std::shared_ptr<UIInGamePageBgWave>> rowList;
};

TEST_F(InGameBgTest, TheBestRaritysColoursDrawTheBackgroundAndTheWavesFadeByImage) {
  MakeBg(2, InGameSettings{});
  engine.RunFrame(kStep);
  EXPECT_TRUE(deck->localDataAsked);
  EXPECT_EQ(image->spriteName(), "ingame_bg_epic");
  EXPECT_EQ(kiv::KivGraphic::GetCameraBgColor(), plat::Color(0.1f, 0.2f, 0.3f, 1));
  for (const auto& row : rowList) {
    const auto& rect = row->gameObject().transform().GetChild(0);
    // The alphas fall by 0.14 from image to image down to zero. They replace the 0.9 in the deck's
    // wave colour, of which only the other channels are used.
    const float alphas[] = {0.42f, 0.28f, 0.14f, 0.0f};
    for (int i = 0; i < 4; ++i) {
      const auto wave = rect.GetChild(i).gameObject().GetComponent<plat::Image>();
      EXPECT_FLOAT_EQ(wave->color().r, 0.5f);
      EXPECT_FLOAT_EQ(wave->color().b, 0.7f);
      EXPECT_NEAR(wave->color().a, alphas[i], 1e-6f) << i;
    }
  }
  // The row's pace is its speed per interval second: 1000 ms a step at first.
  std::vector<int> frames;
  Moves(*rowList[0], 16, &frames);
  EXPECT_EQ(frames, (std::vector<int>{8, 16}));

  EXPECT_EQ(deck->releases, 0);
  // Destroying the component alone leaves the rows alive, so the last check can still watch them
  // stand still.
  plat::Object::DestroyImmediate(bg);
  EXPECT_EQ(deck->releases, 1) << "the colour information is released once with the background";
  EXPECT_TRUE(Moves(*rowList[0], 16).empty());
}

TEST_F(InGameBgTest, AFailedColourRequestLeavesTheLookAndStartsNoWave) {
  deck->fail = true;
  // The camera colour is reached through static calls and could hold a value from elsewhere, so a
  // known one is set before the background runs.
  kiv::KivGraphic::SetCameraBgColor({0.9f, 0.9f, 0.9f, 1});
  MakeBg(1, InGameSettings{});
  engine.RunFrame(kStep);
  EXPECT_EQ(image->spriteName(), "before");
  EXPECT_EQ(kiv::KivGraphic::GetCameraBgColor(), plat::Color(0.9f, 0.9f, 0.9f, 1));
  // Three seconds without a move: the waves start only after the colours have arrived.
  EXPECT_TRUE(Moves(*rowList[0], 24).empty());
  EXPECT_EQ(bg->BgColorInfo(), nullptr);
}

TEST_F(InGameBgTest, TheDrawChoosesTheSpeedAndRowsEaseToIt) {
  struct Case {
    std::int32_t percent;
    std::int32_t draw;
    std::int32_t expected;  // the speed after the change
  };
  // Fast (500) when the draw is at most the percent; normal (1000) above it.
  const Case cases[] = {{30, 30, 500}, {30, 31, 1000}, {0, 0, 500}, {0, 1, 1000}, {99, 99, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << " " << c.draw);
    InGameSettings s;
    s.waveSpeedChangeIntervalSec = 2.9f;  // whole seconds: 2
    s.waveSpeedChangePercent = c.percent;
    s.waveSpeedNormalMilliSec = 1000;
    s.waveSpeedFastMilliSec = 500;
    s.waveSpeedAccelerationSec = 1.0f;
    rowList.clear();
    random.ranges.clear();
    // Rows start at 1000; for the normal choice set them to 700 so that a tween shows.
    random.values = {0, 0, c.draw};
    // The script must be complete before this frame runs, since the two rows draw their offsets as
    // they start.
    MakeBg(2, s);
    engine.RunFrame(kStep);
    if (c.expected == 1000)
      for (const auto& row : rowList) row->SetWaveSpeedMilliSec(700);
    // With this step of an eighth of a second, 15 frames are 1.875 seconds, and the next frame
    // completes the two seconds.
    Frames(15);
    // The two draws so far are the rows' start offsets; no row finishes its pass within this time.
    EXPECT_EQ(random.ranges.size(), 2u) << "no draw before two whole seconds";
    Frames(1);
    ASSERT_EQ(random.ranges.size(), 3u);
    EXPECT_EQ(random.ranges.back(), 100);
    // The tween begins at the opposite speed and not at the row's current one: for the normal
    // choice the rows stand at 700 but jump to 500 first.
    const std::int32_t from = c.expected == 500 ? 1000 : 500;
    EXPECT_EQ(Speeds(), (std::vector<std::int32_t>{from, from})) << "the tween starts from the other speed";
    Frames(4);
    // Four of the eight frames of the one-second tween have passed. The change is linear, so the
    // speed is halfway, 750 in both directions.
    EXPECT_EQ(Speeds(), (std::vector<std::int32_t>{(from + c.expected) / 2, (from + c.expected) / 2}));
    Frames(4);
    EXPECT_EQ(Speeds(), (std::vector<std::int32_t>{c.expected, c.expected}));
    // Ends this background's loop, so that it cannot take draws from the next case's script.
    plat::Object::DestroyImmediate(bgObject);
  }
}

TEST_F(InGameBgTest, RowsAlreadyAtTheTargetStartNoTweenAndTheLoopWaitsForTheNextInterval) {
  InGameSettings s;
  s.waveSpeedChangeIntervalSec = 1.0f;
  s.waveSpeedChangePercent = 50;
  s.waveSpeedNormalMilliSec = 1000;
  s.waveSpeedFastMilliSec = 250;
  s.waveSpeedAccelerationSec = 0.5f;
  // Draw 99: normal, which the rows run at already; then draw 0: fast.
  random.values = {0, 0, 0, 99, 0};
  MakeBg(3, s);
  engine.RunFrame(kStep);
  // The second row runs fast already: the walk stops at the first row at the target, so
  // only the rows before it ease.
  rowList[1]->SetWaveSpeedMilliSec(250);
  Frames(8);
  // The first row already runs at the target, so the walk ends there and the second row keeps its
  // 250.
  EXPECT_EQ(Speeds(), (std::vector<std::int32_t>{1000, 250, 1000})) << "draw 99: normal, the first row is there";
  Frames(8);
  // Only draws of range 100 are counted, because a row that begins a new pass draws from range 6
  // in between.
  EXPECT_EQ(std::count(random.ranges.begin(), random.ranges.end(), 100), 2) << "a draw each whole second";
  // Four frames are the half second of the tween, so the first row has just reached the fast
  // speed.
  Frames(4);
  EXPECT_EQ(Speeds(), (std::vector<std::int32_t>{250, 250, 1000})) << "draw 0: fast; the walk stops at the second row";
}

TEST_F(InGameBgTest, AnIntervalBelowOneSecondDrawsOnceAFrameWithoutSpinning) {
  InGameSettings s;
  s.waveSpeedChangeIntervalSec = 0.5f;  // truncated to 0
  // Draws go from 0 to 99, so a percent of 100 makes each of them choose the fast speed.
  s.waveSpeedChangePercent = 100;
  s.waveSpeedFastMilliSec = 1000;  // every draw: fast, already there, no tween
  MakeBg(1, s);
  engine.RunFrame(kStep);
  const auto before = random.ranges.size();
  Frames(5);
  // The row needs eight frames for its first step and draws no new offset in these five, so each
  // added draw comes from the speed loop.
  EXPECT_EQ(random.ranges.size(), before + 5);
}

TEST_F(InGameBgTest, TheWaitIsReadAfreshBeforeEveryStep) {
  InGameSettings s;
  s.waveSpeedChangeIntervalSec = 1.0f;
  s.waveSpeedChangePercent = 100;
  s.waveSpeedNormalMilliSec = 1000;
  s.waveSpeedFastMilliSec = 250;
  s.waveSpeedAccelerationSec = 0.125f;  // one frame
  // Only the row's offset is scripted; the speed draws find the queue empty, get 0 and choose
  // fast.
  random.values = {0};
  MakeBg(1, s, 2);
  engine.RunFrame(kStep);
  std::vector<int> frames;
  Moves(*rowList[0], 32, &frames);
  // The first wait, 2 × 1000 ms, began before the change; the speed is 250 from the
  // draw after one second, so every later wait is 2 × 250 ms (4 frames).
  ASSERT_GE(frames.size(), 3u);
  // The wait of 2000 ms that was already running is not shortened by the change at frame 8. The
  // first step still comes at frame 16, and the shorter waits follow from there.
  EXPECT_EQ(frames[0], 16);
  EXPECT_EQ(frames[1], 20);
  EXPECT_EQ(frames[2], 24);
}

// --- out-of-game background -------------------------------------------------------------------

TEST_F(PageBackgroundFixture, TheOutOfGameBackgroundTakesTheChainsSecondAndThirdColours) {
  auto object = plat::GameObject::CreateUI("OutGameBg");
  auto bgImage = plat::GameObject::CreateUI("Bg", object.get())->AddComponent<plat::Image>();
  auto header = plat::GameObject::CreateUI("Header", object.get())->AddComponent<plat::Image>();
  auto footer = plat::GameObject::CreateUI("Footer", object.get())->AddComponent<plat::Image>();
  auto bg = object->AddComponent<UIOutGamePageBg>();
  bg->bgImage.SetPath("Bg");
  bg->headerFooterImage.resize(2);
  bg->headerFooterImage[0].SetPath("Header");
  bg->headerFooterImage[1].SetPath("Footer");
  // The listener is registered as soon as the component is added, before any frame has run.
  EXPECT_TRUE(bg->ProjectEventHandle().IsValid());

  // Five different colours, so that taking one from the wrong position would be noticed.
  WalletColorArray colours{plat::Color(1, 0, 0, 1), plat::Color(0, 1, 0, 1), plat::Color(0, 0, 1, 1),
                           plat::Color(1, 1, 0, 1), plat::Color(0, 1, 1, 1)};
  kiv::KivEvent::Publish(StyleSettingsEventParameter(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt,
                                                     ChangeColorChainEnum::Base, colours));
  // No frame runs between the event and this check, so the colours are applied while the event is
  // being published.
  EXPECT_EQ(bgImage->color(), colours[1]);
  EXPECT_EQ(header->color(), colours[2]);
  EXPECT_EQ(footer->color(), colours[2]);

  // Only the component goes away; the images stay and can still be read afterwards.
  plat::Object::DestroyImmediate(bg);
  // The second colour is the one the page image takes, so a listener that was still registered
  // would turn the image grey.
  colours[1] = plat::Color(0.3f, 0.3f, 0.3f, 1);
  kiv::KivEvent::Publish(StyleSettingsEventParameter(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt,
                                                     ChangeColorChainEnum::NoChain, colours));
  EXPECT_EQ(bgImage->color(), plat::Color(0, 1, 0, 1)) << "no longer listening";
}

}  // namespace
}  // namespace nerolu
