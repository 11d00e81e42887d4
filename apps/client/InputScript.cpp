/*
 * Turns a text of player steps into a list and plays it against the running game, one call of the
 * runner's Step at a time. ParseInputScript checks the whole text first and throws on the first
 * bad line, so no step runs from a script with a syntax fault. Step is meant to be called once a
 * frame: it hands the current step to RunCurrent, which tries it without blocking, and moves on
 * once that reports it done. Step returns false both at the end and after a failure, so the caller
 * must look at Failure() to tell them apart.
 */
#include "apps/client/InputScript.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "framework/page/KivBootController.h"
#include "framework/page/KivPage.h"
#include "framework/page/PageChanger.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/app/standin/TitleGuestStart.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectGeometry.h"

namespace nerolu::client {

namespace {

constexpr double kDefaultPageLimitSec = 120;
constexpr double kDefaultPressLimitSec = 10;
// The touch and its lift come in separate calls of RunCurrent, and both must name the same finger.
constexpr int kTapFinger = 7;

// Takes the text only if the number uses all of it: "1.5" gives 1.5, while "5s" stops at the "s"
// and gives nullopt. Writing the test as !(value >= 0) also turns away "nan", which from_chars
// accepts and for which every ordered comparison is false.
std::optional<double> ScriptReadSeconds(const std::string& text) {
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || ptr != text.data() + text.size() || !(value >= 0) || value > 86400) return std::nullopt;
  return value;
}

std::string ScriptSecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// A matching name is not enough, as the page may still be changing. The first live root object
// that holds a PageChanger decides; with no such object or no boot controller the page counts as
// not settled, so the step goes on waiting.
bool ScriptPageSettled(const std::string& name) {
  if (kiv::KivPage::CurrentPageName() != name || !kiv::KivBootController::Instance()) return false;
  for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
    const auto object = weak.lock();
    if (!object || !object->IsAlive()) continue;
    if (const auto changer = object->GetComponentInChildren<kiv::PageChanger>(true))
      return !changer->IsPageChanging();
  }
  return false;
}

// Searches the scenes in index order and takes the first deck found under an active root; the
// objects kept across scene loads come last. Null when there is none.
std::shared_ptr<FishingDeck> ScriptFindDeck(plat::Engine& engine) {
  auto search = [](const plat::Scene& scene) -> std::shared_ptr<FishingDeck> {
    for (const auto& root : scene.GetRootGameObjects()) {
      if (!root || !root->activeInHierarchy()) continue;
      if (auto deck = root->GetComponentInChildren<FishingDeck>()) return deck;
    }
    return nullptr;
  };
  auto& scenes = engine.scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i)
    if (auto deck = search(scenes.GetSceneAt(i))) return deck;
  return search(scenes.DontDestroyOnLoadScene());
}

}  // namespace

std::vector<ScriptStep> ParseInputScript(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // A '#' marks a comment only at the first word. After a step it counts as more words, so
    // "guest-start # go" is rejected.
    if (w.empty() || w[0][0] == '#') continue;
    const auto fault = [&](const std::string& what) {
      return std::invalid_argument("line " + std::to_string(number) + ": " + what);
    };
    ScriptStep step;
    step.line = number;
    const std::string& verb = w[0];
    // Reads the optional seconds at a word index, or gives the fallback when the line is too
    // short: "press OK" gets 10, "press OK 3" gets 3.
    const auto limit = [&](std::size_t index, double fallback) {
      if (w.size() <= index) return fallback;
      const auto seconds = ScriptReadSeconds(w[index]);
      if (!seconds) throw fault("'" + w[index] + "' is not a number of seconds");
      return *seconds;
    };
    if (verb == "wait-page" && (w.size() == 2 || w.size() == 3)) {
      step.kind = ScriptStep::Kind::WaitPage;
      step.name = w[1];
      step.seconds = limit(2, kDefaultPageLimitSec);
    } else if (verb == "guest-start" && w.size() == 1) {
      step.kind = ScriptStep::Kind::GuestStart;
    } else if (verb == "press" && (w.size() == 2 || w.size() == 3)) {
      step.kind = ScriptStep::Kind::Press;
      step.name = w[1];
      step.seconds = limit(2, kDefaultPressLimitSec);
    } else if (verb == "tap-cell" && w.size() == 2) {
      step.kind = ScriptStep::Kind::TapCell;
      int position = 0;
      const auto [ptr, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), position);
      if (ec != std::errc{} || ptr != w[1].data() + w[1].size() || position < 1 || position > 16)
        throw fault("a deck cell is 1 to 16, got '" + w[1] + "'");
      step.position = position;
    } else if (verb == "wait" && w.size() == 2) {
      step.kind = ScriptStep::Kind::Wait;
      step.seconds = limit(1, 0);
    } else {
      throw fault("'" + line + "' is not a step (wait-page NAME [S], guest-start, press NAME [S], tap-cell N, wait S)");
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

InputScriptRunner::InputScriptRunner(plat::Engine& engine, std::vector<ScriptStep> steps)
    : engine_(engine), steps_(std::move(steps)) {}

// Once failure_ is set, Step runs nothing further.
void InputScriptRunner::Fail(const ScriptStep& step, const std::string& reason) {
  failure_ = "input script line " + std::to_string(step.line) + ": " + reason;
}

bool InputScriptRunner::Step() {
  while (!failure_ && next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_];
    // The clock starts when a step is first tried, not when the script starts, so each limit
    // covers its own step only.
    if (!started_) {
      started_ = true;
      startedAt_ = plat::Time::realtimeSinceStartup();
    }
    // False from RunCurrent means either "not yet" or "failed"; failure_ tells which, and only the
    // first asks for another call.
    if (!RunCurrent(step)) return !failure_;
    plat::Debug::Log("input script line " + std::to_string(step.line) + " done at frame " +
                     std::to_string(plat::Time::frameCount()));
    // The reference step stays valid here, since it points into steps_, which is not changed while
    // playing. Waits fall through to the next step in the same call.
    ++next_;
    started_ = false;
    // A tap's lift or a new page needs a frame of its own.
    if (step.kind == ScriptStep::Kind::TapCell || step.kind == ScriptStep::Kind::Press ||
        step.kind == ScriptStep::Kind::GuestStart)
      return true;
  }
  return false;
}

bool InputScriptRunner::RunCurrent(const ScriptStep& step) {
  const double elapsed = plat::Time::realtimeSinceStartup() - startedAt_;
  switch (step.kind) {
    case ScriptStep::Kind::WaitPage:
      if (ScriptPageSettled(step.name)) return true;
      if (elapsed > step.seconds)
        Fail(step, "the page " + step.name + " was not reached in " + ScriptSecondsText(step.seconds) +
                       " s (current: " + kiv::KivPage::CurrentPageName() + ")");
      return false;
    case ScriptStep::Kind::Wait:
      return elapsed >= step.seconds;
    case ScriptStep::Kind::GuestStart:
      // The task is started on the first call and then only polled; starting it on each call would
      // begin a new guest start every frame. This step has no time limit of its own.
      if (!guestStart_) {
        const auto token = kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken{});
        guestStart_.emplace(TitleGuestStart::StartAsGuestAsync(token));
      }
      if (!guestStart_->IsCompleted()) return false;
      try {
        // Result() rethrows what the task threw, which becomes the script's failure. The task is
        // dropped on both paths, so a later guest-start line begins a fresh one.
        guestStart_->Result();
      } catch (const std::exception& e) {
        Fail(step, std::string("the guest start failed: ") + e.what());
        guestStart_.reset();
        return false;
      }
      guestStart_.reset();
      return true;
    case ScriptStep::Kind::Press: {
      const auto main = kiv::KivPage::CurrentPageMainUI();
      if (main) {
        for (const auto& button : main->gameObject().GetComponentsInChildren<plat::Button>()) {
          if (button->gameObject().name() != step.name) continue;
          // A button that refuses the press does not end the search: another of the same name may
          // take it, and if none does, the step tries again next frame until its limit.
          if (button->Press()) return true;
        }
      }
      if (elapsed > step.seconds)
        Fail(step, "no pressable button " + step.name + " on the page " + kiv::KivPage::CurrentPageName());
      return false;
    }
    case ScriptStep::Kind::TapCell: {
      // A tap takes two calls: the first puts the finger down and returns false, the second lifts
      // it and finishes the step. The lift comes before the deck lookup, so it happens even if the
      // touch made the deck go away.
      if (fingerDown_) {
        plat::Input::EndTouch(kTapFinger);
        fingerDown_ = false;
        return true;
      }
      const auto deck = ScriptFindDeck(engine_);
      const auto cell = deck ? deck->GetCell(DeckPosition(step.position)) : nullptr;
      // Unlike a press, a tap does not wait for its target: a missing deck or cell fails at once,
      // so a script should wait for the page first.
      if (!cell) {
        Fail(step, "no deck cell " + std::to_string(step.position) + " is shown");
        return false;
      }
      const auto camera = plat::Camera::main();
      const glm::vec2 point = plat::WorldToScreenPoint(camera.get(), cell->transform().position());
      plat::Input::BeginTouch(kTapFinger, point);
      fingerDown_ = true;
      return false;
    }
  }
  return false;
}

}  // namespace nerolu::client
