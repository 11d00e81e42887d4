// The client's input script: its parser as a table of lines and faults, and its runner on a
// rig of a page with a list of cards and a footer (and dialogs over it on the UI's dialog
// layer), frame by frame on the stepped clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "apps/client/script/InputScript.h"
#include "framework/ui/button/KivExpansionButton.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/PointerEventData.h"
#include "platform/ui/text/Text.h"

namespace nerolu::client {
namespace {

using Kind = ScriptStep::Kind;

// How a run ended: done without a failure for "", else with a failure that begins with
// `failure`.
void ExpectOutcome(const InputScriptRunner& runner, const char* failure) {
  if (*failure == '\0') {
    EXPECT_TRUE(runner.Done());
    EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
    return;
  }
  ASSERT_TRUE(runner.Failure().has_value());
  EXPECT_EQ(runner.Failure()->rfind(failure, 0), 0u) << *runner.Failure();
}

TEST(InputScriptParseTest, EachStepReadsItsWordsAndAFaultNamesItsLine) {
  struct Row {
    const char* text;
    std::optional<ScriptStep> step;  // none: a fault
    const char* fault = "";
  };
  const std::vector<Row> rows{
      {"wait-page Home", ScriptStep{Kind::WaitPage, "Home", 120, 0, 1}},
      {"wait-page InGameResult 60", ScriptStep{Kind::WaitPage, "InGameResult", 60, 0, 1}},
      {"press BackBtn 2.5", ScriptStep{Kind::Press, "BackBtn", 2.5, 0, 1}},
      {"wait-shown ListArea", ScriptStep{Kind::WaitShown, "ListArea", 10, 0, 1}},
      {"wait-shown ListArea 30", ScriptStep{Kind::WaitShown, "ListArea", 30, 0, 1}},
      {"tap-card TackleList 1", ScriptStep{Kind::TapCard, "TackleList", 10, 1, 1}},
      {"  tap-card LandList 12 4  ", ScriptStep{Kind::TapCard, "LandList", 4, 12, 1}},
      {"wait-loaded", ScriptStep{Kind::WaitLoaded, "", 30, 0, 1}},
      {"wait-loaded 5", ScriptStep{Kind::WaitLoaded, "", 5, 0, 1}},
      {"wait-loaded soon", std::nullopt, "line 1: 'soon' is not a number of seconds"},
      {"tap-cell 16", ScriptStep{Kind::TapCell, "", 0, 16, 1}},
      {"wait 0.5", ScriptStep{Kind::Wait, "", 0.5, 0, 1}},
      {"tap-card TackleList 0", std::nullopt, "line 1: a card is counted from 1, got '0'"},
      {"tap-card TackleList -2", std::nullopt, "line 1: a card is counted from 1, got '-2'"},
      {"tap-card TackleList first", std::nullopt, "line 1: a card is counted from 1, got 'first'"},
      {"tap-card TackleList", std::nullopt, "line 1: 'tap-card TackleList' is not a step"},
      {"tap-card TackleList 1 soon", std::nullopt, "line 1: 'soon' is not a number of seconds"},
      {"wait-shown", std::nullopt, "line 1: 'wait-shown' is not a step"},
      {"wait-shown ListArea -1", std::nullopt, "line 1: '-1' is not a number of seconds"},
      {"tap-cell 17", std::nullopt, "line 1: a deck cell is 1 to 16, got '17'"},
      {"tap-card A 1 2 3", std::nullopt, "line 1: 'tap-card A 1 2 3' is not a step"},
      {"long-press LandList 3", ScriptStep{Kind::LongPress, "LandList", 10, 3, 1}},
      {"long-press LandList 3 2.5", ScriptStep{Kind::LongPress, "LandList", 2.5, 3, 1}},
      {"long-press LandList 0", std::nullopt, "line 1: a card is counted from 1, got '0'"},
      {"long-press LandList 1 soon", std::nullopt, "line 1: 'soon' is not a number of seconds"},
      {"long-press LandList", std::nullopt, "line 1: 'long-press LandList' is not a step"},
      {"open-page WalletV2Top", ScriptStep{Kind::OpenPage, "WalletV2Top", 120, 0, 1}},
      {"pull RankingList", ScriptStep{Kind::Pull, "RankingList", 10, 0, 1}},
      {"pull RankingList 3", ScriptStep{Kind::Pull, "RankingList", 3, 0, 1}},
      {"pull", std::nullopt, "line 1: 'pull' is not a step"},
      {"on NetworkError press Retry", [] {
         ScriptStep rule{Kind::On, "NetworkError", 0, 0, 1};
         rule.text = "Retry";
         return std::optional<ScriptStep>(rule);
       }()},
      {"on NetworkError Retry", std::nullopt, "line 1: 'on NetworkError Retry' is not a step"},
      {"on NetworkError tap Retry", std::nullopt, "line 1: 'on NetworkError tap Retry' is not a step"},
      {"pull RankingList soon", std::nullopt, "line 1: 'soon' is not a number of seconds"},
      {"open-page", std::nullopt, "line 1: 'open-page' is not a step"},
      {"open-page A B", std::nullopt, "line 1: 'open-page A B' is not a step"},
      {"hold TouchGuardUnder 1.5", ScriptStep{Kind::Hold, "TouchGuardUnder", 10, 0, 1}},
      {"hold TouchGuardUnder 1.5 4", ScriptStep{Kind::Hold, "TouchGuardUnder", 4, 0, 1}},
      {"hold TouchGuardUnder long", std::nullopt, "line 1: 'long' is not a number of seconds to hold"},
      {"hold TouchGuardUnder 1 soon", std::nullopt, "line 1: 'soon' is not a number of seconds"},
      {"hold TouchGuardUnder", std::nullopt, "line 1: 'hold TouchGuardUnder' is not a step"},
      {"log-cards TackleList", ScriptStep{Kind::LogCards, "TackleList", 10, 0, 1}},
      {"log-cards TackleList 3", ScriptStep{Kind::LogCards, "TackleList", 3, 0, 1}},
      {"log-cards TackleList 1 2", std::nullopt, "line 1: 'log-cards TackleList 1 2' is not a step"},
      {"log-cards", std::nullopt, "line 1: 'log-cards' is not a step"},
      {"wait-text TokenListArea 7.75", ScriptStep{Kind::WaitText, "TokenListArea", 10, 0, 1}},
      {"wait-text History TRANSACTING 30", ScriptStep{Kind::WaitText, "History", 30, 0, 1}},
      {"wait-text History TRANSACTING soon", ScriptStep{Kind::WaitText, "History", 10, 0, 1}},
      {"wait-text History", std::nullopt, "line 1: 'wait-text History' is not a step"},
      {"wait-text History A 1 2", ScriptStep{Kind::WaitText, "History", 2, 0, 1}},
      {"wait-text CommunityArea Deep Sea Club 30", ScriptStep{Kind::WaitText, "CommunityArea", 30, 0, 1}},
      {"optional wait-text History A", std::nullopt, "line 1: only press, wait-shown, type, type-mailed, tap-card and tap-cell steps may be optional"},
      {"press WalletTransfer#2", ScriptStep{Kind::Press, "WalletTransfer", 10, 2, 1}},
      {"press WalletTransfer#12 30", ScriptStep{Kind::Press, "WalletTransfer", 30, 12, 1}},
      {"press Row#1#3", ScriptStep{Kind::Press, "Row#1", 10, 3, 1}},
      {"press WalletTransfer#0", std::nullopt, "line 1: 'WalletTransfer#0' is not NAME#N"},
      {"press WalletTransfer#", std::nullopt, "line 1: 'WalletTransfer#' is not NAME#N"},
      {"press WalletTransfer#two", std::nullopt, "line 1: 'WalletTransfer#two' is not NAME#N"},
      {"press #2", std::nullopt, "line 1: '#2' is not NAME#N"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    if (!row.step) {
      try {
        (void)ParseInputScript(row.text);
        ADD_FAILURE() << "no fault";
      } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(row.fault), std::string::npos) << e.what();
      }
      continue;
    }
    const auto steps = ParseInputScript(row.text);
    ASSERT_EQ(steps.size(), 1u);
    const ScriptStep& s = steps[0];
    EXPECT_EQ(s.kind, row.step->kind);
    EXPECT_EQ(s.name, row.step->name);
    EXPECT_DOUBLE_EQ(s.seconds, row.step->seconds);
    EXPECT_EQ(s.position, row.step->position);
  }
  EXPECT_DOUBLE_EQ(ParseInputScript("hold Guard 1.5 4")[0].holdSeconds, 1.5);
  // wait-text's text is the rest of the line, spaces inside it kept; a last word that is a
  // number of seconds is the limit, anything else is text.
  const struct {
    const char* line;
    const char* text;
  } texts[] = {
      {"wait-text History TRANSACTING 30", "TRANSACTING"},
      {"wait-text TokenListArea 7.75", "7.75"},
      {"wait-text History TRANSACTING soon", "TRANSACTING soon"},
      {"wait-text History A 1 2", "A 1"},
      {"  wait-text CommunityArea  Deep Sea  Club   30  ", "Deep Sea  Club"},
      {"wait-text CommunityArea Deep Sea Club", "Deep Sea Club"},
      {"wait-text History Season -1", "Season -1"},
  };
  for (const auto& t : texts) EXPECT_EQ(ParseInputScript(t.line)[0].text, t.text) << t.line;
  // Lines are counted with the skipped ones.
  const auto steps = ParseInputScript("# a comment\n\nwait-shown Footer\n  # another\ntap-card L 2\n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].line, 5);
  try {
    (void)ParseInputScript("wait 1\n\ntap-card L zero\n");
    ADD_FAILURE() << "no fault";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).rfind("line 3: ", 0), 0u) << e.what();
  }
}

TEST(InputScriptParseTest, TypingKeepsTheRestOfTheLineAndOptionalStepsAreMarked) {
  const auto steps = ParseInputScript(
      "type Email  player one@example.test  \n"
      "optional press StartAsGuest 5\n"
      "type-mailed Code /tmp/mail.log one@example.test 20\n"
      "optional wait-shown Name\n");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, Kind::Type);
  EXPECT_EQ(steps[0].name, "Email");
  EXPECT_EQ(steps[0].text, "player one@example.test") << "inner spaces kept, the ends trimmed";
  EXPECT_FALSE(steps[0].optional);
  EXPECT_EQ(steps[1].kind, Kind::Press);
  EXPECT_TRUE(steps[1].optional);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 5);
  EXPECT_EQ(steps[2].kind, Kind::TypeMailed);
  EXPECT_EQ(steps[2].text, "/tmp/mail.log");
  EXPECT_EQ(steps[2].address, "one@example.test");
  EXPECT_DOUBLE_EQ(steps[2].seconds, 20);
  EXPECT_TRUE(steps[3].optional);
  for (const char* bad : {"optional wait 1", "optional wait-page Home", "optional guest-start", "type Email",
                          "type-mailed Code /tmp/mail.log"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)ParseInputScript(bad), std::invalid_argument);
  }
}

// optional in PAGE STEP names the page the step's target belongs to; the step reads as it
// would without it, the text of a type step kept whole.
TEST(InputScriptParseTest, AnOptionalStepMayNameItsPage) {
  const auto steps = ParseInputScript(
      "optional in Title press StartButton 30\n"
      "optional in Title type Name  Guest Angler \n"
      "optional press Decision\n"
      "block shop\n"
      "then optional in Shop press Cancel 0.5\n");
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, Kind::Press);
  EXPECT_EQ(steps[0].name, "StartButton");
  EXPECT_DOUBLE_EQ(steps[0].seconds, 30);
  EXPECT_TRUE(steps[0].optional);
  EXPECT_EQ(steps[0].page, "Title");
  EXPECT_EQ(steps[1].kind, Kind::Type);
  EXPECT_EQ(steps[1].name, "Name");
  EXPECT_EQ(steps[1].text, "Guest Angler");
  EXPECT_EQ(steps[1].page, "Title");
  EXPECT_TRUE(steps[2].page.empty()) << "no page named: the page current when it begins";
  EXPECT_TRUE(steps[4].ending);
  EXPECT_EQ(steps[4].page, "Shop");
  const struct {
    const char* line;
    const char* fault;
  } faults[] = {
      {"optional in Title", "line 1: 'optional in' needs a page and a step (optional in PAGE STEP)"},
      {"optional in", "line 1: 'optional in' needs a page and a step"},
      {"optional in Title wait 1", "line 1: only press, wait-shown, type, type-mailed, tap-card and tap-cell steps may be optional"},
      {"optional in Title StartButton", "line 1: 'optional in Title StartButton' is not a step"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.line);
    try {
      (void)ParseInputScript(f.line);
      ADD_FAILURE() << "no fault";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).rfind(f.fault, 0), 0u) << e.what();
    }
  }
}

// web-message sends the rest of its line, as written, as a message of the open web page.
TEST(InputScriptParseTest, AWebMessageKeepsTheRestOfTheLine) {
  const auto steps = ParseInputScript(
      "web-message OnBuyTackle?tackleId=3\n"
      "  web-message   OnBuyingOnChain?desc=Rod%20A&payArgs=%7B%22a%22%3A1%7D  \n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, Kind::WebMessage);
  EXPECT_EQ(steps[0].text, "OnBuyTackle?tackleId=3");
  EXPECT_EQ(steps[1].text, "OnBuyingOnChain?desc=Rod%20A&payArgs=%7B%22a%22%3A1%7D") << "kept undecoded, ends trimmed";
  EXPECT_EQ(steps[1].line, 2);
  for (const char* bad : {"web-message", "optional web-message InitializePage"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)ParseInputScript(bad), std::invalid_argument);
  }
}

// guest-start is the title's guest road: the start button (which must be there), then the
// sign-in dialog's steps, optional and of one group, all on the guest-start's line.
TEST(InputScriptParseTest, GuestStartIsTheTitlesGuestRoad) {
  const auto steps = ParseInputScript("wait-page Title\nguest-start\nguest-start\n");
  ASSERT_EQ(steps.size(), 15u);
  const std::vector<std::pair<Kind, std::string>> road{
      {Kind::Press, "StartButton"}, {Kind::Press, "StartAsGuest"},  {Kind::Press, "Decision"}, {Kind::Type, "Name"},
      {Kind::Press, "Agree"},       {Kind::Press, "LoginDecision"}, {Kind::Press, "Decision"}};
  for (std::size_t i = 0; i < road.size(); ++i) {
    SCOPED_TRACE(road[i].second);
    const ScriptStep& s = steps[1 + i];
    EXPECT_EQ(s.kind, road[i].first);
    EXPECT_EQ(s.name, road[i].second);
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.optional, i != 0) << "only the start button is required";
    EXPECT_NE(s.group, 0);
    EXPECT_EQ(s.group, steps[1].group);
    EXPECT_NE(steps[8 + i].group, s.group) << "each guest-start is a group of its own";
  }
  EXPECT_FALSE(steps[4].text.empty()) << "a name is typed";
}

// A line of binary bytes is refused naming its line, shown escaped (no byte outside
// printable ASCII reaches the message) and cut to 80 characters.
TEST(InputScriptParseTest, AFaultShowsTheLineEscapedAndCut) {
  struct Row {
    std::string text;
    std::string shown;  // what the fault quotes
  };
  std::string noise;
  for (int i = 0; i < 300; ++i) noise += static_cast<char>((i * 37 + 11) % 256);
  const auto isBlank = [](char c) {
    return c == '\n' || c == '\r' || c == '\'' || c == ' ' || c == '\t' || c == '\v' || c == '\f';
  };
  noise.erase(std::remove_if(noise.begin(), noise.end(), isBlank),
              noise.end());
  const std::vector<Row> rows{
      {std::string("pre\x01ss\x7f \xff\xfe"), "'pre\\x01ss\\x7f \\xff\\xfe' is not a step"},
      {"tap-cell \x1b[2J", "a deck cell is 1 to 16, got '\\x1b[2J'"},
      {"wait-page Home \xc3\xa9", "'\\xc3\\xa9' is not a number of seconds"},
      {"a\\b c", "'a\\\\b c' is not a step"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    try {
      (void)ParseInputScript("wait 1\n" + row.text + "\n");
      ADD_FAILURE() << "no fault";
    } catch (const std::invalid_argument& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("line 2: ", 0), 0u) << what;
      EXPECT_NE(what.find(row.shown), std::string::npos) << what;
    }
  }
  try {
    (void)ParseInputScript(noise);
    ADD_FAILURE() << "no fault";
  } catch (const std::invalid_argument& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("line 1: '", 0), 0u) << what;
    for (const char c : what) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "a raw byte " << static_cast<int>(byte);
    }
    const std::size_t open = what.find('\'');
    const std::size_t close = what.find('\'', open + 1);
    ASSERT_NE(close, std::string::npos) << what;
    const std::string quoted = what.substr(open + 1, close - open - 1);
    EXPECT_LE(quoted.size(), 80u + 3u) << quoted;
    EXPECT_EQ(quoted.substr(quoted.size() - 3), "...") << quoted;
  }
}

/// A card of the rig: the list's select action records which card was tapped.
class RigCard : public plat::Cloneable<RigCard, CommonListItemDetailInfoBase> {
 public:
  RigCard() = default;
  RigCard(const RigCard& other) : Cloneable(other) {}
};

/// A page with a list of five cards in rows of two, laid out on the screen in an order
/// other than the order of the hierarchy, and a footer with a confirm button.
struct Rig {
  Rig() {
    page = plat::GameObject::CreateUI("Page");
    list = plat::GameObject::CreateUI("TackleList", page.get());
    footer = plat::GameObject::CreateUI("Footer");
    auto confirmObject = plat::GameObject::CreateUI("ConfirmBtn", footer.get());
    confirm = confirmObject->AddComponent<plat::Button>();
    confirm->onClick().AddListener([this] { tapped.push_back("confirm"); });
    // Hierarchy order: e, c, a, d, b; on the screen a b / c d / e.
    const struct {
      const char* name;
      glm::vec2 at;
    } cards[] = {{"e", {100, 200}}, {"c", {100, 500}}, {"a", {100, 800}}, {"d", {300, 500}}, {"b", {300, 800}}};
    for (const auto& c : cards) {
      auto object = plat::GameObject::CreateUI(c.name, list.get());
      object->transform().set_position(glm::vec3(c.at, 0.0f));
      auto card = object->AddComponent<RigCard>();
      auto button = plat::GameObject::CreateUI("Select", object.get())->AddComponent<kiv::KivExpansionButton>();
      card->selectExpansionButton.Set(button);
      card->SetEnableSelect(true);
      const std::string name = c.name;
      card->OnSelectAction = [this, name](const auto&) { tapped.push_back(name); };
      card->OnLongSelectAction = [this, name](const auto&) { tapped.push_back("long " + name); };
      this->cards[name] = card;
    }
  }
  InputScriptRunner::Roots Roots() {
    return [this] { return std::vector<std::shared_ptr<plat::GameObject>>{page, footer}; };
  }

  std::shared_ptr<plat::GameObject> page, list, footer;
  std::shared_ptr<plat::Button> confirm;
  std::map<std::string, std::shared_ptr<RigCard>> cards;
  std::vector<std::string> tapped;
};

/// Runs the script frame by frame (1/30 s) until it ends; returns the frames it took.
int RunScript(plat::Engine& engine, InputScriptRunner& runner, int maxFrames = 600) {
  int frames = 0;
  while (runner.Step() && frames < maxFrames) {
    engine.RunFrame(1.0f / 30.0f);
    ++frames;
  }
  return frames;
}

TEST(InputScriptRunTest, ACardTapPressesAndReleasesTheCardInReadingOrderAsAFingerWould) {
  struct Row {
    const char* script;
    std::vector<std::string> tapped;
    const char* failure;  // empty: the script ends
  };
  const std::vector<Row> rows{
      {"tap-card TackleList 1\n", {"a"}, ""},
      {"tap-card TackleList 2\ntap-card TackleList 3\n", {"b", "c"}, ""},
      {"tap-card TackleList 5\npress ConfirmBtn\n", {"e", "confirm"}, ""},
      {"tap-card TackleList 6 0.2\n", {}, "input script line 1: no tappable card 6 in the list TackleList (5 shown)"},
      {"tap-card ItemList 1 0.2\n", {}, "input script line 1: no tappable card 1 in the list ItemList (0 shown)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    plat::Engine engine;
    Rig rig;
    engine.RunFrame(1.0f / 30.0f);  // the cards start and wire their buttons
    InputScriptRunner runner(engine, ParseInputScript(row.script), rig.Roots());
    RunScript(engine, runner);
    EXPECT_EQ(rig.tapped, row.tapped);
    ExpectOutcome(runner, row.failure);
  }
}

TEST(InputScriptRunTest, ALongPressHoldsTheCardPastItsLongPressTimeAndIsNoTap) {
  struct Row {
    const char* script;
    std::vector<std::string> tapped;
    const char* failure;  // empty: the script ends
  };
  const std::vector<Row> rows{
      {"long-press TackleList 2\n", {"long b"}, ""},
      // A tap after the hold is a tap of its own: the hold left nothing pressed.
      {"long-press TackleList 1\ntap-card TackleList 3\n", {"long a", "c"}, ""},
      {"long-press TackleList 7 0.2\n", {}, "input script line 1: no card 7 to hold in the list TackleList (5 shown)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    plat::Engine engine;
    Rig rig;
    engine.RunFrame(1.0f / 30.0f);
    InputScriptRunner runner(engine, ParseInputScript(row.script), rig.Roots());
    RunScript(engine, runner);
    EXPECT_EQ(rig.tapped, row.tapped);
    ExpectOutcome(runner, row.failure);
  }
}

/// Records when a finger goes down on its object and when it lifts (real time).
class RigHoldTarget : public plat::Cloneable<RigHoldTarget>, public plat::IPointerDownHandler, public plat::IPointerUpHandler {
 public:
  RigHoldTarget() = default;
  RigHoldTarget(const RigHoldTarget& other)
      : Cloneable(other), plat::IPointerDownHandler(other), plat::IPointerUpHandler(other) {}
  void OnPointerDown(const plat::PointerEventData&) override { downs.push_back(plat::Time::realtimeSinceStartup()); }
  void OnPointerUp(const plat::PointerEventData&) override { ups.push_back(plat::Time::realtimeSinceStartup()); }
  std::vector<double> downs, ups;
};

TEST(InputScriptRunTest, AHoldPressesTheObjectDownAndLiftsItOnlyAfterItsTime) {
  struct Row {
    const char* script;
    bool held;
    const char* failure;  // empty: the script ends
  };
  const std::vector<Row> rows{
      {"hold Guard 0.3\n", true, ""},
      // Hidden objects cannot be held: the step waits for one to show, then fails.
      {"hold Hidden 0.3 0.2\n", false, "input script line 1: nothing called Hidden to hold was shown"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    plat::Engine engine;
    Rig rig;
    const auto target = plat::GameObject::CreateUI("Guard", rig.page.get())->AddComponent<RigHoldTarget>();
    const auto hidden = plat::GameObject::CreateUI("Hidden", rig.page.get());
    hidden->AddComponent<RigHoldTarget>();
    hidden->SetActive(false);
    engine.RunFrame(1.0f / 30.0f);
    InputScriptRunner runner(engine, ParseInputScript(row.script), rig.Roots());
    RunScript(engine, runner, 6000);
    if (row.held) {
      ASSERT_EQ(target->downs.size(), 1u);
      ASSERT_EQ(target->ups.size(), 1u);
      EXPECT_GE(target->ups[0] - target->downs[0], 0.3) << "lifted before its time";
      EXPECT_TRUE(runner.Done());
      EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
    } else {
      EXPECT_TRUE(target->downs.empty());
      ASSERT_TRUE(runner.Failure().has_value());
      EXPECT_EQ(runner.Failure()->rfind(row.failure, 0), 0u) << *runner.Failure();
    }
  }
}

TEST(InputScriptRunTest, LogCardsWritesTheShownCardsIdsInReadingOrderOnceOneIsShown) {
  plat::Engine engine;
  // Tackle cards laid out right to left and bottom up against the hierarchy, one hidden,
  // and one card of another kind.
  auto page = plat::GameObject::CreateUI("Page");
  auto list = plat::GameObject::CreateUI("TackleList", page.get());
  const struct {
    const char* id;
    glm::vec2 at;
    bool shown;
  } placed[] = {{"30", {100, 200}, true}, {"20", {300, 500}, true}, {"99", {100, 800}, false}, {"10", {300, 800}, true}};
  for (const auto& p : placed) {
    auto object = plat::GameObject::CreateUI("Card", list.get());
    object->transform().set_position(glm::vec3(p.at, 0.0f));
    auto vm = std::make_shared<UITackleDetailInfoViewModel>();
    vm->TackleId = TackleId(std::string(p.id));
    object->AddComponent<UITackleDetailInfo>()->SetViewModel(vm, false);
    object->SetActive(p.shown);
  }
  auto other = plat::GameObject::CreateUI("Other", list.get());
  other->transform().set_position(glm::vec3(100, 500, 0));
  other->AddComponent<RigCard>();
  auto empty = plat::GameObject::CreateUI("EmptyList", page.get());
  const InputScriptRunner::Roots roots = [&] { return std::vector<std::shared_ptr<plat::GameObject>>{page}; };
  engine.RunFrame(1.0f / 30.0f);

  plat::MemoryLogSink log;
  InputScriptRunner runner(engine, ParseInputScript("log-cards TackleList\n"), roots);
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  const auto lines = log.OfType(plat::LogType::Log);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const auto& m) { return m.condition == "cards of TackleList: 10 - 20 30"; }),
            lines.end());

  InputScriptRunner refused(engine, ParseInputScript("log-cards EmptyList 0.2\n"), roots);
  RunScript(engine, refused);
  ASSERT_TRUE(refused.Failure().has_value());
  EXPECT_EQ(refused.Failure()->rfind("input script line 1: no card shown in the list EmptyList", 0), 0u)
      << *refused.Failure();
}

// pull drags the named list's content down past its threshold and holds it until the list
// refreshes, once; a list without pull to refresh fails the step after its time.
TEST(InputScriptRunTest, PullHoldsTheListPulledUntilItRefreshesOnce) {
  plat::Engine engine;
  auto page = plat::GameObject::CreateUI("Page");
  auto view = plat::GameObject::CreateUI("RankingList", page.get());
  static_cast<plat::RectTransform&>(view->transform()).sizeDelta = {400.0f, 600.0f};
  auto scroll = view->AddComponent<plat::ScrollRect>();
  scroll->set_movementType(plat::ScrollRect::MovementType::Unrestricted);
  scroll->set_horizontal(false);
  auto contentObject = plat::GameObject::CreateUI("Content", view.get());
  auto content = contentObject->GetComponent<plat::RectTransform>();
  content->anchorMin = content->anchorMax = {0.0f, 1.0f};
  content->pivot = {0.0f, 1.0f};
  content->sizeDelta = {400.0f, 1800.0f};
  scroll->set_content(content);
  auto refresh = view->AddComponent<PullToRequestFunction>();
  refresh->scrollRect.Set(scroll);
  int refreshes = 0;
  refresh->OnRefresh().AddListener([&] { ++refreshes; });
  plat::GameObject::CreateUI("PlainList", page.get());
  const InputScriptRunner::Roots roots = [&] { return std::vector<std::shared_ptr<plat::GameObject>>{page}; };
  engine.RunFrame(1.0f / 30.0f);

  InputScriptRunner runner(engine, ParseInputScript("pull RankingList 5\n"), roots);
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done()) << runner.Failure().value_or("");
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(refresh->IsRefreshing());

  InputScriptRunner refused(engine, ParseInputScript("pull PlainList 0.2\n"), roots);
  RunScript(engine, refused);
  ASSERT_TRUE(refused.Failure().has_value());
  EXPECT_EQ(refused.Failure()->rfind("input script line 1: no list PlainList with pull to refresh", 0), 0u) << *refused.Failure();
  EXPECT_EQ(refreshes, 1);
}

// wait-text waits for the text to be shown under its object (a hidden text, or the same
// text elsewhere, does not end it), then logs every shown text there in tree order.
TEST(InputScriptRunTest, WaitTextWaitsForTheTextUnderItsObjectAndLogsTheShownTexts) {
  plat::Engine engine;
  auto page = plat::GameObject::CreateUI("Page");
  auto rows = plat::GameObject::CreateUI("Rows", page.get());
  const auto addText = [](const std::shared_ptr<plat::GameObject>& parent, const char* name, const char* text) {
    auto label = plat::GameObject::CreateUI(name, parent.get())->AddComponent<plat::Text>();
    label->set_text(text);
    return label;
  };
  addText(rows, "Name", "UT");
  const auto amount = addText(rows, "Amount", "---");
  addText(rows, "Hidden", "7.75")->gameObject().SetActive(false);
  addText(rows, "Empty", "");
  addText(page, "Elsewhere", "7.75");
  const InputScriptRunner::Roots roots = [&] { return std::vector<std::shared_ptr<plat::GameObject>>{page}; };
  engine.RunFrame(1.0f / 30.0f);

  plat::MemoryLogSink log;
  InputScriptRunner runner(engine, ParseInputScript("wait-text Rows 7.75 5\n"), roots);
  for (int frame = 0; frame < 10; ++frame) {
    ASSERT_TRUE(runner.Step()) << "ended before the amount was shown";
    engine.RunFrame(1.0f / 30.0f);
  }
  amount->set_text("7.75");
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
  std::vector<std::string> logged;
  for (const auto& m : log.OfType(plat::LogType::Log))
    if (m.condition.rfind("texts of ", 0) == 0) logged.push_back(m.condition);
  EXPECT_EQ(logged, std::vector<std::string>{"texts of Rows: UT | 7.75"});

  InputScriptRunner refused(engine, ParseInputScript("wait-text Rows 8 0.2\n"), roots);
  RunScript(engine, refused);
  ASSERT_TRUE(refused.Failure().has_value());
  EXPECT_EQ(refused.Failure()->rfind("input script line 1: no text 8 was shown under Rows", 0), 0u) << *refused.Failure();

  // A text of several words is waited for whole: a text that holds only some of its words,
  // or the words apart, does not end the step.
  const auto name = addText(rows, "Group", "Deep Sea");
  addText(rows, "Sea", "Club");
  InputScriptRunner spaced(engine, ParseInputScript("wait-text Rows Deep Sea Club 5\n"), roots);
  for (int frame = 0; frame < 10; ++frame) {
    ASSERT_TRUE(spaced.Step()) << "ended on a part of the name";
    engine.RunFrame(1.0f / 30.0f);
  }
  name->set_text("Deep Sea Club");
  RunScript(engine, spaced);
  EXPECT_TRUE(spaced.Done());
  EXPECT_FALSE(spaced.Failure().has_value()) << *spaced.Failure();
}

TEST(InputScriptRunTest, HiddenOrUntappableCardsAreSkippedAndAStepWaitsForWhatItNeeds) {
  plat::Engine engine;
  Rig rig;
  engine.RunFrame(1.0f / 30.0f);
  // Card a hidden, card b not tappable: the first card shown is b, which the step waits on.
  rig.cards["a"]->gameObject().SetActive(false);
  rig.cards["b"]->SetEnableSelect(false);
  rig.footer->SetActive(false);
  InputScriptRunner runner(engine, ParseInputScript("tap-card TackleList 1 5\nwait-shown ConfirmBtn 5\npress ConfirmBtn\n"),
                           rig.Roots());
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(runner.Step());
    engine.RunFrame(1.0f / 30.0f);
  }
  EXPECT_TRUE(rig.tapped.empty()) << "card b cannot be tapped yet";
  rig.cards["b"]->SetEnableSelect(true);
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(runner.Step());
    engine.RunFrame(1.0f / 30.0f);
  }
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"b"});
  rig.footer->SetActive(true);
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_EQ(rig.tapped, (std::vector<std::string>{"b", "confirm"}));

  // A card whose select button is a plain button on it: its click is the tap.
  auto plainObject = plat::GameObject::CreateUI("f", rig.list.get());
  plainObject->transform().set_position(glm::vec3(300, 200, 0));
  auto plainCard = plainObject->AddComponent<RigCard>();
  auto plain = plat::GameObject::CreateUI("CardSelectBtn", plainObject.get())->AddComponent<plat::Button>();
  plain->onClick().AddListener([&rig] { rig.tapped.push_back("f"); });
  // Shown now: b / c d / e f (a is hidden).
  InputScriptRunner plainTap(engine, ParseInputScript("tap-card TackleList 5\n"), rig.Roots());
  RunScript(engine, plainTap);
  EXPECT_TRUE(plainTap.Done());
  EXPECT_EQ(rig.tapped, (std::vector<std::string>{"b", "confirm", "f"}));
  plain->set_interactable(false);
  InputScriptRunner refused(engine, ParseInputScript("tap-card TackleList 5 0.2\n"), rig.Roots());
  RunScript(engine, refused);
  ASSERT_TRUE(refused.Failure().has_value());
  EXPECT_EQ(rig.tapped.size(), 3u) << "a button that cannot be pressed is no tap";

  // An object never shown ends the script at its limit.
  InputScriptRunner waiting(engine, ParseInputScript("wait 0.1\nwait-shown Nowhere 0.5\n"), rig.Roots());
  const int frames = RunScript(engine, waiting);
  ASSERT_TRUE(waiting.Failure().has_value());
  EXPECT_EQ(waiting.Failure()->rfind("input script line 2: nothing called Nowhere was shown in 0.5 s", 0), 0u)
      << *waiting.Failure();
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 20);
}

TEST(InputScriptRunTest, WaitLoadedEndsWhenTheOverlayHasOpenedAndClosedAgain) {
  plat::Engine engine;
  Rig rig;
  bool open = false;
  InputScriptRunner runner(engine, ParseInputScript("wait-loaded 2\npress ConfirmBtn\n"), rig.Roots(),
                           [&open] { return open; });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(runner.Step());
      engine.RunFrame(1.0f / 30.0f);
    }
  };
  frames(10);  // not open yet: the step waits
  open = true;
  frames(10);
  EXPECT_TRUE(rig.tapped.empty()) << "still open";
  open = false;
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"confirm"});

  InputScriptRunner never(engine, ParseInputScript("wait-loaded 0.5\n"), rig.Roots(), [] { return false; });
  RunScript(engine, never);
  ASSERT_TRUE(never.Failure().has_value());
  EXPECT_EQ(never.Failure()->rfind("input script line 1: no loading overlay opened in 0.5 s", 0), 0u) << *never.Failure();
  InputScriptRunner stuck(engine, ParseInputScript("wait-loaded 0.5\n"), rig.Roots(), [] { return true; });
  RunScript(engine, stuck);
  ASSERT_TRUE(stuck.Failure().has_value());
  EXPECT_EQ(stuck.Failure()->rfind("input script line 1: the loading overlay did not close in 0.5 s", 0), 0u)
      << *stuck.Failure();
}

TEST(InputScriptRunTest, WhileADialogIsOpenOnlyTheOpenDialogsButtonsArePressedTheTopmostFirst) {
  plat::Engine engine;
  Rig rig;
  auto layerObject = plat::GameObject::CreateUI("UILayer");
  auto layer = layerObject->AddComponent<kiv::UILayer>();
  auto dialogLayer = plat::GameObject::CreateUI("Dialog", layerObject.get());
  layer->uiLayerList().push_back({dialogLayer->GetComponent<plat::RectTransform>()});
  auto start = layer->InitializeServiceAsync({});
  engine.RunUntilComplete(start);
  kiv::KivUI ui(kiv::KivUI::Services{.uiLayer = layer});
  // Two dialogs with a "Decision" button each; the one placed last lies on top.
  std::vector<std::shared_ptr<plat::GameObject>> dialogs;
  for (const char* name : {"Below", "Above"}) {
    auto dialog = plat::GameObject::CreateUI(name, dialogLayer.get());
    auto button = plat::GameObject::CreateUI("Decision", dialog.get())->AddComponent<plat::Button>();
    button->onClick().AddListener([&rig, name = std::string(name)] { rig.tapped.push_back(name); });
    dialogs.push_back(dialog);
  }
  struct Row {
    const char* script;
    std::vector<bool> open;  // Below, Above
    std::vector<std::string> tapped;
    const char* failure;
  };
  const std::vector<Row> rows{
      {"press Decision\n", {true, true}, {"Above"}, ""},
      {"press Decision\n", {true, false}, {"Below"}, ""},
      {"press ConfirmBtn 0.2\n", {true, false}, {}, "input script line 1: no pressable button ConfirmBtn"},
      {"wait-shown Decision 0.2\npress ConfirmBtn\n", {false, false}, {}, "input script line 1: nothing called Decision"},
      {"press ConfirmBtn\n", {false, false}, {"confirm"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    rig.tapped.clear();
    for (std::size_t i = 0; i < dialogs.size(); ++i) dialogs[i]->SetActive(row.open[i]);
    InputScriptRunner runner(engine, ParseInputScript(row.script), rig.Roots());
    RunScript(engine, runner);
    EXPECT_EQ(rig.tapped, row.tapped);
    ExpectOutcome(runner, row.failure);
  }
}

TEST(InputScriptRunTest, TypeFillsTheNamedFieldOnceItTakesTyping) {
  plat::Engine engine;
  Rig rig;
  auto fieldObject = plat::GameObject::CreateUI("Name", rig.page.get());
  auto input = plat::GameObject::CreateUI("Field", fieldObject.get())->AddComponent<plat::InputField>();
  std::vector<std::string> changes;
  input->onValueChanged().AddListener([&changes](const std::string& text) { changes.push_back(text); });
  input->set_readOnly(true);
  InputScriptRunner runner(engine, ParseInputScript("type Name Guest Player\npress ConfirmBtn\n"), rig.Roots());
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(runner.Step());
    engine.RunFrame(1.0f / 30.0f);
  }
  EXPECT_TRUE(changes.empty()) << "a read-only field takes no typing";
  input->set_readOnly(false);
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_EQ(input->text(), "Guest Player");
  EXPECT_EQ(changes, std::vector<std::string>{"Guest Player"}) << "the field's listeners hear the text";
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"confirm"});

  InputScriptRunner missing(engine, ParseInputScript("type Email x\n"), rig.Roots());
  RunScript(engine, missing, 400);
  ASSERT_TRUE(missing.Failure().has_value());
  EXPECT_EQ(missing.Failure()->rfind("input script line 1: no input field Email to type into", 0), 0u)
      << *missing.Failure();
}

// The mailed code is read when the step runs: the step waits until the log names the
// address, and types that address's last code (another address's lines do not count).
TEST(InputScriptRunTest, TypeMailedTypesTheLastCodeMailedToTheAddress) {
  plat::Engine engine;
  Rig rig;
  auto fieldObject = plat::GameObject::CreateUI("Code", rig.page.get());
  auto input = plat::GameObject::CreateUI("Field", fieldObject.get())->AddComponent<plat::InputField>();
  const auto log = std::filesystem::path(::testing::TempDir()) / "input_script_mail.log";
  { std::ofstream(log) << "other@example.test 111111\n"; }
  InputScriptRunner runner(engine, ParseInputScript("type-mailed Code " + log.string() + " me@example.test 5\n"),
                           rig.Roots());
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(runner.Step());
    engine.RunFrame(1.0f / 30.0f);
  }
  EXPECT_EQ(input->text(), "") << "no code for the address yet";
  { std::ofstream(log, std::ios::app) << "me@example.test 222222\nme@example.test 333333\nother@example.test 444444\n"; }
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_EQ(input->text(), "333333");
  std::filesystem::remove(log);
}

// A timed codes file (the first code's Unix time, then a code a line for each 30-second
// step): the code of the current step is typed; a file whose codes all lie in the past, or
// that is no codes file, types nothing and fails at the step's limit.
TEST(InputScriptRunTest, TypeCodeTypesTheCodeOfTheCurrentStep) {
  const auto steps = ParseInputScript("type-code Code /tmp/codes 20\ntype-code Code /tmp/codes\n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, Kind::TypeCode);
  EXPECT_EQ(steps[0].name, "Code");
  EXPECT_EQ(steps[0].text, "/tmp/codes");
  EXPECT_DOUBLE_EQ(steps[0].seconds, 20);
  for (const char* bad : {"type-code Code", "type-code Code /tmp/codes soon"})
    EXPECT_THROW((void)ParseInputScript(bad), std::invalid_argument) << bad;

  const auto unixNow = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  const auto file = std::filesystem::path(::testing::TempDir()) / "input_script_codes";
  const auto run = [&](const std::string& contents, double limit) {
    plat::Engine engine;
    Rig rig;
    auto fieldObject = plat::GameObject::CreateUI("Code", rig.page.get());
    auto input = plat::GameObject::CreateUI("Field", fieldObject.get())->AddComponent<plat::InputField>();
    { std::ofstream(file) << contents; }
    InputScriptRunner runner(engine, ParseInputScript("type-code Code " + file.string() + " " + std::to_string(limit) + "\n"),
                             rig.Roots());
    RunScript(engine, runner, 400);
    std::filesystem::remove(file);
    return std::pair{input->text(), runner.Failure()};
  };
  // Ten steps back to ten steps ahead; the line of a step is its code's name.
  const long long now = unixNow();
  const long long start = (now / 30 - 10) * 30 + 7;
  std::string codes = std::to_string(start) + "\n";
  for (int i = 0; i <= 20; ++i) codes += "code" + std::to_string(i) + "\n";
  const auto [typed, failure] = run(codes, 5);
  EXPECT_FALSE(failure.has_value()) << *failure;
  const long long after = unixNow();
  EXPECT_TRUE(typed == "code" + std::to_string(now / 30 - start / 30) || typed == "code" + std::to_string(after / 30 - start / 30))
      << typed;

  for (const std::string& stale : {std::to_string(start) + "\ncode0\ncode1\n", std::string("soon\ncode0\n"),
                                   std::to_string((now / 30 + 5) * 30) + "\ncode0\n"}) {
    const auto [none, staleFailure] = run(stale, 0.2);
    EXPECT_EQ(none, "");
    ASSERT_TRUE(staleFailure.has_value());
    EXPECT_NE(staleFailure->find("no code of the current time"), std::string::npos) << *staleFailure;
  }
}

// Rows of one list name their buttons alike: NAME#N presses the N-th shown one in tree
// order (a hidden row is not counted), waits while that one takes no press, and fails when
// fewer are shown; plain NAME still presses the first pressable one.
TEST(InputScriptRunTest, PressWithAnIndexPressesThatShownButtonOfTheName) {
  plat::Engine engine;
  Rig rig;
  std::vector<std::shared_ptr<plat::GameObject>> rows;
  std::vector<std::shared_ptr<plat::Button>> buttons;
  for (const char* name : {"UT", "GT", "NT", "USDC"}) {
    auto row = plat::GameObject::CreateUI(name, rig.list.get());
    auto button = plat::GameObject::CreateUI("Transfer", row.get())->AddComponent<plat::Button>();
    button->onClick().AddListener([&rig, name = std::string(name)] { rig.tapped.push_back(name); });
    rows.push_back(row);
    buttons.push_back(button);
  }
  struct Row {
    const char* script;
    std::vector<bool> shown;       // UT, GT, NT, USDC
    std::vector<bool> pressable;   // UT, GT, NT, USDC
    std::vector<std::string> tapped;
    const char* failure;  // empty: the script ends
  };
  const std::vector<Row> cases{
      {"press Transfer#2\n", {true, true, true, true}, {true, true, true, true}, {"GT"}, ""},
      {"press Transfer#1\npress Transfer#4\n", {true, true, true, true}, {true, true, true, true}, {"UT", "USDC"}, ""},
      {"press Transfer#2\n", {false, true, true, true}, {true, true, true, true}, {"NT"}, ""},
      {"press Transfer\n", {true, true, true, true}, {false, true, true, true}, {"GT"}, ""},
      {"press Transfer#1 0.3\n", {true, true, true, true}, {false, true, true, true}, {},
       "input script line 1: no pressable button Transfer #1 (1 shown)"},
      {"press Transfer#4 0.3\n", {true, false, true, true}, {true, true, true, true}, {},
       "input script line 1: no pressable button Transfer #4 (3 shown)"},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.script);
    rig.tapped.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i]->SetActive(row.shown[i]);
      buttons[i]->set_interactable(row.pressable[i]);
    }
    InputScriptRunner runner(engine, ParseInputScript(row.script), rig.Roots());
    RunScript(engine, runner);
    EXPECT_EQ(rig.tapped, row.tapped);
    ExpectOutcome(runner, row.failure);
  }

  // The button taking no press yet is waited for, not passed over for the next one.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]->SetActive(true);
    buttons[i]->set_interactable(i != 1);
  }
  rig.tapped.clear();
  InputScriptRunner waiting(engine, ParseInputScript("press Transfer#2\n"), rig.Roots());
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(waiting.Step());
    engine.RunFrame(1.0f / 30.0f);
  }
  EXPECT_TRUE(rig.tapped.empty());
  buttons[1]->set_interactable(true);
  RunScript(engine, waiting);
  EXPECT_TRUE(waiting.Done());
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"GT"});
}

// An optional step whose target never shows is skipped at its limit and the script goes
// on; a skipped step of a group skips the group's later steps at once, while steps of no
// group still run.
// A standing rule presses its button each time its object shows anew, ahead of the step
// that waits meanwhile, and not again while the object stays shown.
TEST(InputScriptRunTest, AStandingRulePressesItsButtonOnceEachTimeItsObjectShows) {
  plat::Engine engine;
  Rig rig;
  auto notice = plat::GameObject::CreateUI("NetworkError", rig.page.get());
  auto retry = plat::GameObject::CreateUI("Retry", notice.get())->AddComponent<plat::Button>();
  int retries = 0;
  retry->onClick().AddListener([&] { ++retries; });  // the notice stays up: no second press
  notice->SetActive(false);
  InputScriptRunner runner(engine, ParseInputScript("on NetworkError press Retry\nwait 2\npress ConfirmBtn\n"),
                           rig.Roots());
  const auto frames = [&](int count) {
    for (int i = 0; i < count && runner.Step(); ++i) engine.RunFrame(1.0f / 30.0f);
  };
  frames(5);
  EXPECT_EQ(retries, 0);
  notice->SetActive(true);
  frames(5);
  EXPECT_EQ(retries, 1) << "once while it stays shown";
  notice->SetActive(false);
  frames(2);
  notice->SetActive(true);
  frames(2);
  EXPECT_EQ(retries, 2) << "again once shown anew";
  notice->SetActive(false);
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"confirm"});
  EXPECT_EQ(retries, 2);
}

// While the page's change runs, the page takes no press: a step and a standing rule wait for
// its end (a press under the change would start a change that the running one drops).
TEST(InputScriptRunTest, APageUnderItsChangeTakesNoPressUntilTheChangeHasEnded) {
  plat::Engine engine;
  Rig rig;
  auto notice = plat::GameObject::CreateUI("NetworkError", rig.page.get());
  auto retry = plat::GameObject::CreateUI("Retry", notice.get())->AddComponent<plat::Button>();
  int retries = 0;
  retry->onClick().AddListener([&] { ++retries; });
  bool changing = true;
  InputScriptRunner runner(engine, ParseInputScript("on NetworkError press Retry\npress ConfirmBtn 5\n"), rig.Roots(),
                           {}, [&] { return changing; });
  for (int i = 0; i < 30 && runner.Step(); ++i) engine.RunFrame(1.0f / 30.0f);
  EXPECT_TRUE(rig.tapped.empty());
  EXPECT_EQ(retries, 0);
  EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
  changing = false;
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"confirm"});
  EXPECT_EQ(retries, 1);
}

// The loading overlay covers the screen: the page under it takes no press (a step and a
// rule wait for it to close), while an open dialog over it still does.
TEST(InputScriptRunTest, APageUnderTheLoadingOverlayTakesNoPressUntilItCloses) {
  plat::Engine engine;
  Rig rig;
  auto notice = plat::GameObject::CreateUI("NetworkError", rig.page.get());
  auto retry = plat::GameObject::CreateUI("Retry", notice.get())->AddComponent<plat::Button>();
  int retries = 0;
  retry->onClick().AddListener([&] { ++retries; });
  bool loading = true;
  InputScriptRunner runner(engine, ParseInputScript("on NetworkError press Retry\npress ConfirmBtn 5\n"), rig.Roots(),
                           [&] { return loading; }, [] { return false; });
  for (int i = 0; i < 30 && runner.Step(); ++i) engine.RunFrame(1.0f / 30.0f);
  EXPECT_TRUE(rig.tapped.empty());
  EXPECT_EQ(retries, 0);
  EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
  loading = false;
  RunScript(engine, runner);
  EXPECT_TRUE(runner.Done());
  EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"confirm"});
  EXPECT_EQ(retries, 1);
}

TEST(InputScriptRunTest, AnOptionalStepIsSkippedAndTakesItsGroupWithIt) {
  plat::Engine engine;
  Rig rig;
  InputScriptRunner plain(engine, ParseInputScript("optional press Nowhere 0.5\npress ConfirmBtn\n"), rig.Roots());
  RunScript(engine, plain);
  EXPECT_TRUE(plain.Done());
  EXPECT_FALSE(plain.Failure().has_value()) << *plain.Failure();
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"confirm"});

  // A deck tap with no deck shown (a game rebooted under its taps) is skipped when optional
  // and fails the script when not.
  InputScriptRunner noDeck(engine, ParseInputScript("optional tap-cell 1\npress ConfirmBtn\n"), rig.Roots());
  RunScript(engine, noDeck);
  EXPECT_TRUE(noDeck.Done());
  EXPECT_FALSE(noDeck.Failure().has_value()) << *noDeck.Failure();
  rig.tapped.clear();
  InputScriptRunner needsDeck(engine, ParseInputScript("tap-cell 1\npress ConfirmBtn\n"), rig.Roots());
  RunScript(engine, needsDeck);
  ExpectOutcome(needsDeck, "input script line 1: no deck cell 1 is shown");
  EXPECT_TRUE(rig.tapped.empty());

  // The guest road on a page without the sign-in dialog: the start button is pressed, the
  // dialog's guest option never shows, and the rest of the road goes without waiting.
  rig.tapped.clear();
  auto start = plat::GameObject::CreateUI("StartButton", rig.page.get())->AddComponent<plat::Button>();
  start->onClick().AddListener([&rig] { rig.tapped.push_back("start"); });
  auto agree = plat::GameObject::CreateUI("Agree", rig.page.get())->AddComponent<plat::Button>();
  agree->onClick().AddListener([&rig] { rig.tapped.push_back("agree"); });
  auto steps = ParseInputScript("guest-start\npress ConfirmBtn\n");
  steps[1].seconds = 0.5;  // the guest option's wait, shortened for the rig
  InputScriptRunner road(engine, std::move(steps), rig.Roots());
  const int frames = RunScript(engine, road);
  EXPECT_TRUE(road.Done());
  EXPECT_FALSE(road.Failure().has_value()) << *road.Failure();
  EXPECT_EQ(rig.tapped, (std::vector<std::string>{"start", "confirm"})) << "Agree belongs to the skipped road";
  EXPECT_LE(frames, 25) << "the road's later waits were not run";

  // Without a start button the road fails: the title must offer it.
  Rig bare;
  auto noStart = ParseInputScript("guest-start\n");
  noStart[0].seconds = 0.3;
  InputScriptRunner failed(engine, std::move(noStart), bare.Roots());
  RunScript(engine, failed);
  ASSERT_TRUE(failed.Failure().has_value());
  EXPECT_EQ(failed.Failure()->rfind("input script line 1: no pressable button StartButton", 0), 0u) << *failed.Failure();
}

// An optional step is skipped, not failed, once its page is gone: a step of a named page
// at once whenever another page is current and settled (a road of the title on the home
// page costs no wait), but not while its page is current, a change runs or no page is (a
// reboot on its way to the title); a step without a page once the page it began on
// changes, and otherwise after its wait.
TEST(InputScriptRunTest, AnOptionalStepWhosePageIsGoneIsSkippedAtOnce) {
  struct Phase {
    int fromFrame;
    const char* page;
    bool changing;
  };
  struct Row {
    const char* name;
    const char* script;
    std::vector<Phase> phases;  // the page probes from each frame on
    int buttonFromFrame;        // StartButton shows from this frame on; -1: never
    std::vector<std::string> tapped;
    const char* skipped;  // the skip's log line from "optional StartButton skipped" on; "": none
    int mostFrames;       // the script ends within these frames
  };
  const std::vector<Row> rows{
      {"another page is current", "optional in Title press StartButton 30\npress ConfirmBtn\n", {{0, "Home", false}}, 0,
       {"confirm"}, "(the page Home is current, not Title)", 2},
      {"its page is left while it waits", "optional in Title press StartButton 30\npress ConfirmBtn\n",
       {{0, "Title", false}, {10, "Title", true}, {14, "AssetDownload", false}}, -1, {"confirm"},
       "(the page AssetDownload is current, not Title)", 16},
      {"a reboot on its way to the title", "optional in Title press StartButton 30\npress ConfirmBtn\n",
       {{0, "Title", false}, {3, "", false}, {20, "Title", true}, {25, "Title", false}}, 25, {"start", "confirm"}, "",
       40},
      {"a change that leads to its page", "optional in Title press StartButton 30\npress ConfirmBtn\n",
       {{0, "Home", true}, {12, "Title", false}}, 12, {"start", "confirm"}, "", 20},
      {"a step without a page waits on the page it began on",
       "optional press StartButton 1\npress ConfirmBtn\n", {{0, "Home", false}}, -1, {"confirm"},
       "(input script line 1: no pressable button StartButton on the page ", 40},
      {"a step without a page goes with the page it began on",
       "optional press StartButton 30\npress ConfirmBtn\n", {{0, "Home", false}, {5, "Ranking", false}}, -1,
       {"confirm"}, "(the page changed)", 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plat::Engine engine;
    Rig rig;
    auto startObject = plat::GameObject::CreateUI("StartButton", rig.page.get());
    startObject->AddComponent<plat::Button>()->onClick().AddListener([&rig] { rig.tapped.push_back("start"); });
    startObject->SetActive(false);
    engine.RunFrame(1.0f / 30.0f);
    plat::MemoryLogSink log;
    int frame = 0;
    const auto phase = [&]() -> const Phase& {
      const Phase* now = &row.phases.front();
      for (const Phase& p : row.phases)
        if (frame >= p.fromFrame) now = &p;
      return *now;
    };
    InputScriptRunner runner(engine, ParseInputScript(row.script), rig.Roots(), [] { return false; },
                             [&] { return phase().changing; }, [&] { return std::string(phase().page); });
    while (frame < 600) {
      startObject->SetActive(row.buttonFromFrame >= 0 && frame >= row.buttonFromFrame);
      if (!runner.Step()) break;
      engine.RunFrame(1.0f / 30.0f);
      ++frame;
    }
    ExpectOutcome(runner, "");
    EXPECT_EQ(rig.tapped, row.tapped);
    EXPECT_LE(frame, row.mostFrames);
    std::string skip;
    for (const auto& m : log.OfType(plat::LogType::Log))
      if (m.condition.find("optional StartButton skipped") != std::string::npos) skip = m.condition;
    if (*row.skipped == '\0') {
      EXPECT_EQ(skip, "");
    } else {
      EXPECT_NE(skip.find(std::string("optional StartButton skipped at frame ")), std::string::npos) << skip;
      EXPECT_NE(skip.find(row.skipped), std::string::npos) << skip;
    }
  }
}

// block NAME numbers its block; its steps, then steps too, carry the number up to the next
// block line or the first plain step after its then steps; a then step needs a block.
TEST(InputScriptParseTest, ABlockHoldsItsStepsAndItsEnding) {
  const auto steps = ParseInputScript(
      "wait 1\n"
      "block shop\n"
      "press ShopBtn\n"
      "# a comment inside\n"
      "optional press Buy\n"
      "then optional press Cancel 0.5\n"
      "then type Name  two words \n"
      "then open-page Home\n"
      "block deck\n"
      "press DeckBtn\n"
      "then wait-page Home 90\n"
      "press GameStartBtn\n");
  struct Row {
    Kind kind;
    const char* name;
    int block;
    bool ending;
    bool optional;
  };
  const std::vector<Row> rows{
      {Kind::Wait, "", 0, false, false},          {Kind::Block, "shop", 1, false, false},
      {Kind::Press, "ShopBtn", 1, false, false},  {Kind::Press, "Buy", 1, false, true},
      {Kind::Press, "Cancel", 1, true, true},     {Kind::Type, "Name", 1, true, false},
      {Kind::OpenPage, "Home", 1, true, false},   {Kind::Block, "deck", 2, false, false},
      {Kind::Press, "DeckBtn", 2, false, false},  {Kind::WaitPage, "Home", 2, true, false},
      {Kind::Press, "GameStartBtn", 0, false, false},
  };
  ASSERT_EQ(steps.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].kind, rows[i].kind);
    EXPECT_EQ(steps[i].name, rows[i].name);
    EXPECT_EQ(steps[i].block, rows[i].block);
    EXPECT_EQ(steps[i].ending, rows[i].ending);
    EXPECT_EQ(steps[i].optional, rows[i].optional);
  }
  EXPECT_EQ(steps[5].text, "two words") << "a then step's text is read as the step's own";
  EXPECT_DOUBLE_EQ(steps[4].seconds, 0.5);
  EXPECT_EQ(steps[4].line, 6);
  const struct {
    const char* text;
    const char* fault;
  } faults[] = {
      {"then press Home\n", "line 1: a then step belongs to a block"},
      {"wait 1\nblock\n", "line 2: 'block' is not a block line"},
      {"block a b\n", "line 1: 'block a b' is not a block line"},
      {"block a\nthen\n", "line 2: 'then' needs a step"},
      {"block a\nthen optional wait 1\n", "line 2: only press, wait-shown"},
      {"block a\noptional block b\n", "line 2: 'optional block b' is not a step"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.text);
    try {
      (void)ParseInputScript(f.text);
      ADD_FAILURE() << "no fault";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(f.fault), std::string::npos) << e.what();
    }
  }
}

/// The log lines of the runner's blocks (begun, cut, ended), with "frame N" cut off.
std::vector<std::string> BlockLines(const plat::MemoryLogSink& log) {
  std::vector<std::string> lines;
  for (const auto& m : log.OfType(plat::LogType::Log)) {
    if (m.condition.find(": block ") == std::string::npos) continue;
    std::string line = m.condition;
    const auto frame = line.find(" at frame ");
    if (frame != std::string::npos) {
      const auto end = line.find(':', frame);
      line.erase(frame, end == std::string::npos ? std::string::npos : end - frame);
    }
    lines.push_back(line);
  }
  return lines;
}

// A block's failing step, or the title starting under its own steps (a reboot), cuts it:
// one line names the block, its step's line and the reason, its later steps are not run,
// and its then steps are; a then step's failure, or any failure outside a block, fails
// the script as before.
TEST(InputScriptRunTest, AFailureOrARebootCutsTheBlockAndItsEndingRuns) {
  struct Row {
    const char* name;
    const char* script;
    int titleAtFrame;  // the page probe reads "Title" from this frame on; 0: never
    std::vector<std::string> tapped;
    std::vector<std::string> blockLines;
    const char* failure;  // empty: the script ends
  };
  const std::vector<Row> rows{
      {"a failing step",
       "block shop\npress Nowhere 0.2\ntap-card TackleList 1\nthen press ConfirmBtn\nthen tap-card TackleList 2\n", 0,
       {"confirm", "b"},
       {"input script line 1: block shop begins",
        "input script line 2: block shop cut: no pressable button Nowhere on the page ",
        "input script line 1: block shop ended"},
       ""},
      {"a block that is not cut runs its ending after its own steps",
       "block shop\ntap-card TackleList 1\nthen press ConfirmBtn\n", 0, {"a", "confirm"},
       {"input script line 1: block shop begins", "input script line 1: block shop ended"}, ""},
      {"a reboot", "block shop\nwait 5\ntap-card TackleList 1\nthen press ConfirmBtn\n", 10, {"confirm"},
       {"input script line 1: block shop begins", "input script line 2: block shop cut: the game rebooted",
        "input script line 1: block shop ended"},
       ""},
      {"a reboot while the ending runs cuts nothing",
       "block shop\ntap-card TackleList 1\nthen wait 2\nthen press ConfirmBtn\n", 20, {"a", "confirm"},
       {"input script line 1: block shop begins", "input script line 1: block shop ended"}, ""},
      {"the next block runs after a cut",
       "block shop\npress Nowhere 0.2\nthen press ConfirmBtn\nblock deck\ntap-card TackleList 3\nthen wait 0\n", 0,
       {"confirm", "c"},
       {"input script line 1: block shop begins",
        "input script line 2: block shop cut: no pressable button Nowhere on the page ",
        "input script line 1: block shop ended", "input script line 4: block deck begins",
        "input script line 4: block deck ended"},
       ""},
      {"a failing then step fails the script", "block shop\npress Nowhere 0.2\nthen press Nowhere 0.2\n", 0, {},
       {"input script line 1: block shop begins",
        "input script line 2: block shop cut: no pressable button Nowhere on the page "},
       "input script line 3: no pressable button Nowhere"},
      {"a failure before any block fails the script", "press Nowhere 0.2\nblock shop\nthen press ConfirmBtn\n", 0, {}, {},
       "input script line 1: no pressable button Nowhere"},
      {"a plain step after a block's ending is outside it",
       "block shop\nthen press ConfirmBtn\npress Nowhere 0.2\n", 0, {"confirm"},
       {"input script line 1: block shop begins", "input script line 1: block shop ended"},
       "input script line 3: no pressable button Nowhere"},
      {"an optional step that fails is skipped, not a cut",
       "block shop\noptional press Nowhere 0.2\ntap-card TackleList 1\nthen press ConfirmBtn\n", 0, {"a", "confirm"},
       {"input script line 1: block shop begins", "input script line 1: block shop ended"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plat::Engine engine;
    Rig rig;
    engine.RunFrame(1.0f / 30.0f);
    plat::MemoryLogSink log;
    int frame = 0;
    InputScriptRunner runner(engine, ParseInputScript(row.script), rig.Roots(), {}, [] { return false; },
                             [&] { return row.titleAtFrame != 0 && frame >= row.titleAtFrame ? "Title" : "Shop"; });
    while (runner.Step() && frame < 600) {
      engine.RunFrame(1.0f / 30.0f);
      ++frame;
    }
    EXPECT_EQ(rig.tapped, row.tapped);
    EXPECT_EQ(BlockLines(log), row.blockLines);
    ExpectOutcome(runner, row.failure);
  }
}

// A reboot that cuts a block while a step holds something down lifts it: a finger left
// down would hold the next page's button.
TEST(InputScriptRunTest, ACutLiftsWhatTheBlockHeldDown) {
  plat::Engine engine;
  Rig rig;
  const auto target = plat::GameObject::CreateUI("Guard", rig.page.get())->AddComponent<RigHoldTarget>();
  engine.RunFrame(1.0f / 30.0f);
  int frame = 0;
  InputScriptRunner runner(engine, ParseInputScript("block hold\nhold Guard 30\nthen press ConfirmBtn\n"), rig.Roots(),
                           {}, [] { return false; }, [&] { return frame >= 15 ? "Title" : "Shop"; });
  while (runner.Step() && frame < 600) {
    engine.RunFrame(1.0f / 30.0f);
    ++frame;
  }
  EXPECT_TRUE(runner.Done()) << runner.Failure().value_or("");
  EXPECT_EQ(target->downs.size(), 1u);
  EXPECT_EQ(target->ups.size(), 1u) << "the hold was lifted at the cut";
  EXPECT_LT(frame, 60) << "the hold's 30 s were not waited out";
  EXPECT_EQ(rig.tapped, std::vector<std::string>{"confirm"});
}

// open-page opens its page only as a player could: not under a change, not from the title
// (whose start leads on), not while no page is current (a reboot); it fails after its limit.
TEST(InputScriptRunTest, OpenPageWaitsForAPageAPlayerCouldLeave) {
  struct Row {
    const char* name;
    std::vector<std::string> pages;  // the current page from frame to frame, the last one kept
    bool changing;
    bool opens;
    const char* failure;
  };
  const std::vector<Row> rows{
      {"a settled page", {"Shop"}, false, true, ""},
      {"the title, then home", {"Title", "Title", "Title", "", "Home"}, false, true, ""},
      {"the title all along", {"Title"}, false, false, "input script line 1: the page Home could not be opened in 0.3 s (the title is current)"},
      {"no page", {""}, false, false, "input script line 1: the page Home could not be opened in 0.3 s (no page is current)"},
      {"a change that runs on", {"Shop"}, true, false,
       "input script line 1: the page Home could not be opened in 0.3 s (the change of the page Shop runs)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plat::Engine engine;
    Rig rig;
    std::size_t frame = 0;
    auto steps = ParseInputScript("open-page Home\n");
    steps[0].seconds = 0.3;
    InputScriptRunner runner(engine, std::move(steps), rig.Roots(), {}, [&] { return row.changing; },
                             [&] { return row.pages[std::min(frame, row.pages.size() - 1)]; });
    while (runner.Step() && frame < 100) {
      engine.RunFrame(1.0f / 30.0f);
      ++frame;
    }
    if (row.opens) {
      EXPECT_TRUE(runner.Done());
      EXPECT_FALSE(runner.Failure().has_value()) << *runner.Failure();
      EXPECT_GE(frame + 1, row.pages.size()) << "opened before the page allowed it";
    } else {
      ASSERT_TRUE(runner.Failure().has_value());
      EXPECT_EQ(*runner.Failure(), row.failure);
    }
  }
}

}  // namespace
}  // namespace nerolu::client
