/*
 * Plays scripted touches, mouse and keys back frame by frame. Touch, button, key and scroll writes
 * are recorded for a coming frame, normally the next one, and the queries compare those records
 * with Time::frameCount(), so asking twice in a frame gives the same answer. The mouse position
 * and the multi-touch switch are the exceptions and take effect at once. All of it lives in one
 * state object tied to the current player loop: writes create it on demand, while queries cope
 * without it and report nothing pressed or touched.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/async/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/PointerEventData.h"
#include "platform/ui/event/RaycastResult.h"

namespace plat {
namespace {

using Frame = std::int64_t;

/// Presses and releases of one key or button, each at its frame.
class ButtonTrack {
 public:
  // Each change gets a frame of its own, so a quick press and release are both seen: called in
  // frame 10, they land on 11 and 12. Setting the state the track already ends in adds nothing, so
  // presses and releases alternate.
  void Set(bool pressed, Frame now) {
    Prune(now);
    if (Latest() == pressed) return;
    const Frame frame = events_.empty() ? now + 1 : std::max(now + 1, events_.back().first + 1);
    events_.emplace_back(frame, pressed);
  }
  [[nodiscard]] bool Held(Frame now) const {
    bool held = false;
    for (const auto& [frame, pressed] : events_) {
      // Frames rise strictly along the list, so the first later change ends the search.
      if (frame > now) break;
      held = pressed;
    }
    return held;
  }
  // True in the single frame of the change, which is what separates the Down and Up queries from
  // Held.
  [[nodiscard]] bool ChangedTo(bool pressed, Frame now) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const auto& e) { return e.first == now && e.second == pressed; });
  }

 private:
  [[nodiscard]] bool Latest() const { return !events_.empty() && events_.back().second; }
  // Keeps the last change at or before `now` and everything after it.
  void Prune(Frame now) {
    // With changes at 5, 8 and 12 and now at 9, the one at 5 goes. The one at 8 must stay because
    // Held still reads its value. When all lie ahead, nothing is erased.
    std::size_t keepFrom = 0;
    for (std::size_t i = 0; i < events_.size(); ++i) {
      if (events_[i].first <= now) keepFrom = i;
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(keepFrom));
  }
  std::vector<std::pair<Frame, bool>> events_;
};

enum class TouchEvent { Begin, Move, End, Cancel };

struct TouchStep {
  Frame frame;
  TouchEvent kind;
  glm::vec2 position;
  glm::vec2 delta;  // of a Move: the movement in its frame
  // Read from Begin steps alone; the other kinds store 0.
  int tapCount;
};

/// The scripted life of one finger.
struct Finger {
  int id = 0;
  std::vector<TouchStep> steps;

  // Looks at the end of the script, not at the current frame, so a finger whose Begin still waits
  // for the next frame already counts as down.
  [[nodiscard]] bool DownAfterScript() const {
    return !steps.empty() && (steps.back().kind == TouchEvent::Begin || steps.back().kind == TouchEvent::Move);
  }
  /// The finger as seen in frame `now`, if it is on the screen then.
  [[nodiscard]] bool At(Frame now, Touch& out) const {
    const TouchStep* current = nullptr;
    int tapCount = 1;
    for (const auto& step : steps) {
      if (step.frame > now) break;
      if (step.kind == TouchEvent::Begin) tapCount = step.tapCount;
      current = &step;
    }
    if (current == nullptr) return false;
    const bool ended = current->kind == TouchEvent::End || current->kind == TouchEvent::Cancel;
    // An End or Cancel is reported in its own frame only; without this check the finger would show
    // as Stationary ever after.
    if (ended && current->frame < now) return false;
    out.fingerId = id;
    out.position = current->position;
    out.tapCount = tapCount;
    out.deltaPosition = glm::vec2{0.0f};
    if (current->frame != now) {
      out.phase = TouchPhase::Stationary;
      return true;
    }
    switch (current->kind) {
      case TouchEvent::Begin:
        out.phase = TouchPhase::Began;
        break;
      case TouchEvent::Move:
        out.phase = TouchPhase::Moved;
        out.deltaPosition = current->delta;
        break;
      case TouchEvent::End:
        out.phase = TouchPhase::Ended;
        break;
      case TouchEvent::Cancel:
        out.phase = TouchPhase::Canceled;
        break;
    }
    return true;
  }
  /// True when nothing of the finger is left to report from `now` on.
  [[nodiscard]] bool Gone(Frame now) const {
    if (steps.empty()) return true;
    const auto& last = steps.back();
    return (last.kind == TouchEvent::End || last.kind == TouchEvent::Cancel) && last.frame < now;
  }
  void Prune(Frame now) {
    std::size_t keepFrom = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // a Begin before the current step still gives the tap count, so keep from it
      if (steps[i].frame <= now && steps[i].kind == TouchEvent::Begin) keepFrom = i;
    }
    steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(keepFrom));
  }
};

struct InputState {
  explicit InputState(PlayerLoop* owner) : loop(owner) {}
  // Compared with the current loop to tell whose state this is.
  PlayerLoop* loop;
  std::vector<Finger> fingers;  // in the order they first began
  bool multiTouch = true;
  ButtonTrack mouse[kMouseButtonCount];
  std::map<int, ButtonTrack> keys;
  glm::vec2 mousePosition{0.0f};
  // The one frame in which scroll is reported.
  Frame scrollFrame = -1;
  glm::vec2 scroll{0.0f};
};

// Held weakly so that this static does not keep the state alive once its engine has ended.
std::weak_ptr<InputState>& CurrentState() {
  static std::weak_ptr<InputState> state;
  return state;
}

/// The state of the running engine, or null before anything was written under it.
std::shared_ptr<InputState> FindState() {
  auto state = CurrentState().lock();
  // A state can still be alive while another loop is current, and its input must not show up
  // there.
  if (state && state->loop == PlayerLoop::Current()) return state;
  return nullptr;
}

/// The state of the running engine, made on first use. The player loop's Update queue
/// holds it (an action that does nothing), so it ends with the engine.
InputState& RequireState() {
  if (auto state = FindState()) return *state;
  PlayerLoop& loop = PlayerLoop::Require();
  auto state = std::make_shared<InputState>(&loop);
  CurrentState() = state;
  // The lambda's copy of the pointer keeps the state alive after this function returns, and makes
  // the returned reference valid; CurrentState by itself would let it die here.
  loop.AddAction(PlayerLoopTiming::Update, [state] { return true; });
  return *state;
}

Frame Now() { return Time::frameCount(); }

// The pointer goes into the vector, so adding or erasing a finger invalidates it.
Finger* FindFinger(InputState& state, int fingerId) {
  for (auto& finger : state.fingers) {
    if (finger.id == fingerId) return &finger;
  }
  return nullptr;
}

Finger& DownFinger(InputState& state, int fingerId) {
  Finger* finger = FindFinger(state, fingerId);
  if (finger == nullptr || !finger->DownAfterScript()) {
    throw std::invalid_argument("finger " + std::to_string(fingerId) + " is not down");
  }
  return *finger;
}

void PruneFingers(InputState& state, Frame now) {
  // Finished fingers go first, so a finger that begins again later joins the end of the order.
  std::erase_if(state.fingers, [now](const Finger& f) { return f.Gone(now); });
  for (auto& finger : state.fingers) finger.Prune(now);
}

void EndFinger(int fingerId, TouchEvent kind) {
  auto& state = RequireState();
  const Frame now = Now();
  Finger& finger = DownFinger(state, fingerId);
  const TouchStep& last = finger.steps.back();
  // Always a step of its own, after the last one: Begin and End called in frame 10 land on 11 and
  // 12. The finger lifts where it last was.
  finger.steps.push_back({std::max(now + 1, last.frame + 1), kind, last.position, glm::vec2{0.0f}, 0});
}

ButtonTrack* MouseTrack(InputState* state, int button) {
  // An unknown button yields null, so the queries answer false, whereas the press and release
  // calls throw for it.
  if (state == nullptr || button < 0 || button >= kMouseButtonCount) return nullptr;
  return &state->mouse[button];
}

const ButtonTrack* KeyTrack(const InputState* state, KeyCode key) {
  if (state == nullptr) return nullptr;
  // A lookup with find leaves the map alone, so asking about a key never adds a track.
  const auto it = state->keys.find(static_cast<int>(key));
  return it == state->keys.end() ? nullptr : &it->second;
}

}  // namespace

// --- touches ---------------------------------------------------------------------------------------

std::vector<Touch> Input::touches() {
  std::vector<Touch> result;
  const auto state = FindState();
  if (!state) return result;
  const Frame now = Now();
  for (const auto& finger : state->fingers) {
    Touch touch;
    if (!finger.At(now, touch)) continue;
    result.push_back(touch);
    // Without multi-touch, the first finger visible in this frame is the only one reported.
    if (!state->multiTouch) break;
  }
  return result;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const auto all = touches();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    throw std::out_of_range("touch index " + std::to_string(index) + " out of bounds");
  }
  return all[static_cast<std::size_t>(index)];
}

bool Input::multiTouchEnabled() {
  const auto state = FindState();
  // Reads as enabled before any state exists, matching the default in InputState, and creates
  // nothing.
  return !state || state->multiTouch;
}

void Input::set_multiTouchEnabled(bool value) { RequireState().multiTouch = value; }

void Input::BeginTouch(int fingerId, glm::vec2 position, int tapCount) {
  auto& state = RequireState();
  const Frame now = Now();
  // Must come before FindFinger, because pruning erases from the vector that pointer refers to.
  PruneFingers(state, now);
  Finger* finger = FindFinger(state, fingerId);
  if (finger != nullptr && finger->DownAfterScript()) {
    throw std::invalid_argument("finger " + std::to_string(fingerId) + " is already down");
  }
  if (finger == nullptr) {
    state.fingers.push_back(Finger{fingerId, {}});
    finger = &state.fingers.back();
  }
  // If the same finger's End waits for frame 11, the new Begin lands on 12, so the end of the
  // first touch is still reported.
  const Frame frame = finger->steps.empty() ? now + 1 : std::max(now + 1, finger->steps.back().frame + 1);
  finger->steps.push_back({frame, TouchEvent::Begin, position, glm::vec2{0.0f}, std::max(tapCount, 1)});
}

void Input::MoveTouch(int fingerId, glm::vec2 position) {
  auto& state = RequireState();
  const Frame now = Now();
  Finger& finger = DownFinger(state, fingerId);
  TouchStep& last = finger.steps.back();
  if (last.frame > now) {  // a change already waits for the next frame: merge into it
    // Must use the old position before it is overwritten. Moves from x 0 to 3 and then 5 in one
    // frame become a single Move with a delta of 5. A waiting Begin just starts at the new place.
    if (last.kind == TouchEvent::Move) last.delta += position - last.position;
    last.position = position;
    return;
  }
  finger.steps.push_back({now + 1, TouchEvent::Move, position, position - last.position, 0});
}

void Input::EndTouch(int fingerId) { EndFinger(fingerId, TouchEvent::End); }
void Input::CancelTouch(int fingerId) { EndFinger(fingerId, TouchEvent::Cancel); }

// --- mouse -------------------------------------------------------------------------------------------

bool Input::GetMouseButtonDown(int button) {
  // The shared pointer is kept in a local because the track points into the state it owns.
  const auto state = FindState();
  const auto* track = MouseTrack(state.get(), button);
  return track != nullptr && track->ChangedTo(true, Now());
}

bool Input::GetMouseButton(int button) {
  const auto state = FindState();
  const auto* track = MouseTrack(state.get(), button);
  return track != nullptr && track->Held(Now());
}

bool Input::GetMouseButtonUp(int button) {
  const auto state = FindState();
  const auto* track = MouseTrack(state.get(), button);
  return track != nullptr && track->ChangedTo(false, Now());
}

glm::vec3 Input::mousePosition() {
  const auto state = FindState();
  return state ? glm::vec3{state->mousePosition, 0.0f} : glm::vec3{0.0f};
}

glm::vec2 Input::mouseScrollDelta() {
  const auto state = FindState();
  // Scroll is a one-frame amount, so it reads as zero in frames other than its own.
  return state && state->scrollFrame == Now() ? state->scroll : glm::vec2{0.0f};
}

float Input::GetAxis(std::string_view axisName) {
  return axisName == "Mouse ScrollWheel" ? mouseScrollDelta().y : 0.0f;
}

void Input::PressMouseButton(int button) {
  if (button < 0 || button >= kMouseButtonCount) throw std::out_of_range("mouse button " + std::to_string(button));
  RequireState().mouse[button].Set(true, Now());
}

void Input::ReleaseMouseButton(int button) {
  if (button < 0 || button >= kMouseButtonCount) throw std::out_of_range("mouse button " + std::to_string(button));
  RequireState().mouse[button].Set(false, Now());
}

void Input::SetMousePosition(glm::vec2 position) { RequireState().mousePosition = position; }

void Input::ScrollMouse(glm::vec2 delta) {
  auto& state = RequireState();
  const Frame next = Now() + 1;
  // Scrolls written in the same frame add up: 1 and then 2 in frame 10 read as 3 in frame 11.
  if (state.scrollFrame == next) {
    state.scroll += delta;
  } else {
    state.scrollFrame = next;
    state.scroll = delta;
  }
}

// --- keys ----------------------------------------------------------------------------------------------

bool Input::GetKeyDown(KeyCode key) {
  const auto state = FindState();
  const auto* track = KeyTrack(state.get(), key);
  return track != nullptr && track->ChangedTo(true, Now());
}

bool Input::GetKey(KeyCode key) {
  const auto state = FindState();
  const auto* track = KeyTrack(state.get(), key);
  return track != nullptr && track->Held(Now());
}

bool Input::GetKeyUp(KeyCode key) {
  const auto state = FindState();
  const auto* track = KeyTrack(state.get(), key);
  return track != nullptr && track->ChangedTo(false, Now());
}

// The first write for a key creates its track. A release with no press before it records nothing,
// since an empty track already counts as released.
void Input::PressKey(KeyCode key) { RequireState().keys[static_cast<int>(key)].Set(true, Now()); }
void Input::ReleaseKey(KeyCode key) { RequireState().keys[static_cast<int>(key)].Set(false, Now()); }

// --- UI and reset ----------------------------------------------------------------------------------------

int Input::RaycastCount(glm::vec2 screenPoint) {
  const auto eventSystem = EventSystem::current();
  // Without an event system there is nothing to hit.
  if (!eventSystem) return 0;
  PointerEventData data;
  data.position = screenPoint;
  std::vector<RaycastResult> results;
  eventSystem->RaycastAll(data, results);
  return static_cast<int>(results.size());
}

void Input::Reset() {
  auto& state = RequireState();
  PlayerLoop* loop = state.loop;
  // Assigned in place, because the loop's action owns this very object; a new one would need
  // another action. Multi-touch is enabled again as well.
  state = InputState(loop);
}

}  // namespace plat
