/*
 * Checks the text helpers of Kiv, the message format of KivException, and the helpers that work on
 * game objects, the online flag, the store page and cancelled tasks. The text tests are tables of
 * input and expected output and run without an engine, while tests that create objects or run
 * tasks use KivEngineTest, which holds one engine per test. The online flag and the recorded
 * native calls are static state that outlives a test, so the test that reads them first sets or
 * clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/core/util/KivException.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/canvas/Canvas.h"

namespace kiv {
namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

TEST(KivText, SnakeToCamel) {
  // Underscores vanish and the letter after one is raised. Empty pieces add nothing, so "__a__b"
  // gives "AB" and "_" gives an empty text. A digit has no upper case and passes through, so
  // "x_1_y" gives "X1Y".
  const std::vector<TextCase> upper = {
      {"zavo_deck_cell", "ZavoDeckCell"}, {"__a__b", "AB"}, {"", ""}, {"_", ""}, {"already", "Already"},
      {"x_1_y", "X1Y"},
  };
  for (const auto& c : upper) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Kiv::SnakeToUpperCamel(c.input), c.expected);
  }
  // The lower form also lowers a leading capital: "Zavo_deck" gives "zavoDeck", not "ZavoDeck".
  const std::vector<TextCase> lower = {{"zavo_deck", "zavoDeck"}, {"Zavo_deck", "zavoDeck"}, {"", ""}};
  for (const auto& c : lower) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Kiv::SnakeToLowerCamel(c.input), c.expected);
  }
}

TEST(KivText, EscapePlaneTextJsonString) {
  EXPECT_EQ(Kiv::EscapePlaneTextJsonString("a\tb\"c"), "a\\tb\\\"c");
  EXPECT_EQ(Kiv::EscapePlaneTextJsonString("\b\f\n\r\\"), "\\b\\f\\n\\r\\\\");
  // Other control characters would make invalid JSON raw, so they are escaped.
  EXPECT_EQ(Kiv::EscapePlaneTextJsonString("\v"), "\\u000b");
  // These three bytes form one UTF-8 character. Each is negative where char is signed, so
  // comparing a plain char with 0x20 would take them for control characters.
  EXPECT_EQ(Kiv::EscapePlaneTextJsonString("\xE3\x81\x82"), "\xE3\x81\x82") << "non-ASCII text is kept";
}

TEST(KivText, DeleteEmptyLine) {
  // A line of nothing but white space counts as empty. The end of the text is trimmed too: "a  \n"
  // loses its two spaces along with the line break.
  const std::vector<TextCase> cases = {
      {"a\n\n\nb", "a\nb"},
      {"a\n  \t\nb\n", "a\nb"},
      {"\n\na", "a"},
      {"a\r\n\r\nb", "a\r\nb"},  // the carriage return of a blank line is white space
      {"a\n\n  b", "a\n  b"},    // indentation of a non-blank line stays
      {"a  \n", "a"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Kiv::DeleteEmptyLine(c.input), c.expected);
  }
}

TEST(KivText, DecorationValueQuotesWhatIsNotANumber) {
  // A number keeps its exact text, with outer spaces and thousands separators. -3000000000 does
  // not fit 32 bits and still counts as a number, while "0x10", "1.2.3" and the empty text get
  // quotes.
  const std::vector<TextCase> cases = {
      {"12", "12"},           {"-3000000000", "-3000000000"}, {"1.5", "1.5"},     {"1e3", "1e3"},
      {" 7 ", " 7 "},         {"1,000.5", "1,000.5"},         {"NaN", "NaN"},     {"abc", "\"abc\""},
      {"", "\"\""},           {"1.2.3", "\"1.2.3\""},         {"0x10", "\"0x10\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Kiv::DecorationValue(c.input), c.expected);
  }
  // The second argument overrules the detection: true quotes even a number, false leaves plain
  // text bare.
  EXPECT_EQ(Kiv::DecorationValue("12", true), "\"12\"");
  EXPECT_EQ(Kiv::DecorationValue("x", false), "x");
}

TEST(KivException, ComposesTheBaseMessage) {
  const KivException both("A", "b");
  EXPECT_STREQ(both.what(), "A:b");
  EXPECT_EQ(both.ErrorId(), "A");
  EXPECT_EQ(both.Message(), "b");
  // Without a message the id stands in for it and no colon is added. An empty message that is
  // passed explicitly keeps the colon, giving "A:".
  const KivException idOnly("A");
  EXPECT_STREQ(idOnly.what(), "A");
  EXPECT_EQ(idOnly.Message(), "A");
  EXPECT_STREQ(KivException("A", "").what(), "A:");
  EXPECT_EQ(std::string(KivException::CancelExceptionHandler).size(), 25u);
}

// The engine is made before a test body runs and destroyed after it returns, so the objects a body
// holds in local variables are released while the engine still exists.
class KivEngineTest : public ::testing::Test {
 protected:
  plat::Engine engine;
};

class Marker : public plat::Cloneable<Marker> {
 public:
  Marker() = default;
  Marker(const Marker&) = default;
};

TEST_F(KivEngineTest, InstantiatePrefabStripsCloneAndParents) {
  // "(Clone)" stands in the middle of the name to show that it is removed there too, not just at
  // the end.
  auto prefab = plat::GameObject::CreateTemplate("Dialog(Clone)x");
  prefab->AddComponent<Marker>();
  auto parent = plat::GameObject::Create("layer");
  auto marker = Kiv::InstantiatePrefab<Marker>(prefab, &parent->transform());
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->gameObject().name(), "Dialogx");
  EXPECT_EQ(marker->gameObject().parent(), parent.get());
}

TEST_F(KivEngineTest, InstantiatePrefabFailures) {
  try {
    (void)Kiv::InstantiatePrefab<Marker>(nullptr);
    // Reached only when nothing was thrown. FAIL returns from the test, and since the catch takes
    // only KivException, an exception of another type fails the test as well.
    FAIL();
  } catch (const KivException& e) {
    EXPECT_EQ(e.ErrorId(), "Kiv.InstantiatePrefab_0");
    EXPECT_EQ(e.Message(), "prefab not found.");
  }
  auto bare = plat::GameObject::CreateTemplate("Bare");
  // Counted after the template is made, so the later difference of one can come only from the
  // copy. The copy is created before its component is looked up, and the throw does not remove it.
  const auto before = engine.scenes().GetActiveScene().GetRootGameObjects().size();
  try {
    (void)Kiv::InstantiatePrefab<Marker>(bare);
    FAIL();
  } catch (const KivException& e) {
    EXPECT_EQ(e.ErrorId(), "Kiv.InstantiatePrefab_1");
    EXPECT_EQ(e.Message(), "component not found.");
  }
  EXPECT_EQ(engine.scenes().GetActiveScene().GetRootGameObjects().size(), before + 1) << "the copy stays";
}

TEST_F(KivEngineTest, LayersSortingAndScreenRate) {
  auto go = plat::GameObject::Create("x");
  Kiv::SetLayer("UI", *go);
  EXPECT_EQ(go->layer(), 5);
  EXPECT_THROW(Kiv::SetLayer("NoSuchLayer", *go), std::out_of_range);
  // The sorting layer has to be registered before its name can be looked up. The same id is then
  // expected on a renderer and on a canvas.
  const int id = plat::SortingLayer::Add("Front");
  auto renderer = go->AddComponent<plat::SpriteRenderer>();
  Kiv::SetSortingLayer("Front", *renderer);
  EXPECT_EQ(renderer->sortingLayerID(), id);
  auto canvas = plat::GameObject::CreateUI("c")->AddComponent<plat::Canvas>();
  Kiv::SetSortingLayer("Front", *canvas);
  EXPECT_EQ(canvas->sortingLayerID(), id);
  plat::Screen::SetResolution(540, 960);
  plat::Screen::set_currentResolution({1080, 1920, 60});
  // 540 / 1080 and 960 / 1920 are both 0.5, which a float holds exactly, so no tolerance is
  // needed.
  EXPECT_EQ(Kiv::GetScreenSizeRate(), glm::vec2(0.5f, 0.5f));
}

TEST_F(KivEngineTest, CopyTransformTakesParentPositionAndScaleNotRotation) {
  auto parent = plat::GameObject::Create("p");
  auto src = plat::GameObject::Create("src", parent.get());
  src->transform().set_localPosition({1, 2, 3});
  src->transform().set_localScale({2, 2, 2});
  // The constructor takes w first, so this is a half turn about the y axis. The copy must keep the
  // identity, (1, 0, 0, 0).
  src->transform().set_localRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
  auto dst = plat::GameObject::Create("dst");
  Kiv::CopyTransform(*src, *dst);
  EXPECT_EQ(dst->parent(), parent.get());
  EXPECT_EQ(dst->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(dst->transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(dst->transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST(KivStatics, OnlineFlagAndStorePage) {
  EXPECT_FALSE(Kiv::IsPc());
  Kiv::SetOnline(true);
  EXPECT_TRUE(Kiv::IsOnline());
  Kiv::SetOnline(false);
  EXPECT_FALSE(Kiv::IsOnline());
  // Clears calls recorded by earlier tests, or the counts below would depend on the order in which
  // tests run.
  plat::native::NativeBridge::Reset();
  Kiv::OpenStorePage("123", "");
  EXPECT_TRUE(plat::native::NativeBridge::Calls().empty());
  Kiv::OpenStorePage("123", "com.example.game");
  const auto calls = plat::native::NativeBridge::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].className, Kiv::StoreOpenerClass);
  EXPECT_EQ(calls[0].method, "Open");
  // Only the second argument of OpenStorePage reaches the native side, and an empty one makes no
  // call at all.
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"com.example.game"}));
}

// IgnoreCancelException absorbs cancellation only.
TEST_F(KivEngineTest, IgnoreCancelException) {
  plat::CancellationTokenSource cts;
  // This coroutine captures nothing and takes its token by value, so it holds no reference that
  // could go stale while it is suspended.
  auto waiting = [](plat::CancellationToken t) -> plat::Task<int> {
    co_await plat::DelayFrame(10, t);
    co_return 5;
  };
  auto canceled = KivExceptionAsyncExtention::IgnoreCancelException(waiting(cts.Token()));
  cts.Cancel();
  EXPECT_EQ(engine.RunUntilComplete(canceled), 0) << "cancelled: the default value";

  // A default token is never cancelled, so the ten frames pass and the real result comes through.
  auto ok = KivExceptionAsyncExtention::IgnoreCancelException(waiting({}));
  EXPECT_EQ(engine.RunUntilComplete(ok), 5);

  auto failing = []() -> plat::Task<> {
    // The wait puts the throw into a later frame, after the task has been wrapped, so the error
    // has to travel through the wrapper.
    co_await plat::NextFrame();
    throw std::runtime_error("real failure");
  };
  auto failed = KivExceptionAsyncExtention::IgnoreCancelException(failing());
  EXPECT_THROW(engine.RunUntilComplete(failed), std::runtime_error);

  auto done = KivExceptionAsyncExtention::IgnoreCancelException(plat::Task<>::FromCanceled());
  EXPECT_TRUE(done.IsCompletedSuccessfully()) << "an already finished task finishes at once";
}

}  // namespace
}  // namespace kiv
