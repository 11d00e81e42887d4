#include "apps/client/script/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <regex>
#include <stdexcept>

#include "framework/core/util/Kiv.h"
#include "framework/core/util/KivException.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/native/WebView.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/PointerEventData.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/text/Text.h"

namespace nerolu::client {

namespace {

constexpr double kDefaultPageLimitSec = 120;
constexpr double kDefaultPressLimitSec = 10;
constexpr double kDefaultShownLimitSec = 10;
constexpr double kDefaultLoadedLimitSec = 30;
constexpr int kTapFinger = 7;
// The page a boot (and every reboot) starts on.
constexpr const char* kTitlePage = "Title";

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

/// Whether the loading overlay is open; none is before the start has made it (the
/// framework's own query reports a missing overlay as an error).
bool ScriptLoadingOpen() {
  const auto provider = kiv::KivUI::LoadingProvider();
  if (!provider) return false;
  const auto& loaded = provider->LoadedInfoMap();
  const auto entry = loaded.find(kiv::KivUI::LoadingNameHash);
  if (entry == loaded.end() || !entry->second.ui.lock()) return false;
  return kiv::KivUI::IsOpenLoading();
}

bool ScriptPageChanging() {
  for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
    const auto object = weak.lock();
    if (!object || !object->IsAlive()) continue;
    if (const auto changer = object->GetComponentInChildren<kiv::PageChanger>(true)) return changer->IsPageChanging();
  }
  return false;
}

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

/// The first object called `name` at or below `root` that is shown.
std::shared_ptr<plat::GameObject> ScriptFindShown(const plat::GameObject& root, const std::string& name) {
  if (!root.activeInHierarchy()) return nullptr;
  for (const auto& transform : root.GetComponentsInChildren<plat::Transform>()) {
    if (!transform || transform->gameObject().name() != name) continue;
    return transform->gameObject().SharedFromThis();
  }
  return nullptr;
}

std::optional<int> ScriptReadCount(const std::string& text, int least, int most) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || ptr != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

/// Script text as a message may show it: printable ASCII as it is, a backslash doubled,
/// every other byte as \xNN (so no byte of a binary file reaches the terminal), cut to
/// kShownLength characters (never inside an escape) with "..." after a cut.
std::string ScriptShown(const std::string& text) {
  constexpr std::size_t kShownLength = 80;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    std::string piece;
    if (byte == '\\') {
      piece = "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      piece = std::string(1, c);
    } else {
      piece = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
    }
    if (shown.size() + piece.size() > kShownLength) return shown + "...";
    shown += piece;
  }
  return shown;
}

/// The page header, when the page shows one: its buttons (the wallet button, the avatar)
/// are the player's as much as the page's own.
void AppendScriptHeaderRoot(std::vector<std::shared_ptr<plat::GameObject>>& roots) {
  if (const auto header = UIUtil::GetPageHeader(); header && header->IsAlive())
    roots.push_back(header->gameObject().SharedFromThis());
}

/// long-press LIST N [S]: the list, the card (from 1) and the limit to find it.
ScriptStep ScriptLongPressStep(const std::vector<std::string>& w, int number) {
  ScriptStep step;
  step.line = number;
  step.kind = ScriptStep::Kind::LongPress;
  step.name = w[1];
  const auto card = ScriptReadCount(w[2], 1, 100000);
  if (!card)
    throw std::invalid_argument("line " + std::to_string(number) + ": a card is counted from 1, got '" +
                                ScriptShown(w[2]) + "'");
  step.position = *card;
  step.seconds = kDefaultPressLimitSec;
  if (w.size() == 4) {
    const auto seconds = ScriptReadSeconds(w[3]);
    if (!seconds)
      throw std::invalid_argument("line " + std::to_string(number) + ": '" + ScriptShown(w[3]) +
                                  "' is not a number of seconds");
    step.seconds = *seconds;
  }
  return step;
}

/// wait-text NAME TEXT [S]: the object, the text to wait for and the limit. The text is the
/// rest of the line as written (spaces inside it kept), but for a last word that reads as a
/// number of seconds after at least one word of text: that is the limit.
ScriptStep ScriptWaitTextStep(const std::string& line, const std::vector<std::string>& w, int number) {
  static const std::regex kWaitTextLine(R"(^\s*(?:optional\s+(?:in\s+\S+\s+)?)?wait-text\s+\S+\s+(.*?)\s*$)");
  std::smatch match;
  if (!std::regex_match(line, match, kWaitTextLine))
    throw std::invalid_argument("line " + std::to_string(number) + ": '" + ScriptShown(line) + "' is not a wait-text step");
  ScriptStep step;
  step.line = number;
  step.kind = ScriptStep::Kind::WaitText;
  step.name = w[1];
  step.text = match[1].str();
  step.seconds = kDefaultShownLimitSec;
  if (w.size() >= 4) {
    if (const auto seconds = ScriptReadSeconds(w.back())) {
      step.seconds = *seconds;
      step.text.erase(step.text.size() - w.back().size());
      while (!step.text.empty() && std::isspace(static_cast<unsigned char>(step.text.back()))) step.text.pop_back();
    }
  }
  return step;
}

/// hold NAME SECONDS [S]: the object, how long to hold it and the limit to find it.
ScriptStep ScriptHoldStep(const std::vector<std::string>& w, int number) {
  const auto fault = [number](const std::string& what) {
    return std::invalid_argument("line " + std::to_string(number) + ": " + what);
  };
  ScriptStep step;
  step.line = number;
  step.kind = ScriptStep::Kind::Hold;
  step.name = w[1];
  const auto hold = ScriptReadSeconds(w[2]);
  if (!hold) throw fault("'" + ScriptShown(w[2]) + "' is not a number of seconds to hold");
  step.holdSeconds = *hold;
  step.seconds = kDefaultPressLimitSec;
  if (w.size() == 4) {
    const auto seconds = ScriptReadSeconds(w[3]);
    if (!seconds) throw fault("'" + ScriptShown(w[3]) + "' is not a number of seconds");
    step.seconds = *seconds;
  }
  return step;
}

/// The steps guest-start stands for: the title's start button, then the sign-in dialog's
/// guest road and the download's confirmation when assets are missing, each optional in
/// `group` (a player already signed in, or a refusal by the server, ends the road at the
/// first step whose target never shows).
void ScriptAppendGuestRoad(std::vector<ScriptStep>& steps, int line, int group) {
  constexpr double kTitleStartLimitSec = 120;
  constexpr double kDialogLimitSec = 60;
  constexpr double kNameFormLimitSec = 30;
  const auto add = [&](ScriptStep::Kind kind, const char* name, double seconds, bool optional, const char* text = "") {
    ScriptStep step;
    step.kind = kind;
    step.name = name;
    step.seconds = seconds;
    step.optional = optional;
    step.text = text;
    step.line = line;
    step.group = group;
    steps.push_back(std::move(step));
  };
  add(ScriptStep::Kind::Press, "StartButton", kTitleStartLimitSec, false);
  add(ScriptStep::Kind::Press, "StartAsGuest", kDialogLimitSec, true);
  add(ScriptStep::Kind::Press, "Decision", kDefaultPressLimitSec, true);
  add(ScriptStep::Kind::Type, "Name", kNameFormLimitSec, true, "Guest");
  add(ScriptStep::Kind::Press, "Agree", kDefaultPressLimitSec, true);
  add(ScriptStep::Kind::Press, "LoginDecision", kDefaultPressLimitSec, true);
  // Assets still missing: the download's confirmation (the download and the reboot follow).
  add(ScriptStep::Kind::Press, "Decision", kDialogLimitSec, true);
}

/// The first shown input field at or below an object called `name` under `roots` that
/// takes typing (active, interactable, not read-only).
std::shared_ptr<plat::InputField> ScriptFindInput(const std::vector<std::shared_ptr<plat::GameObject>>& roots,
                                                  const std::string& name) {
  for (const auto& root : roots) {
    if (!root || !root->activeInHierarchy()) continue;
    for (const auto& transform : root->GetComponentsInChildren<plat::Transform>()) {
      if (!transform || transform->gameObject().name() != name) continue;
      for (const auto& input : transform->gameObject().GetComponentsInChildren<plat::InputField>())
        if (input && input->isActiveAndEnabled() && input->IsInteractable() && !input->readOnly()) return input;
    }
  }
  return nullptr;
}

/// The code last mailed to `address` as the mail log at `path` writes it (a line of the
/// address, then the code as its last word); none while the log has no such line.
std::optional<std::string> ScriptMailedCode(const std::string& path, const std::string& address) {
  std::ifstream file(path);
  std::optional<std::string> code;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() >= 2 && w.front() == address) code = w.back();
  }
  return code;
}

/// The code of the current 30-second step in a timed codes file: its first line is the
/// Unix time (s) of the first code's step, then one code a line for the steps after it, as
/// `oathtool --totp -w N` prints them. Nothing before the first code or after the last.
std::optional<std::string> ScriptTimedCode(const std::string& path) {
  std::ifstream file(path);
  std::string first;
  if (!std::getline(file, first)) return std::nullopt;
  long long startSeconds = 0;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), startSeconds);
  if (error != std::errc() || end != first.data() + first.size()) return std::nullopt;
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const long long index = now / 30 - startSeconds / 30;
  if (index < 0) return std::nullopt;
  std::string code;
  for (long long i = 0; i <= index; ++i)
    if (!std::getline(file, code)) return std::nullopt;
  while (!code.empty() && (code.back() == '\r' || code.back() == ' ')) code.pop_back();
  if (code.empty()) return std::nullopt;
  return code;
}

/// type-code NAME FILE [S]: the field, the timed codes file and the limit.
ScriptStep ScriptTypeCodeStep(const std::vector<std::string>& w, int number) {
  ScriptStep step;
  step.line = number;
  step.kind = ScriptStep::Kind::TypeCode;
  step.name = w[1];
  step.text = w[2];
  step.seconds = kDefaultPressLimitSec;
  if (w.size() == 4) {
    const auto seconds = ScriptReadSeconds(w[3]);
    if (!seconds)
      throw std::invalid_argument("line " + std::to_string(number) + ": '" + ScriptShown(w[3]) +
                                  "' is not a number of seconds");
    step.seconds = *seconds;
  }
  return step;
}

/// press NAME or press NAME#N: the button's name and, after "#", which of the shown
/// buttons of that name (1 and up; 0 in the step: the first pressable one).
ScriptStep ScriptPressStep(const std::string& word, int number) {
  ScriptStep step;
  step.line = number;
  step.kind = ScriptStep::Kind::Press;
  step.name = word;
  const auto mark = word.rfind('#');
  if (mark == std::string::npos) return step;
  const auto index = ScriptReadCount(word.substr(mark + 1), 1, 1000);
  if (mark == 0 || !index)
    throw std::invalid_argument("line " + std::to_string(number) + ": '" + ScriptShown(word) +
                                "' is not NAME#N (a shown button counted from 1)");
  step.name = word.substr(0, mark);
  step.position = *index;
  return step;
}

/// The id a card shows: its tackle's, tackle box's, other item's or land's; "-" for a card
/// of another kind or without a bound view model.
std::string ScriptCardId(const CommonListItemDetailInfoBase& card) {
  const auto text = [](const auto& id) { return id.Value.value_or(std::string("-")); };
  if (const auto* tackle = dynamic_cast<const UITackleDetailInfo*>(&card))
    if (const auto vm = tackle->CurrentViewModel()) return text(vm->TackleId);
  if (const auto* box = dynamic_cast<const UITackleBoxDetailInfo*>(&card))
    if (const auto vm = box->CurrentViewModel()) return text(vm->TackleBoxId);
  if (const auto* other = dynamic_cast<const UIOtherDetailInfo*>(&card))
    if (const auto vm = other->CurrentViewModel()) return text(vm->OtherItemId);
  if (const auto* land = dynamic_cast<const UILandDetailInfo*>(&card))
    if (const auto vm = land->CurrentViewModel()) return text(vm->LandId);
  return "-";
}

}  // namespace

std::vector<ScriptStep> ParseInputScript(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  int groups = 0;
  int blocks = 0;
  int block = 0;          // the block the lines belong to; 0: none
  bool blockEnding = false;  // the block's then steps have begun
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    const auto fault = [&](const std::string& what) {
      return std::invalid_argument("line " + std::to_string(number) + ": " + what);
    };
    // then STEP: the rest of the line is the step, read as any other.
    const bool ending = w[0] == "then";
    if (ending) {
      if (w.size() == 1) throw fault("'then' needs a step");
      if (block == 0) throw fault("a then step belongs to a block: no block line before it");
      w.erase(w.begin());
      line = line.substr(line.find("then") + 4);
      blockEnding = true;
    } else if (w[0] == "block") {
      if (w.size() != 2) throw fault("'" + ScriptShown(line) + "' is not a block line (block NAME)");
      ScriptStep step(ScriptStep::Kind::Block, w[1], 0, 0, number);
      step.block = block = ++blocks;
      blockEnding = false;
      steps.push_back(std::move(step));
      continue;
    } else if (blockEnding) {
      // A plain step after a block's ending is outside the block.
      block = 0;
      blockEnding = false;
    }
    const bool optional = w[0] == "optional";
    if (optional) w.erase(w.begin());
    if (w.empty()) throw fault("'optional' needs a step");
    // optional in PAGE STEP: the page the step's target belongs to.
    std::string page;
    if (optional && w[0] == "in") {
      if (w.size() < 3) throw fault("'optional in' needs a page and a step (optional in PAGE STEP)");
      page = w[1];
      w.erase(w.begin(), w.begin() + 2);
    }
    ScriptStep step;
    step.line = number;
    const std::string& verb = w[0];
    const auto limit = [&](std::size_t index, double fallback) {
      if (w.size() <= index) return fallback;
      const auto seconds = ScriptReadSeconds(w[index]);
      if (!seconds) throw fault("'" + ScriptShown(w[index]) + "' is not a number of seconds");
      return *seconds;
    };
    if (verb == "wait-page" && (w.size() == 2 || w.size() == 3)) {
      step.kind = ScriptStep::Kind::WaitPage;
      step.name = w[1];
      step.seconds = limit(2, kDefaultPageLimitSec);
    } else if (verb == "guest-start" && w.size() == 1 && !optional) {
      const std::size_t first = steps.size();
      ScriptAppendGuestRoad(steps, number, ++groups);
      for (std::size_t i = first; i < steps.size(); ++i) {
        steps[i].block = block;
        steps[i].ending = ending;
      }
      continue;
    } else if (verb == "type" && w.size() >= 3) {
      // The text is the rest of the line as written, spaces inside it kept.
      static const std::regex kTypeLine(R"(^\s*(?:optional\s+(?:in\s+\S+\s+)?)?type\s+\S+\s+(.*?)\s*$)");
      std::smatch match;
      if (!std::regex_match(line, match, kTypeLine)) throw fault("'" + ScriptShown(line) + "' is not a type step");
      step.kind = ScriptStep::Kind::Type;
      step.name = w[1];
      step.text = match[1].str();
      step.seconds = kDefaultPressLimitSec;
    } else if (verb == "type-mailed" && (w.size() == 4 || w.size() == 5)) {
      step.kind = ScriptStep::Kind::TypeMailed;
      step.name = w[1];
      step.text = w[2];
      step.address = w[3];
      step.seconds = limit(4, kDefaultPressLimitSec);
    } else if (verb == "type-code" && (w.size() == 3 || w.size() == 4)) {
      step = ScriptTypeCodeStep(w, number);
    } else if (verb == "press" && (w.size() == 2 || w.size() == 3)) {
      step = ScriptPressStep(w[1], number);
      step.seconds = limit(2, kDefaultPressLimitSec);
    } else if (verb == "wait-shown" && (w.size() == 2 || w.size() == 3)) {
      step.kind = ScriptStep::Kind::WaitShown;
      step.name = w[1];
      step.seconds = limit(2, kDefaultShownLimitSec);
    } else if (verb == "tap-card" && (w.size() == 3 || w.size() == 4)) {
      step.kind = ScriptStep::Kind::TapCard;
      step.name = w[1];
      const auto card = ScriptReadCount(w[2], 1, 100000);
      if (!card) throw fault("a card is counted from 1, got '" + ScriptShown(w[2]) + "'");
      step.position = *card;
      step.seconds = limit(3, kDefaultPressLimitSec);
    } else if (verb == "long-press" && (w.size() == 3 || w.size() == 4)) {
      step = ScriptLongPressStep(w, number);
    } else if (verb == "open-page" && w.size() == 2) {
      step.kind = ScriptStep::Kind::OpenPage;
      step.name = w[1];
      step.seconds = kDefaultPageLimitSec;
    } else if (verb == "hold" && (w.size() == 3 || w.size() == 4)) {
      step = ScriptHoldStep(w, number);
    } else if (verb == "wait-text" && w.size() >= 3) {
      step = ScriptWaitTextStep(line, w, number);
    } else if (verb == "log-cards" && (w.size() == 2 || w.size() == 3)) {
      step.kind = ScriptStep::Kind::LogCards;
      step.name = w[1];
      step.seconds = limit(2, kDefaultShownLimitSec);
    } else if (verb == "wait-loaded" && (w.size() == 1 || w.size() == 2)) {
      step.kind = ScriptStep::Kind::WaitLoaded;
      step.seconds = limit(1, kDefaultLoadedLimitSec);
    } else if (verb == "tap-cell" && w.size() == 2) {
      step.kind = ScriptStep::Kind::TapCell;
      const auto position = ScriptReadCount(w[1], 1, 16);
      if (!position) throw fault("a deck cell is 1 to 16, got '" + ScriptShown(w[1]) + "'");
      step.position = *position;
    } else if (verb == "pull" && (w.size() == 2 || w.size() == 3)) {
      step.kind = ScriptStep::Kind::Pull;
      step.name = w[1];
      step.seconds = limit(2, kDefaultShownLimitSec);
    } else if (verb == "web-message" && w.size() >= 2) {
      // A scheme message from the open web page: the rest of the line as written
      // ("OnBuyTackle?tackleId=3"), sent to the web view's own scheme.
      static const std::regex kWebMessageLine(R"(^\s*web-message\s+(.*?)\s*$)");
      std::smatch match;
      if (!std::regex_match(line, match, kWebMessageLine)) throw fault("'" + ScriptShown(line) + "' is not a web-message step");
      step.kind = ScriptStep::Kind::WebMessage;
      step.text = match[1].str();
      step.seconds = kDefaultShownLimitSec;
    } else if (verb == "on" && w.size() == 4 && w[2] == "press") {
      step.kind = ScriptStep::Kind::On;
      step.name = w[1];
      step.text = w[3];
    } else if (verb == "wait" && w.size() == 2) {
      step.kind = ScriptStep::Kind::Wait;
      step.seconds = limit(1, 0);
    } else {
      throw fault("'" + ScriptShown(line) +
                  "' is not a step (wait-page NAME [S], guest-start, press NAME[#N] [S], wait-shown NAME [S], "
                  "tap-card LIST N [S], pull LIST [S], long-press LIST N [S], log-cards LIST [S], wait-loaded [S], tap-cell N, wait S, "
                  "type NAME TEXT, type-mailed NAME FILE ADDRESS [S], type-code NAME FILE [S], open-page NAME, hold NAME S [S], wait-text NAME TEXT [S], "
                  "web-message TEXT, on NAME press BUTTON, "
                  "optional [in PAGE] STEP, block NAME, then STEP)");
    }
    if (optional) {
      const auto k = step.kind;
      if (k != ScriptStep::Kind::Press && k != ScriptStep::Kind::WaitShown && k != ScriptStep::Kind::Type &&
          k != ScriptStep::Kind::TypeMailed && k != ScriptStep::Kind::TapCard && k != ScriptStep::Kind::TapCell)
        throw fault("only press, wait-shown, type, type-mailed, tap-card and tap-cell steps may be optional");
      step.optional = true;
      step.page = std::move(page);
    }
    step.block = block;
    step.ending = ending;
    steps.push_back(std::move(step));
  }
  return steps;
}

InputScriptRunner::InputScriptRunner(plat::Engine& engine, std::vector<ScriptStep> steps, Roots roots,
                                     LoadingProbe loading, ChangeProbe changing, PageProbe page)
    : engine_(engine),
      steps_(std::move(steps)),
      roots_(std::move(roots)),
      loading_(std::move(loading)),
      changing_(std::move(changing)),
      page_(std::move(page)) {
  if (!loading_) loading_ = [] { return ScriptLoadingOpen(); };
  if (!changing_) changing_ = [] { return ScriptPageChanging(); };
  if (!page_) page_ = [] { return kiv::KivPage::CurrentPageName(); };
}

std::vector<std::shared_ptr<plat::GameObject>> InputScriptRunner::CurrentRoots() const {
  std::vector<std::shared_ptr<plat::GameObject>> roots;
  // An open dialog lies over the page and takes every touch: the open dialogs alone count,
  // the one opened last first; so does a cut scene that plays over the page.
  if (const auto layer = kiv::KivUI::Layer()) {
    for (const char* overlay : {"Dialog", "CutScene"}) {
      const auto found = layer->LayerDataMap().find(kiv::Kiv::H(overlay));
      if (const auto shown = found == layer->LayerDataMap().end() ? nullptr : found->second.Rect.lock();
          shown && shown->IsAlive()) {
        const auto& children = shown->gameObject().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
          if (*it && (*it)->activeInHierarchy()) roots.push_back(*it);
      }
      if (!roots.empty()) break;
    }
  }
  if (!roots.empty()) return roots;
  // A button pressed under a page's change would start a change that the running one
  // drops; a player's touch cannot reach the page then, nor under the loading overlay,
  // which covers the screen while a page loads (a press there would be one no player can
  // make, into a page that is not ready for it).
  if (changing_() || loading_()) return roots;
  if (roots_) return roots_();
  if (const auto main = kiv::KivPage::CurrentPageMainUI()) roots.push_back(main->gameObject().SharedFromThis());
  if (const auto footer = UIUtil::GetPageFooter()) roots.push_back(footer->gameObject().SharedFromThis());
  AppendScriptHeaderRoot(roots);
  return roots;
}

std::vector<std::shared_ptr<CommonListItemDetailInfoBase>> InputScriptRunner::ShownCards(
    const std::vector<std::shared_ptr<plat::GameObject>>& roots, const std::string& list) {
  std::vector<std::shared_ptr<CommonListItemDetailInfoBase>> cards;
  for (const auto& root : roots) {
    const auto shown = root ? ScriptFindShown(*root, list) : nullptr;
    if (!shown) continue;
    for (const auto& card : shown->GetComponentsInChildren<CommonListItemDetailInfoBase>())
      if (card && card->gameObject().activeInHierarchy()) cards.push_back(card);
    break;
  }
  // Reading order: higher on the screen first (y grows upward), then from the left.
  std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
    const glm::vec3 pa = a->transform().position();
    const glm::vec3 pb = b->transform().position();
    if (pa.y != pb.y) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return cards;
}

void InputScriptRunner::Fail(const ScriptStep& step, const std::string& reason) {
  failure_ = "input script line " + std::to_string(step.line) + ": " + reason;
  failureReason_ = reason;
}

bool InputScriptRunner::ApplyRules() {
  if (rules_.empty()) return false;
  const auto roots = CurrentRoots();
  for (Rule& rule : rules_) {
    bool shown = false;
    for (const auto& root : roots)
      if (root && ScriptFindShown(*root, rule.watched)) shown = true;
    if (!shown) {
      rule.armed = true;
      continue;
    }
    if (!rule.armed) continue;
    for (const auto& root : roots) {
      if (!root) continue;
      for (const auto& button : root->GetComponentsInChildren<plat::Button>()) {
        if (button->gameObject().name() != rule.button || !button->Press()) continue;
        rule.armed = false;
        plat::Debug::Log("input script rule of line " + std::to_string(rule.line) + ": " + rule.watched + " shown, " +
                         rule.button + " pressed at frame " + std::to_string(plat::Time::frameCount()));
        return true;
      }
    }
  }
  return false;
}

bool InputScriptRunner::Step() {
  if (failure_) return false;
  // The title page starting while a block's own steps run: the game rebooted (the
  // standing rules take it home), and the block's road is gone with its pages.
  if (std::string page = page_(); page != lastPage_) {
    lastPage_ = std::move(page);
    if (lastPage_ == kTitlePage && InBlocksOwnSteps()) Cut(steps_[next_], "the game rebooted");
  }
  if (ApplyRules()) return true;
  while (!failure_ && next_ < steps_.size()) {
    LeaveBlock();
    if (next_ >= steps_.size()) break;
    const ScriptStep& step = steps_[next_];
    if (step.group != 0 && step.group == skippedGroup_) {
      plat::Debug::Log("input script line " + std::to_string(step.line) + ": " + step.name + " skipped");
      ++next_;
      continue;
    }
    if (!started_) {
      started_ = true;
      startedAt_ = plat::Time::realtimeSinceStartup();
      startedOnPage_ = page_();
    }
    const std::optional<std::string> goneReason = step.optional ? OptionalGone(step) : std::nullopt;
    const bool gone = goneReason.has_value();
    if (gone || !RunCurrent(step)) {
      if (failure_ && !step.optional && step.block != 0 && !step.ending) {
        Cut(step, failureReason_);
        return true;
      }
      if (!step.optional || (!gone && !failure_)) return !failure_;
      // An optional step whose target did not appear (or whose page went) is skipped.
      plat::Debug::Log("input script line " + std::to_string(step.line) + ": optional " + step.name +
                       " skipped at frame " + std::to_string(plat::Time::frameCount()) +
                       " (" + (failure_ ? *failure_ : *goneReason) + ")");
      failure_.reset();
      if (fingerDown_) {  // a tap whose page went under it is lifted, as a finger leaves
        plat::Input::EndTouch(kTapFinger);
        fingerDown_ = false;
      }
      if (step.group != 0) skippedGroup_ = step.group;
      ++next_;
      started_ = false;
      continue;
    }
    plat::Debug::Log("input script line " + std::to_string(step.line) + " done at frame " +
                     std::to_string(plat::Time::frameCount()));
    ++next_;
    started_ = false;
    // A tap's lift or a new page needs a frame of its own.
    if (step.kind == ScriptStep::Kind::TapCell || step.kind == ScriptStep::Kind::TapCard ||
        step.kind == ScriptStep::Kind::Press || step.kind == ScriptStep::Kind::LongPress ||
        step.kind == ScriptStep::Kind::Type || step.kind == ScriptStep::Kind::TypeMailed ||
        step.kind == ScriptStep::Kind::TypeCode || step.kind == ScriptStep::Kind::OpenPage || step.kind == ScriptStep::Kind::Hold)
      return true;
  }
  if (!failure_) LeaveBlock();
  return false;
}

// --- block NAME and then STEP: a block cut by a failure or a reboot, its ending run --------------

void InputScriptRunner::LeaveBlock() {
  if (block_ == 0 || (next_ < steps_.size() && steps_[next_].block == block_)) return;
  plat::Debug::Log("input script line " + std::to_string(blockLine_) + ": block " + blockName_ + " ended at frame " +
                   std::to_string(plat::Time::frameCount()));
  block_ = 0;
}

bool InputScriptRunner::InBlocksOwnSteps() const {
  return block_ != 0 && next_ < steps_.size() && steps_[next_].block == block_ && !steps_[next_].ending &&
         steps_[next_].kind != ScriptStep::Kind::Block;
}

void InputScriptRunner::Cut(const ScriptStep& step, const std::string& reason) {
  plat::Debug::Log("input script line " + std::to_string(step.line) + ": block " + blockName_ + " cut at frame " +
                   std::to_string(plat::Time::frameCount()) + ": " + reason);
  failure_.reset();
  ReleaseHeld();
  started_ = false;
  loadingSeen_ = false;
  while (InBlocksOwnSteps()) ++next_;
}

void InputScriptRunner::ReleaseHeld() {
  if (fingerDown_) {
    plat::Input::EndTouch(kTapFinger);
    fingerDown_ = false;
  }
  const auto lift = [](const std::shared_ptr<plat::GameObject>& object) {
    if (!object) return;
    plat::PointerEventData data;
    data.pointerId = kTapFinger;
    data.position = data.pressPosition = glm::vec2(object->transform().position());
    plat::events::ExecuteHierarchy<plat::IPointerUpHandler>(object.get(), [&](plat::IPointerUpHandler& h) { h.OnPointerUp(data); });
  };
  if (cardDown_ || longPressSince_ >= 0) lift(pressedCardButton_.lock());
  if (holdSince_ >= 0) lift(heldObject_.lock());
  cardDown_ = false;
  longPressSince_ = -1;
  holdSince_ = -1;
  pressedCardButton_.reset();
  heldObject_.reset();
}

bool InputScriptRunner::RunOpenPage(const ScriptStep& step, double elapsed) {
  // As a player's entry: not while a change runs, nor from the title (its start leads on),
  // nor while no page is current (a reboot under way).
  const std::string page = page_();
  const bool changing = changing_();
  if (!page.empty() && page != kTitlePage && !changing) {
    kiv::KivPage::ChangePageName(step.name, nullptr, true, false, false, "Color");
    return true;
  }
  if (elapsed > step.seconds)
    Fail(step, "the page " + ScriptShown(step.name) + " could not be opened in " + ScriptSecondsText(step.seconds) +
                   " s (" + (page.empty() ? std::string("no page is current")
                             : page == kTitlePage ? std::string("the title is current")
                                                  : "the change of the page " + page + " runs") + ")");
  return false;
}

bool InputScriptRunner::RunCurrent(const ScriptStep& step) {
  const double elapsed = plat::Time::realtimeSinceStartup() - startedAt_;
  switch (step.kind) {
    case ScriptStep::Kind::WaitPage:
      if (ScriptPageSettled(step.name)) return true;
      if (elapsed > step.seconds)
        Fail(step, "the page " + ScriptShown(step.name) + " was not reached in " + ScriptSecondsText(step.seconds) +
                       " s (current: " + kiv::KivPage::CurrentPageName() + ")");
      return false;
    case ScriptStep::Kind::Wait:
      return elapsed >= step.seconds;
    case ScriptStep::Kind::On:
      rules_.push_back(Rule{step.name, step.text, step.line});
      return true;
    case ScriptStep::Kind::Press: {
      int shown = 0;
      for (const auto& root : CurrentRoots()) {
        if (!root) continue;
        for (const auto& button : root->GetComponentsInChildren<plat::Button>()) {
          if (button->gameObject().name() != step.name) continue;
          if (step.position == 0) {
            if (button->Press()) return true;
            continue;
          }
          // NAME#N: the N-th shown button of the name, pressed once it takes a press.
          if (!button->isActiveAndEnabled()) continue;
          if (++shown == step.position) {
            if (button->Press()) return true;
            break;
          }
        }
        if (step.position != 0 && shown >= step.position) break;
      }
      if (elapsed > step.seconds) {
        if (step.position == 0)
          Fail(step, "no pressable button " + ScriptShown(step.name) + " on the page " + kiv::KivPage::CurrentPageName());
        else
          Fail(step, "no pressable button " + ScriptShown(step.name) + " #" + std::to_string(step.position) + " (" +
                         std::to_string(shown) + " shown) on the page " + kiv::KivPage::CurrentPageName());
      }
      return false;
    }
    case ScriptStep::Kind::WaitShown: {
      for (const auto& root : CurrentRoots())
        if (root && ScriptFindShown(*root, step.name)) return true;
      if (elapsed > step.seconds)
        Fail(step, "nothing called " + ScriptShown(step.name) + " was shown in " + ScriptSecondsText(step.seconds) +
                       " s on the page " + kiv::KivPage::CurrentPageName());
      return false;
    }
    case ScriptStep::Kind::TapCard:
      return RunTapCard(step, elapsed);
    case ScriptStep::Kind::LongPress:
      return RunLongPressCard(step, elapsed);
    case ScriptStep::Kind::OpenPage:
      return RunOpenPage(step, elapsed);
    case ScriptStep::Kind::Block:
      block_ = step.block;
      blockName_ = step.name;
      blockLine_ = step.line;
      plat::Debug::Log("input script line " + std::to_string(step.line) + ": block " + step.name + " begins at frame " +
                       std::to_string(plat::Time::frameCount()));
      return true;
    case ScriptStep::Kind::Hold:
      return RunHold(step, elapsed);
    case ScriptStep::Kind::LogCards:
      return RunLogCards(step, elapsed);
    case ScriptStep::Kind::Pull:
      return RunPull(step, elapsed);
    case ScriptStep::Kind::WaitText:
      return RunWaitText(step, elapsed);
    case ScriptStep::Kind::WebMessage:
      return RunWebMessage(step, elapsed);
    case ScriptStep::Kind::Type:
    case ScriptStep::Kind::TypeMailed:
    case ScriptStep::Kind::TypeCode:
      return RunType(step, elapsed);
    case ScriptStep::Kind::WaitLoaded: {
      const bool open = loading_();
      if (open) loadingSeen_ = true;
      if (loadingSeen_ && !open) {
        loadingSeen_ = false;
        return true;
      }
      if (elapsed > step.seconds) {
        Fail(step, std::string(loadingSeen_ ? "the loading overlay did not close" : "no loading overlay opened") +
                       " in " + ScriptSecondsText(step.seconds) + " s on the page " + kiv::KivPage::CurrentPageName());
        loadingSeen_ = false;
      }
      return false;
    }
    case ScriptStep::Kind::TapCell: {
      if (fingerDown_) {
        plat::Input::EndTouch(kTapFinger);
        fingerDown_ = false;
        return true;
      }
      const auto deck = ScriptFindDeck(engine_);
      const auto cell = deck ? deck->GetCell(DeckPosition(step.position)) : nullptr;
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

bool InputScriptRunner::RunPull(const ScriptStep& step, double elapsed) {
  // Like a finger that drags the list's content down past the threshold and holds it there:
  // once a frame the content is put back at the pulled position, until the refresh runs.
  std::shared_ptr<PullToRequestFunction> refresh;
  for (const auto& root : CurrentRoots()) {
    const auto shown = root ? ScriptFindShown(*root, step.name) : nullptr;
    if (!shown) continue;
    for (const auto& found : shown->GetComponentsInChildren<PullToRequestFunction>())
      if (found && found->gameObject().activeInHierarchy()) {
        refresh = found;
        break;
      }
    if (refresh) break;
  }
  if (refresh && refresh->IsRefreshing()) return true;
  const auto scroll = refresh ? refresh->scrollRect.Get(*refresh) : nullptr;
  const auto content = scroll ? scroll->content() : nullptr;
  if (content) content->anchoredPosition.y = refresh->InitialPosition() - refresh->pullDistanceRequiredRefresh - 1.0f;
  if (elapsed > step.seconds)
    Fail(step, refresh ? "the list " + ScriptShown(step.name) + " did not refresh in " + ScriptSecondsText(step.seconds) + " s"
                       : "no list " + ScriptShown(step.name) + " with pull to refresh on the page " +
                             kiv::KivPage::CurrentPageName());
  return false;
}

bool InputScriptRunner::RunTapCard(const ScriptStep& step, double elapsed) {
  plat::PointerEventData data;
  data.pointerId = kTapFinger;
  if (cardDown_) {
    // The release, where the press was (a button gone meanwhile hears nothing).
    cardDown_ = false;
    if (const auto pressed = pressedCardButton_.lock()) {
      data.position = data.pressPosition = glm::vec2(pressed->transform().position());
      plat::events::ExecuteHierarchy<plat::IPointerUpHandler>(pressed.get(),
                                                              [&](plat::IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    pressedCardButton_.reset();
    return true;
  }
  const auto cards = ShownCards(CurrentRoots(), step.name);
  const std::size_t index = static_cast<std::size_t>(step.position - 1);
  const auto card = index < cards.size() ? cards[index] : nullptr;
  const auto button = card ? card->selectExpansionButton.Get(*card) : nullptr;
  if (card && (!button || !button->isActiveAndEnabled())) {
    // A card whose select button is a plain button: its click is the tap.
    for (const auto& plain : card->gameObject().GetComponentsInChildren<plat::Button>())
      if (plain->Press()) return true;
  }
  if (!button || !button->isActiveAndEnabled() || !card->IsEnableSelect()) {
    if (elapsed > step.seconds)
      Fail(step, "no tappable card " + std::to_string(step.position) + " in the list " + ScriptShown(step.name) + " (" +
                     std::to_string(cards.size()) + " shown) on the page " + kiv::KivPage::CurrentPageName());
    return false;
  }
  data.position = data.pressPosition = glm::vec2(button->transform().position());
  plat::GameObject* object = &button->gameObject();
  plat::events::ExecuteHierarchy<plat::IPointerDownHandler>(object,
                                                            [&](plat::IPointerDownHandler& h) { h.OnPointerDown(data); });
  pressedCardButton_ = object->SharedFromThis();
  cardDown_ = true;
  return false;
}

bool InputScriptRunner::RunLongPressCard(const ScriptStep& step, double elapsed) {
  // Held a little past the select button's long-press time (500 ms of real time).
  constexpr double kLongPressHoldSec = 0.75;
  plat::PointerEventData data;
  data.pointerId = kTapFinger;
  if (longPressSince_ >= 0) {
    if (plat::Time::realtimeSinceStartup() - longPressSince_ < kLongPressHoldSec) return false;
    longPressSince_ = -1;
    if (const auto pressed = pressedCardButton_.lock()) {
      data.position = data.pressPosition = glm::vec2(pressed->transform().position());
      plat::events::ExecuteHierarchy<plat::IPointerUpHandler>(pressed.get(),
                                                              [&](plat::IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    pressedCardButton_.reset();
    return true;
  }
  const auto cards = ShownCards(CurrentRoots(), step.name);
  const std::size_t index = static_cast<std::size_t>(step.position - 1);
  const auto card = index < cards.size() ? cards[index] : nullptr;
  const auto button = card ? card->selectExpansionButton.Get(*card) : nullptr;
  if (!button || !button->isActiveAndEnabled()) {
    if (elapsed > step.seconds)
      Fail(step, "no card " + std::to_string(step.position) + " to hold in the list " + ScriptShown(step.name) + " (" +
                     std::to_string(cards.size()) + " shown) on the page " + kiv::KivPage::CurrentPageName());
    return false;
  }
  data.position = data.pressPosition = glm::vec2(button->transform().position());
  plat::GameObject* object = &button->gameObject();
  plat::events::ExecuteHierarchy<plat::IPointerDownHandler>(object,
                                                            [&](plat::IPointerDownHandler& h) { h.OnPointerDown(data); });
  pressedCardButton_ = object->SharedFromThis();
  longPressSince_ = plat::Time::realtimeSinceStartup();
  return false;
}

bool InputScriptRunner::RunHold(const ScriptStep& step, double elapsed) {
  plat::PointerEventData data;
  data.pointerId = kTapFinger;
  if (holdSince_ >= 0) {
    if (plat::Time::realtimeSinceStartup() - holdSince_ < step.holdSeconds) return false;
    holdSince_ = -1;
    if (const auto held = heldObject_.lock()) {
      data.position = data.pressPosition = glm::vec2(held->transform().position());
      plat::events::ExecuteHierarchy<plat::IPointerUpHandler>(held.get(), [&](plat::IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    heldObject_.reset();
    return true;
  }
  std::shared_ptr<plat::GameObject> object;
  for (const auto& root : CurrentRoots()) {
    if (root && (object = ScriptFindShown(*root, step.name))) break;
  }
  if (!object) {
    if (elapsed > step.seconds)
      Fail(step, "nothing called " + ScriptShown(step.name) + " to hold was shown in " + ScriptSecondsText(step.seconds) +
                     " s on the page " + kiv::KivPage::CurrentPageName());
    return false;
  }
  data.position = data.pressPosition = glm::vec2(object->transform().position());
  plat::events::ExecuteHierarchy<plat::IPointerDownHandler>(object.get(), [&](plat::IPointerDownHandler& h) { h.OnPointerDown(data); });
  heldObject_ = object;
  holdSince_ = plat::Time::realtimeSinceStartup();
  return false;
}

bool InputScriptRunner::RunLogCards(const ScriptStep& step, double elapsed) {
  const auto cards = ShownCards(CurrentRoots(), step.name);
  if (cards.empty()) {
    if (elapsed > step.seconds)
      Fail(step, "no card shown in the list " + ScriptShown(step.name) + " in " + ScriptSecondsText(step.seconds) +
                     " s on the page " + kiv::KivPage::CurrentPageName());
    return false;
  }
  std::string line = "cards of " + step.name + ":";
  for (const auto& card : cards) line += " " + ScriptCardId(*card);
  plat::Debug::Log(line);
  return true;
}

bool InputScriptRunner::RunWaitText(const ScriptStep& step, double elapsed) {
  for (const auto& root : CurrentRoots()) {
    const auto shown = root ? ScriptFindShown(*root, step.name) : nullptr;
    if (!shown || !shown->activeInHierarchy()) continue;
    std::vector<std::string> texts;
    bool found = false;
    for (const auto& text : shown->GetComponentsInChildren<plat::Text>()) {
      if (!text || !text->isActiveAndEnabled() || text->text().empty()) continue;
      texts.push_back(text->text());
      found = found || text->text() == step.text;
    }
    if (!found) continue;
    std::string line = "texts of " + step.name + ":";
    for (std::size_t i = 0; i < texts.size(); ++i) line += (i == 0 ? " " : " | ") + ScriptShown(texts[i]);
    plat::Debug::Log(line);
    return true;
  }
  if (elapsed > step.seconds)
    Fail(step, "no text " + ScriptShown(step.text) + " was shown under " + ScriptShown(step.name) + " in " +
                   ScriptSecondsText(step.seconds) + " s on the page " + kiv::KivPage::CurrentPageName());
  return false;
}

std::optional<std::string> InputScriptRunner::OptionalGone(const ScriptStep& step) const {
  const std::string page = page_();
  if (step.page.empty()) {
    if (page == startedOnPage_) return std::nullopt;
    return std::string("the page changed");
  }
  // A step of a named page waits while that page is current, while a change runs (its
  // page may be the one coming) and while no page is (a reboot, which leads to the title).
  if (page.empty() || page == step.page || changing_()) return std::nullopt;
  return "the page " + page + " is current, not " + step.page;
}

bool InputScriptRunner::RunType(const ScriptStep& step, double elapsed) {
  std::optional<std::string> text = step.text;
  if (step.kind == ScriptStep::Kind::TypeMailed) text = ScriptMailedCode(step.text, step.address);
  if (step.kind == ScriptStep::Kind::TypeCode) text = ScriptTimedCode(step.text);
  const auto input = text ? ScriptFindInput(CurrentRoots(), step.name) : nullptr;
  if (input) {
    input->set_text(*text);
    return true;
  }
  if (elapsed > step.seconds) {
    if (!text && step.kind == ScriptStep::Kind::TypeCode)
      Fail(step, "no code of the current time in " + ScriptShown(step.text));
    else if (!text)
      Fail(step, "no code for " + ScriptShown(step.address) + " in the mail log " + ScriptShown(step.text) + " in " +
                     ScriptSecondsText(step.seconds) + " s");
    else
      Fail(step, "no input field " + ScriptShown(step.name) + " to type into on the page " +
                     kiv::KivPage::CurrentPageName());
  }
  return false;
}

// --- web-message: a scheme message from the open web page ------------------------------------------

bool InputScriptRunner::RunWebMessage(const ScriptStep& step, double elapsed) {
  for (const auto& root : CurrentRoots()) {
    if (!root) continue;
    for (const auto& controller : root->GetComponentsInChildren<kiv::WebViewController>()) {
      const auto view = controller->webView();
      if (!view || !view->shown()) continue;
      view->Navigate(std::string(plat::native::WebView::DefaultScheme) + "://" + step.text);
      return true;
    }
  }
  if (elapsed > step.seconds)
    Fail(step, "no web page was shown in " + ScriptSecondsText(step.seconds) + " s on the page " +
                   kiv::KivPage::CurrentPageName());
  return false;
}

}  // namespace nerolu::client
