/*
 * Keeps the play state of a cut scene and shows it in two ways: by switching its object on and
 * off, or by also driving a timeline frame by frame. The derived PlayAsync and EndPlayAsync await
 * the base version first, so IsPlayEnd has changed before the object's active state does. In the
 * timeline kind, PlayAsync hands over to WaitAnimationEnd, which repeats UpdateTimeLine until
 * IsTimeLineEnd.
 */
#include "framework/ui/cutscene/UICutSceneBase.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {

void UICutSceneBase::Dispose() {
  SetIsDisposed(true);
  isPlayEnd_ = true;
}

// Clearing the flag here lets the same view be played again after an earlier end.
plat::Task<> UICutSceneBase::PlayAsync(plat::CancellationToken) {
  isPlayEnd_ = false;
  return plat::Task<>::CompletedTask();
}

plat::Task<> UICutSceneBase::EndPlayAsync(plat::CancellationToken) {
  if (auto guard = ClickGuardBack.lock(); guard && guard->IsAlive()) guard->gameObject().SetActive(false);
  isPlayEnd_ = true;
  return plat::Task<>::CompletedTask();
}

void UICutSceneBase::SkipTimeLineIfNeed(plat::PlayableDirector* director) {
  if (!director || director->state() != plat::PlayState::Playing) return;
  director->set_time(director->duration());
  director->Evaluate();
}

void UICutSceneBase::Close(plat::GameObject*) {}

plat::Task<> UIActiveCutScene::PlayAsync(plat::CancellationToken cancelToken) {
  plat::Task<> base = UICutSceneBase::PlayAsync(std::move(cancelToken));
  co_await base;
  gameObject().SetActive(true);
}

plat::Task<> UIActiveCutScene::EndPlayAsync(plat::CancellationToken cancelToken) {
  plat::Task<> base = UICutSceneBase::EndPlayAsync(std::move(cancelToken));
  co_await base;
  gameObject().SetActive(false);
}

UITimeLineCutScene::UITimeLineCutScene(const UITimeLineCutScene& other)
    : Cloneable(other),
      isBaseUpdateEnable(other.isBaseUpdateEnable),
      speed(other.speed),
      timeLineDirector_(ComponentLink<plat::PlayableDirector>::CopyFor(other.timeLineDirector_, other)),
      skipButton_(ComponentLink<plat::Button>::CopyFor(other.skipButton_, other)) {}

plat::Task<> UITimeLineCutScene::PlayAsync(plat::CancellationToken cancelToken) {
  plat::Task<> base = UICutSceneBase::PlayAsync(cancelToken);
  co_await base;
  gameObject().SetActive(true);
  // The task then completes right after the activation, so its completion says nothing about the
  // end of the presentation; IsPlayEnd does.
  if (!isBaseUpdateEnable) co_return;
  if (auto director = TimeLineDirector()) {
    director->set_timeUpdateMode(plat::DirectorUpdateMode::Manual);
    director->set_time(0.0);
    director->Play();
  }
  plat::Task<> wait = WaitAnimationEnd(std::move(cancelToken));
  co_await wait;
}

plat::Task<> UITimeLineCutScene::EndPlayAsync(plat::CancellationToken cancelToken) {
  plat::Task<> base = UICutSceneBase::EndPlayAsync(std::move(cancelToken));
  co_await base;
  gameObject().SetActive(false);
}

void UITimeLineCutScene::Close(plat::GameObject* parent) {
  if (!parent) return;
  parent->SetActive(false);
  OnPlayEnd();
}

plat::Task<> UITimeLineCutScene::WaitAnimationEnd(plat::CancellationToken cancelToken) {
  const std::weak_ptr<plat::Object> self = WeakSelf();
  while (true) {
    // The object can be destroyed during the yield, so this weak reference is tested before any
    // member is touched.
    if (!plat::IsAlive(self)) co_return;
    UpdateTimeLine();
    if (IsTimeLineEnd()) co_return;
    auto frame = plat::Yield(plat::PlayerLoopTiming::Update, cancelToken);
    co_await frame;
  }
}

void UITimeLineCutScene::UpdateTimeLine() {
  const auto director = TimeLineDirector();
  if (!director) return;
  const double duration = director->duration();
  if (IsTimeLineEnd()) {
    director->set_time(duration);
  } else {
    // With a duration of 2.0, a time of 1.9, a step of 0.2 and speed 1, the sum 2.1 is held at
    // 2.0, and the loop in WaitAnimationEnd ends in that same frame. A speed of 0 leaves the time
    // in place, so the wait lasts until cancellation or destruction.
    director->set_time(std::min(duration, director->time() + static_cast<double>(plat::Time::deltaTime()) * speed));
  }
  director->Evaluate();
}

bool UITimeLineCutScene::IsTimeLineEnd() const {
  const auto director = TimeLineDirector();
  return !director || director->time() >= director->duration();
}

void UITimeLineCutScene::ReadTemplateFields(UITimeLineCutScene& cutScene, const nlohmann::json& j) {
  if (const auto it = j.find("timeLineDirector"); it != j.end() && it->is_string())
    cutScene.SetTimeLineDirectorPath(it->get<std::string>());
  if (const auto it = j.find("skipButton"); it != j.end() && it->is_string())
    cutScene.SetSkipButtonPath(it->get<std::string>());
  // An absent key keeps the current value, but a value of the wrong type makes nlohmann throw,
  // whereas the two paths above skip anything that is not a string.
  cutScene.isBaseUpdateEnable = j.value("isBaseUpdateEnable", cutScene.isBaseUpdateEnable);
  cutScene.speed = j.value("speed", cutScene.speed);
}

}  // namespace kiv
