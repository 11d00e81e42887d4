#pragma once
// Engine: the headless engine. It owns the player loop, the scenes and the
// application state, and runs frames.
//
// One frame (RunFrame):
//   1. the clock advances; behaviours enabled since the last frame get Start
//   2. physics steps: while the scaled time owed reaches the fixed step,
//      FixedUpdate timing (waits, fixed ticks) then behaviours' FixedUpdate
//   3. posted work from other threads, Update timing (waits, ticks), behaviours' Update
//   4. LateUpdate timing, then behaviours' LateUpdate
//   5. PostLateUpdate timing (post-late ticks, view refresh)
//   6. objects destroyed with Destroy() during the frame are destroyed
//
// Exactly one Engine exists at a time; the static facades (Time, Application, Screen,
// SceneManager access) read it. Tests create one per test and step it by hand.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/PlayerLoop.h"
#include "platform/async/Task.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace plat {

class Behaviour;
class Object;

/// Thrown by the stepped runners when their real-time deadline passes.
class RunTimeoutException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct EngineSettings {
  /// Seconds per frame when tests step without saying how long.
  float stepDelta = 1.0f / 30.0f;
  float fixedDeltaTime = 0.02f;
  std::string persistentDataPath;  // empty: a folder under the system's temporary folder
  std::string dataPath;            // the application's data folder; empty: the persistent data path
  int screenWidth = 1080;
  int screenHeight = 1920;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; throws std::logic_error when none exists.
  [[nodiscard]] static Engine& Current();
  [[nodiscard]] static Engine* CurrentOrNull() noexcept { return current_; }
  /// Whether the caller is the thread the running engine was made on (false when no
  /// engine runs). Any thread, without a lock.
  [[nodiscard]] static bool IsMainThread() noexcept;

  /// How long the stepped runners may take in real time before they give up.
  static constexpr std::chrono::milliseconds kDefaultRunDeadline{10000};

  [[nodiscard]] PlayerLoop& loop() noexcept { return loop_; }
  [[nodiscard]] SceneManager& scenes() noexcept { return *scenes_; }

  /// Runs one frame that took `unscaledDelta` real seconds.
  void RunFrame(float unscaledDelta);

  // --- stepped clock (tests) ---------------------------------------------------------------
  /// Runs one frame of the settings' step length.
  void StepFrame() { RunFrame(settings_.stepDelta); }
  void StepFrames(int count);
  /// Runs frames of the step length until `seconds` of real time have passed.
  void FastForward(double seconds);
  /// Runs frames until the predicate holds; false when `maxFrames` ran out first. Frames
  /// wait (without sleeping) for work handed to the thread pool to come back, but never
  /// past `deadline` of real time in all: then RunTimeoutException is thrown, so a lost
  /// reply fails the test in seconds instead of hanging it.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 100000,
                std::chrono::milliseconds deadline = kDefaultRunDeadline);
  /// Runs frames until nothing is left to wait for: no frame wait queued, no posted work
  /// and no background work in flight (per-frame actions such as ticks do not count).
  /// False when `maxFrames` ran out first; RunTimeoutException past `deadline`.
  bool RunUntilIdle(int maxFrames = 100000, std::chrono::milliseconds deadline = kDefaultRunDeadline);
  /// Runs frames until the task completes, then returns its result (or rethrows).
  template <class T>
  decltype(auto) RunUntilComplete(Task<T>& task, int maxFrames = 100000,
                                  std::chrono::milliseconds deadline = kDefaultRunDeadline) {
    if (!RunUntil([&] { return task.IsCompleted(); }, maxFrames, deadline))
      throw std::runtime_error("task did not complete within the frame limit");
    return task.Result();
  }

  // --- real-time runner (the executable) ----------------------------------------------------
  /// Runs frames in real time at the target frame rate until `stop` is set, the
  /// application asks to quit, or `maxFrames` frames ran (negative: no limit).
  void RunRealTime(const std::atomic<bool>& stop, std::int64_t maxFrames = -1);

  // --- used by the engine's objects -----------------------------------------------------------
  void QueueBehaviour(const std::shared_ptr<Behaviour>& behaviour);
  void QueueStart(const std::shared_ptr<Behaviour>& behaviour);
  void QueueDestroy(Object* object);
  /// Logs an exception raised by a callback of the engine and goes on.
  static void ReportException(const std::exception_ptr& e);
  /// Runs one callback as the engine runs them: what it throws is logged, not passed on.
  template <class F>
  static void RunGuarded(F&& call) {
    try {
      call();
    } catch (...) {
      ReportException(std::current_exception());
    }
  }

 private:
  friend class Application;
  friend class Debug;
  friend class Time;
  friend class Screen;
  friend class LayerMask;
  friend class SortingLayer;
  friend class GameObject;

  template <class F>
  void ForEachBehaviour(F&& call);
  /// Calls one per-frame callback on the behaviours of its pass list, dropping those that
  /// stopped, ended or do not use it.
  template <class F>
  void RunPass(std::size_t pass, unsigned char bit, F&& call);
  // A behaviour that stops running (disabled, deactivated, destroyed) is noted by
  // GameObject::NoteStopped: the frame's end looks at its entry in the list of behaviours
  // again, and drops it unless it runs again.
  void SweepStoppedBehaviours();
  void RunStarts();
  void RunDestroys();
  void DeliverLog(const LogMessage& message);
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);

  EngineSettings settings_;
  PlayerLoop loop_;
  std::unique_ptr<SceneManager> scenes_;
  // The behaviours that run, in the order they first started (each knows its index here),
  // with the plain pointer beside the weak one, read only while the weak one has not expired.
  struct QueuedBehaviour {
    std::weak_ptr<Behaviour> weak;
    Behaviour* behaviour = nullptr;
  };
  std::vector<QueuedBehaviour> behaviours_;
  // The indices of the entries noted as stopped since the last sweep (each behaviour
  // noted once: it keeps a flag of its own).
  std::vector<std::size_t> stoppedBehaviours_;
  // Per pass (fixed update, update, late update): the running behaviours that use it.
  std::vector<std::weak_ptr<Behaviour>> passes_[3];
  std::vector<std::weak_ptr<Behaviour>> starts_;
  std::vector<std::weak_ptr<Object>> destroys_;
  double fixedAccumulator_ = 0;

  // application state
  int targetFrameRate_ = -1;
  std::string persistentDataPath_;
  std::string dataPath_;
  std::string streamingAssetsPath_;
  std::string temporaryCachePath_;
  std::string version_ = "1.0.0";
  bool focused_ = true;
  SystemLanguage systemLanguage_ = SystemLanguage::English;
  std::atomic<bool> quitRequested_{false};
  std::vector<std::string> openedUrls_;
  Signal<const LogMessage&> logListeners_;
  Signal<> lowMemory_;
  Signal<bool> focus_;
  Signal<bool> pause_;
  int deliveringLog_ = 0;

  // display
  Resolution resolution_;
  int screenWidth_;
  int screenHeight_;
  ScreenRect safeArea_;
  std::vector<std::string> layerNames_;
  std::vector<std::string> sortingLayers_;

  Engine* previous_ = nullptr;
  // Tells this engine's list from another's, for the behaviours it lists.
  std::uint32_t serial_;
  static inline Engine* current_ = nullptr;
};

}  // namespace plat
