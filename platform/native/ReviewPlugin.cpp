/*
 * Simulates review requests and launches as tasks that finish by frame count. Start creates a task
 * and fixes its finishing frame and outcome; Find and Done evaluate it later, so nothing has to
 * run in between. The order is to request, wait until the request is done, then launch with its
 * id, which gives a second task to wait for. All of it goes through NativeBridge, where answers
 * are text, so the yes or no queries compare with "true".
 */
#include "platform/native/ReviewPlugin.h"

#include <map>

#include "platform/engine/Time.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct ReviewTask {
  std::int64_t doneFrame = -1;  // -1: never
  bool error = false;
};

struct ReviewPluginState {
  std::map<std::string, ReviewTask> tasks;
  int launches = 0;
  // One counter serves both kinds, so a first request and its launch are "request#1" and
  // "launch#2".
  int next = 1;
  int frames = 1;
  bool requestError = false;
  bool launchError = false;
};

ReviewPluginState& ReviewPluginShared() {
  static ReviewPluginState state;
  return state;
}

// The outcome and the delay are fixed here; changing the scripted errors or frames later does not
// affect tasks already started.
std::string Start(const char* kind, bool error) {
  const std::string id = std::string(kind) + "#" + std::to_string(ReviewPluginShared().next++);
  // At frame 100 with frames 1 the task is done from frame 101 on; with frames 0 it gets -1 and
  // never finishes.
  const std::int64_t done = ReviewPluginShared().frames > 0 ? Time::frameCount() + ReviewPluginShared().frames : -1;
  ReviewPluginShared().tasks[id] = ReviewTask{done, error};
  return id;
}

// An unknown id, including one from before a Reset, throws instead of counting as unfinished. The
// reference stays valid while other tasks are added, since map insertion does not move elements.
const ReviewTask& Find(const std::string& task) {
  const auto it = ReviewPluginShared().tasks.find(task);
  if (it == ReviewPluginShared().tasks.end()) throw NativeBridgeException("java.lang.IllegalStateException: no task " + task);
  return it->second;
}

// The sign test is needed because any frame count from 0 up would already be past -1.
bool Done(const ReviewTask& t) { return t.doneFrame >= 0 && Time::frameCount() >= t.doneFrame; }

}  // namespace

std::string ReviewPlugin::RequestReviewFlow() {
  return NativeBridge::CallPlugin(std::string(ClassName), "requestReviewFlow", {},
                                  [](const NativeCall&) -> NativeValue { return Start("request", ReviewPluginShared().requestError); })
      .value_or(std::string());
}

std::string ReviewPlugin::LaunchReviewFlow(const std::string& requestTask) {
  return NativeBridge::CallPlugin(std::string(ClassName), "launchReviewFlow", {requestTask},
                                  [&](const NativeCall&) -> NativeValue {
                                    const ReviewTask& request = Find(requestTask);
                                    // A request that is still running and one that failed are
                                    // refused alike, before anything is counted.
                                    if (!Done(request) || request.error)
                                      throw NativeBridgeException(
                                          "java.lang.IllegalStateException: no review information");
                                    // Counts accepted launches, including those scripted to end in
                                    // an error.
                                    ++ReviewPluginShared().launches;
                                    return Start("launch", ReviewPluginShared().launchError);
                                  })
      .value_or(std::string());
}

bool ReviewPlugin::IsDone(const std::string& task) {
  return NativeBridge::CallPlugin(std::string(ClassName), "isDone", {task}, [&](const NativeCall&) -> NativeValue {
           // An unfinished task answers "false", while an unknown one throws from Find.
           return Done(Find(task)) ? "true" : "false";
         }) == "true";
}

bool ReviewPlugin::IsSuccessful(const std::string& task) {
  return NativeBridge::CallPlugin(std::string(ClassName), "isSuccessful", {task},
                                  [&](const NativeCall&) -> NativeValue {
                                    const ReviewTask& t = Find(task);
                                    // False also covers a task still running, so IsDone is needed
                                    // to tell that from a failure.
                                    return Done(t) && !t.error ? "true" : "false";
                                  }) == "true";
}

int ReviewPlugin::Launches() noexcept { return ReviewPluginShared().launches; }
void ReviewPlugin::set_requestError(bool value) noexcept { ReviewPluginShared().requestError = value; }
void ReviewPlugin::set_launchError(bool value) noexcept { ReviewPluginShared().launchError = value; }
void ReviewPlugin::set_frames(int frames) noexcept { ReviewPluginShared().frames = frames; }
// Also restores the delay of 1, clears the scripted errors and restarts the numbering at 1.
void ReviewPlugin::Reset() { ReviewPluginShared() = ReviewPluginState{}; }

}  // namespace plat::native
