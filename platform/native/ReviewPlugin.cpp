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

struct State {
  std::map<std::string, ReviewTask> tasks;
  int launches = 0;
  int next = 1;
  int frames = 1;
  bool requestError = false;
  bool launchError = false;
};

State& S() {
  static State state;
  return state;
}

std::string Start(const char* kind, bool error) {
  const std::string id = std::string(kind) + "#" + std::to_string(S().next++);
  const std::int64_t done = S().frames > 0 ? Time::frameCount() + S().frames : -1;
  S().tasks[id] = ReviewTask{done, error};
  return id;
}

const ReviewTask& Find(const std::string& task) {
  const auto it = S().tasks.find(task);
  if (it == S().tasks.end()) throw NativeBridgeException("java.lang.IllegalStateException: no task " + task);
  return it->second;
}

bool Done(const ReviewTask& t) { return t.doneFrame >= 0 && Time::frameCount() >= t.doneFrame; }

}  // namespace

std::string ReviewPlugin::RequestReviewFlow() {
  return NativeBridge::CallPlugin(std::string(ClassName), "requestReviewFlow", {},
                                  [](const NativeCall&) -> NativeValue { return Start("request", S().requestError); })
      .value_or(std::string());
}

std::string ReviewPlugin::LaunchReviewFlow(const std::string& requestTask) {
  return NativeBridge::CallPlugin(std::string(ClassName), "launchReviewFlow", {requestTask},
                                  [&](const NativeCall&) -> NativeValue {
                                    const ReviewTask& request = Find(requestTask);
                                    if (!Done(request) || request.error)
                                      throw NativeBridgeException(
                                          "java.lang.IllegalStateException: no review information");
                                    ++S().launches;
                                    return Start("launch", S().launchError);
                                  })
      .value_or(std::string());
}

bool ReviewPlugin::IsDone(const std::string& task) {
  return NativeBridge::CallPlugin(std::string(ClassName), "isDone", {task}, [&](const NativeCall&) -> NativeValue {
           return Done(Find(task)) ? "true" : "false";
         }) == "true";
}

bool ReviewPlugin::IsSuccessful(const std::string& task) {
  return NativeBridge::CallPlugin(std::string(ClassName), "isSuccessful", {task},
                                  [&](const NativeCall&) -> NativeValue {
                                    const ReviewTask& t = Find(task);
                                    return Done(t) && !t.error ? "true" : "false";
                                  }) == "true";
}

int ReviewPlugin::Launches() noexcept { return S().launches; }
void ReviewPlugin::set_requestError(bool value) noexcept { S().requestError = value; }
void ReviewPlugin::set_launchError(bool value) noexcept { S().launchError = value; }
void ReviewPlugin::set_frames(int frames) noexcept { S().frames = frames; }
void ReviewPlugin::Reset() { S() = State{}; }

}  // namespace plat::native
