/*
 * Runs the engine's life, its frames and the delivery of its notifications. Behaviours are held
 * weakly in one main list and three pass lists; QueueBehaviour enters them, RunPass thins the pass
 * lists as it walks, and SweepStoppedBehaviours compacts the main list at the end of a frame.
 * RunFrame sets the order: starts, fixed steps, update, late update, queued destruction, sweep.
 * StepFrames, FastForward, RunUntil, RunUntilIdle and RunRealTime are loops around frames that
 * differ in when they stop. User callbacks run through RunGuarded, so one that throws does not end
 * the walk.
 */
#include "platform/engine/Engine.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/async/MainThread.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace plat {

namespace {

// Counts only engines that make their own temporary folder; the counter below counts every engine
// and marks which engine's list a behaviour is in.
std::atomic<int> g_engineSerial{0};
std::uint32_t g_engineListSerial = 0;  // engines are made on one thread at a time
// The thread the engine before the running one was made on.
std::thread::id g_previousMainThread{};


}  // namespace

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      screenWidth_(settings_.screenWidth),
      screenHeight_(settings_.screenHeight),
      previous_(current_),
      serial_(++g_engineListSerial) {
  // Set before the rest of the setup, so code reached from here on already finds this engine
  // through Current.
  current_ = this;
  g_previousMainThread = MainThread::EngineThread();
  MainThread::SetEngineThread(std::this_thread::get_id());
  loop_.SetFixedDeltaTime(settings_.fixedDeltaTime);
  scenes_ = std::make_unique<SceneManager>();
  resolution_ = Resolution{screenWidth_, screenHeight_, 60};
  safeArea_ = ScreenRect{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
  // Thirty-two slots addressed by layer number; those not named below, such as 3, keep an empty
  // name.
  layerNames_.assign(32, std::string());
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
  sortingLayers_ = {"Default"};
  persistentDataPath_ = settings_.persistentDataPath;
  if (persistentDataPath_.empty()) {
    // Process id plus counter keeps apart the folders of engines in one process and of processes
    // running at once. The destructor deletes this folder, but never one given in the settings.
    persistentDataPath_ = (std::filesystem::temp_directory_path() /
                           ("nerolu-" + std::to_string(::getpid()) + "-" + std::to_string(++g_engineSerial)))
                              .string();
  }
  std::error_code ec;
  // The error_code overload keeps a folder that cannot be made from throwing out of the
  // constructor.
  std::filesystem::create_directories(persistentDataPath_, ec);
  dataPath_ = settings_.dataPath.empty() ? persistentDataPath_ : settings_.dataPath;
  SetUnobservedExceptionHandler([](std::exception_ptr e) { Debug::LogException(e); });
}

Engine::~Engine() {
  // Objects first (their destruction cancels their tokens), then the waits left behind.
  Engine::RunGuarded([&] { scenes_->DestroyAll(); });
  // The loop and scenes go while current_ still points here, so callbacks run by the teardown can
  // reach the engine.
  loop_.Shutdown();
  scenes_.reset();
  SetUnobservedExceptionHandler(nullptr);
  if (settings_.persistentDataPath.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(persistentDataPath_, ec);
  }
  current_ = previous_;
  MainThread::SetEngineThread(previous_ ? g_previousMainThread : std::thread::id());
}

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("no engine is running");
  return *current_;
}

// A default id means no engine thread is set, and the answer is then false on every thread.
bool Engine::IsMainThread() noexcept {
  const std::thread::id main = MainThread::EngineThread();
  return main != std::thread::id() && main == std::this_thread::get_id();
}

void Engine::ReportException(const std::exception_ptr& e) { Debug::LogException(e); }

namespace {
constexpr unsigned char kPassBits[3] = {1, 2, 4};  // Behaviour::kFixedUpdatePass, kUpdatePass, kLateUpdatePass
}  // namespace

// The inPasses_ bits and queued_ prevent double entries: a behaviour that stops and restarts
// before a walk or sweep has removed it keeps its old place. A pass whose default has already run
// is not joined again.
void Engine::QueueBehaviour(const std::shared_ptr<Behaviour>& behaviour) {
  // Called at each start of running: a pass the behaviour left while stopped takes it again.
  for (std::size_t pass = 0; pass < 3; ++pass) {
    const unsigned char bit = kPassBits[pass];
    if ((behaviour->inPasses_ & bit) || (behaviour->unusedPasses_ & bit)) continue;
    behaviour->inPasses_ |= bit;
    passes_[pass].push_back(behaviour);
  }
  if (behaviour->queued_) return;
  behaviours_.push_back({behaviour, behaviour.get()});
  behaviour->queued_ = true;
  behaviour->stopNoted_ = false;
  behaviour->queueEngine_ = serial_;
  behaviour->queueIndex_ = behaviours_.size() - 1;
}

void Engine::SweepStoppedBehaviours() {
  // Only the entries noted as stopped can end: any other behaviour of the list has run
  // without a stop since the last sweep. One that runs again keeps its place.
  bool dropped = false;
  // The noted indices stay valid because entries move only in the compaction below, after this
  // loop. The raw pointer may be read only once the weak one is known not to have expired.
  for (const std::size_t i : stoppedBehaviours_) {
    QueuedBehaviour& entry = behaviours_[i];
    Behaviour* b = entry.weak.expired() ? nullptr : entry.behaviour;
    if (b) b->stopNoted_ = false;
    if (b && b->running_ && b->IsAlive()) continue;
    if (b) b->queued_ = false;
    entry.behaviour = nullptr;
    dropped = true;
  }
  stoppedBehaviours_.clear();
  if (!dropped) return;
  std::size_t kept = 0;
  // Closes the gaps in order and updates each moved entry's queueIndex_: with A, B, C and B
  // dropped, C moves from 2 to 1 and records 1.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    QueuedBehaviour& entry = behaviours_[i];
    if (!entry.behaviour || entry.weak.expired()) continue;
    if (kept != i) {
      behaviours_[kept] = std::move(entry);
      behaviours_[kept].behaviour->queueIndex_ = kept;
    }
    ++kept;
  }
  behaviours_.resize(kept);
}

template <class F>
void Engine::RunPass(std::size_t pass, unsigned char bit, F&& call) {
  auto& list = passes_[pass];
  // Behaviours queued during the pass join it next frame; the list is compacted in place.
  const std::size_t count = list.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    auto b = list[i].lock();
    if (!b) continue;
    if (!b->running_ || !b->IsAlive() || (b->unusedPasses_ & bit)) {
      b->inPasses_ &= static_cast<unsigned char>(~bit);
      continue;
    }
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
    // Not started yet, for instance enabled after this frame's starts ran: it keeps its place but
    // is not called.
    if (!b->started_) continue;
    Engine::RunGuarded([&] { call(*b); });
    if (b->unusedPasses_ & bit) {  // its default ran: it does not use this pass
      b->inPasses_ &= static_cast<unsigned char>(~bit);
      // Gives the slot back, so the next kept entry overwrites it.
      --kept;
    }
  }
  // Removes only the gap between the kept entries and the old end; entries added during the pass
  // lie beyond count and slide down.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::QueueStart(const std::shared_ptr<Behaviour>& behaviour) { starts_.push_back(behaviour); }

// Held weakly, so an object that dies before the end of the frame is simply skipped.
void Engine::QueueDestroy(Object* object) { destroys_.push_back(object->WeakSelf()); }

template <class F>
void Engine::ForEachBehaviour(F&& call) {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto b = behaviours_[i].weak.lock();
    if (!b || !b->running_ || !b->started_ || !b->IsAlive()) continue;
    Engine::RunGuarded([&] { call(*b); });
  }
}

void Engine::RunStarts() {
  // A Start may enable more behaviours; the swap puts those in the next round of the same frame.
  // After 16 rounds the rest wait for the next frame, so an endless chain cannot hang this one.
  for (int round = 0; round < 16 && !starts_.empty(); ++round) {
    std::vector<std::weak_ptr<Behaviour>> starts;
    starts.swap(starts_);
    for (auto& weak : starts) {
      auto b = weak.lock();
      if (!b || b->started_ || !b->running_ || !b->IsAlive()) continue;
      // Set before the call, so a Start that throws is not run again.
      b->started_ = true;
      Engine::RunGuarded([&] { b->Start(); });
    }
  }
}

void Engine::RunDestroys() {
  // Destruction may queue more destruction, handled in rounds as in RunStarts.
  for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
    std::vector<std::weak_ptr<Object>> destroys;
    destroys.swap(destroys_);
    for (auto& weak : destroys) {
      if (auto o = weak.lock()) Engine::RunGuarded([&] { Object::DestroyImmediate(o.get()); });
    }
  }
}

void Engine::RunFrame(float unscaledDelta) {
  loop_.BeginFrame(unscaledDelta);
  RunStarts();

  // Physics steps for the scaled time owed.
  fixedAccumulator_ += loop_.DeltaTime();
  const double step = loop_.FixedDeltaTime();
  int steps = 0;
  // With a step of 0.02 and 0.05 owed, two steps run and 0.01 carries over. The 1e-9 lets a sum
  // that rounding left just short of a step still count, and a step of zero runs none.
  while (step > 0 && fixedAccumulator_ + 1e-9 >= step && steps < 16) {
    fixedAccumulator_ -= step;
    ++steps;
    loop_.BeginFixedStep();
    loop_.RunTiming(PlayerLoopTiming::FixedUpdate);
    RunPass(0, kPassBits[0], [](Behaviour& b) { b.FixedUpdate(); });
    loop_.EndFixedStep();
  }
  // At the cap the remaining debt is dropped; otherwise one long frame would burden the following
  // ones with catch-up steps.
  if (steps == 16) fixedAccumulator_ = 0;

  loop_.RunTiming(PlayerLoopTiming::Update);
  RunPass(1, kPassBits[1], [](Behaviour& b) { b.Update(); });
  loop_.RunTiming(PlayerLoopTiming::LateUpdate);
  RunPass(2, kPassBits[2], [](Behaviour& b) { b.LateUpdate(); });
  loop_.RunTiming(PlayerLoopTiming::PostLateUpdate);
  RunDestroys();

  if (!stoppedBehaviours_.empty()) SweepStoppedBehaviours();
}

void Engine::StepFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

void Engine::FastForward(double seconds) {
  // The small slack keeps rounding in the summed frame times from costing one extra frame.
  const double end = loop_.RealtimeSinceStartup() + seconds - 1e-9;
  while (loop_.RealtimeSinceStartup() < end) StepFrame();
}

namespace {

using SteadyClock = std::chrono::steady_clock;

[[noreturn]] void ThrowRunTimeout(const char* runner, std::chrono::milliseconds deadline, int frames) {
  throw RunTimeoutException(std::string(runner) + ": gave up after " + std::to_string(deadline.count()) +
                            " ms of real time and " + std::to_string(frames) +
                            " frames (work that never came back, or a condition that never holds)");
}

}  // namespace

// Running out of frames returns the predicate's last answer, while running out of real time
// throws. The predicate is tested before each frame and once after the last, so maxFrames of 0
// only tests it.
bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames, std::chrono::milliseconds deadline) {
  const auto end = SteadyClock::now() + deadline;
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    // Work moved to the pool comes back through the posted queue: wait for it
    // instead of spinning frames, but not past the deadline.
    const auto now = SteadyClock::now();
    if (now >= end) ThrowRunTimeout("RunUntil", deadline, i);
    if (loop_.PendingPoolJobs() > 0) {
      loop_.WaitForPosted(std::chrono::duration_cast<std::chrono::milliseconds>(end - now));
    }
    StepFrame();
  }
  return predicate();
}

bool Engine::RunUntilIdle(int maxFrames, std::chrono::milliseconds deadline) {
  const auto end = SteadyClock::now() + deadline;
  // Posted work counts too: a pool job may have ended while its continuation still waits in the
  // queue.
  const auto idle = [&] { return loop_.PendingWaits() == 0 && loop_.PendingPoolJobs() == 0 && !loop_.HasPosted(); };
  for (int i = 0; i < maxFrames; ++i) {
    if (idle()) return true;
    const auto now = SteadyClock::now();
    if (now >= end) ThrowRunTimeout("RunUntilIdle", deadline, i);
    if (loop_.PendingPoolJobs() > 0) {
      loop_.WaitForPosted(std::chrono::duration_cast<std::chrono::milliseconds>(end - now));
    }
    StepFrame();
  }
  return idle();
}

// A negative maxFrames means no limit. The frame rate is read again each frame, so a change
// applies from the next one.
void Engine::RunRealTime(const std::atomic<bool>& stop, std::int64_t maxFrames) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (std::int64_t frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
    if (stop.load() || quitRequested_) break;
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : 30;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    const float delta = std::chrono::duration<float>(now - last).count();
    last = now;
    // The first frame has no earlier one to measure from, so it gets the nominal length, about
    // 0.033 s at 30 fps.
    RunFrame(frame == 0 ? 1.0f / static_cast<float>(fps) : delta);
    // sleep_until reads the clock itself and returns at once when the frame ran past its
    // end; a read here first would cost a second clock read every frame.
    std::this_thread::sleep_until(now + period);
  }
}

// Off the main thread the message is captured by value, as the caller's may be gone when the
// posted call runs.
void Engine::DeliverLog(const LogMessage& message) {
  if (!loop_.IsMainThread()) {
    loop_.Post([this, message] { DeliverLog(message); });
    return;
  }
  // Five nested deliveries pass, at depths 0 to 4; a deeper message is dropped.
  if (deliveringLog_ > 4) return;  // a listener that logs about logging must not recurse forever
  ++deliveringLog_;
  try {
    logListeners_.Raise(message);
  } catch (...) {
    // A failing listener must not break whoever logged.
  }
  --deliveringLog_;
}

void Engine::NotifyPause(bool paused) {
  ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  pause_.Raise(paused);
}

// The flag is stored first, so a callback that reads isFocused sees the new state. Behaviours hear
// before listeners, as with pause.
void Engine::NotifyFocus(bool focused) {
  focused_ = focused;
  ForEachBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
  focus_.Raise(focused);
}

}  // namespace plat
