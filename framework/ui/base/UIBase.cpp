/*
 * Runs the open and close sequences of a UI on top of its animation component. The public open and
 * close calls pass a state name to the virtual Execute methods, which by default share one
 * animated open and one animated close coroutine. These play the state through
 * PlayUIAnimationAsync, which records it in currentAnimationState_ and waits in WaitAnimationEnd
 * until that state has ended. The Force variants reach the same end poses without waiting. Without
 * an animation component the waits complete at once and only the object's active flag changes.
 */
#include "framework/ui/base/UIBase.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/GameObject.h"

namespace kiv {

// IDisposeObject is default-constructed rather than copied, and members left out of this list take
// their header initialisers. A new member is therefore not carried into clones unless it is added
// here.
UIBase::UIBase(const UIBase& other)
    : plat::Cloneable<UIBase, ViewBase>(other),
      IUI(other),
      ILifeTimeObject(other),
      IDisposeObject(),
      simpleAnimation_(ComponentLink<plat::ClipAnimation>::CopyFor(other.simpleAnimation_, other)) {}

const std::string& UIBase::InstanceName() {
  // Without an object the flag stays false, so a later call tries again; once read, the name does
  // not follow a rename of the object.
  if (!hasInstanceName_) {
    if (const plat::GameObject* object = gameObjectOrNull()) {
      instanceName_ = object->name();
      hasInstanceName_ = true;
    }
  }
  return instanceName_;
}

plat::Task<> UIBase::OpenAsync(plat::CancellationToken cancelToken) {
  return ExecuteOpenAsync(std::string(AnimationNameOpen), std::move(cancelToken));
}

plat::Task<> UIBase::CloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) {
  return ExecuteCloseAsync(std::string(AnimationNameClose), isHide, isDeActive, std::move(cancelToken));
}

plat::Task<> UIBase::BackOpenAsync(plat::CancellationToken cancelToken) {
  return ExecuteBackOpenAsync(std::string(AnimationNameBackOpen), std::move(cancelToken));
}

plat::Task<> UIBase::BackCloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) {
  return ExecuteBackCloseAsync(std::string(AnimationNameBackClose), isHide, isDeActive, std::move(cancelToken));
}

void UIBase::Show() {
  if (isDisposed_ || !IsAlive()) return;
  if (plat::GameObject* object = gameObjectOrNull()) object->SetActive(true);
}

void UIBase::Hide() {
  if (isDisposed_ || !IsAlive()) return;
  if (plat::GameObject* object = gameObjectOrNull()) object->SetActive(false);
}

bool UIBase::IsOpen() const {
  const plat::GameObject* object = gameObjectOrNull();
  return object && IsAlive() && object->activeSelf();
}

void UIBase::SetAnimationActive(bool isActive) {
  if (!IsAlive()) return;
  // The object is activated even when isActive is false, so calling this after Hide would show the
  // UI again.
  if (plat::GameObject* object = gameObjectOrNull()) object->SetActive(true);
  if (const auto player = AnimationPlayer()) player->set_animatorEnabled(isActive);
}

bool UIBase::HasIdleState() const {
  const auto player = AnimationPlayer();
  return player && player->HasState(AnimationNameIdle);
}

plat::Task<> UIBase::ExecuteOpenAsync(std::string animName, plat::CancellationToken cancelToken) {
  return AnimatedOpenAsync(std::move(animName), std::move(cancelToken));
}

plat::Task<> UIBase::ExecuteBackOpenAsync(std::string animName, plat::CancellationToken cancelToken) {
  return AnimatedOpenAsync(std::move(animName), std::move(cancelToken));
}

plat::Task<> UIBase::ExecuteCloseAsync(std::string animName, bool isHide, bool isDeActive,
                                       plat::CancellationToken cancelToken) {
  return AnimatedCloseAsync(std::move(animName), isHide, isDeActive, std::move(cancelToken));
}

plat::Task<> UIBase::ExecuteBackCloseAsync(std::string animName, bool isHide, bool isDeActive,
                                           plat::CancellationToken cancelToken) {
  return AnimatedCloseAsync(std::move(animName), isHide, isDeActive, std::move(cancelToken));
}

plat::Task<> UIBase::AnimatedOpenAsync(std::string animName, plat::CancellationToken cancelToken) {
  // The coroutine touches members after it resumes, so it holds a share of the UI until it
  // finishes.
  const auto keepAlive = SharedSelf();
  SetAnimationActive(true);
  // The token is copied here, not moved, because the idle loop below needs it again.
  plat::Task<> play = PlayUIAnimationAsync(std::move(animName), cancelToken);
  co_await play;
  // The object may have been deactivated while the animation was awaited.
  Show();
  if (HasIdleState()) {
    // The idle loop runs in the view's scope: the caller's token or the view's end stops it.
    ViewTasks().Start(plat::BindWeak(std::weak_ptr<UIBase>(std::static_pointer_cast<UIBase>(keepAlive)),
                                     [](plat::WeakRef<UIBase> self, plat::CancellationToken scopeToken,
                                        plat::CancellationToken callerToken) -> plat::Task<> {
                                       // The linked source stays in this coroutine's frame, so it
                                       // lives as long as the idle wait that uses its token.
                                       plat::CancellationTokenSource linked =
                                           plat::CancellationTokenSource::CreateLinkedTokenSource(
                                               {scopeToken, callerToken});
                                       const std::shared_ptr<UIBase> ui = self.Lock();
                                       plat::Task<> idle =
                                           ui->PlayUIAnimationAsync(std::string(AnimationNameIdle), linked.Token());
                                       co_await idle;
                                     }),
                      cancelToken);
  } else {
    SetAnimationActive(false);
  }
}

plat::Task<> UIBase::AnimatedCloseAsync(std::string animName, bool isHide, bool isDeActive,
                                        plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  SetAnimationActive(true);
  plat::Task<> play = PlayUIAnimationAsync(std::move(animName), std::move(cancelToken));
  co_await play;
  if (isHide) {
    // The close leaves a hidden UI hidden: only the animator is switched.
    Hide();
    if (const auto player = AnimationPlayer(); player && IsAlive()) player->set_animatorEnabled(!isDeActive);
  } else {
    // The flag is inverted: isDeActive true switches the animator off, false leaves it running.
    SetAnimationActive(!isDeActive);
  }
}

// Follows the order of AnimatedOpenAsync, but each state jumps to its end. With an idle state the
// animator stays on; without one it is switched off and holds the open pose.
void UIBase::ExecuteOpenForce(std::string animName) {
  SetAnimationActive(true);
  PlayUIAnimationForce(animName);
  Show();
  if (HasIdleState()) {
    PlayUIAnimationForce(std::string(AnimationNameIdle));
  } else {
    SetAnimationActive(false);
  }
}

void UIBase::Open() {
  if (const auto player = AnimationPlayer(); player && player->HasState(AnimationNameIdle)) {
    // Recorded before playing so that WaitAnimationEnd tests the idle state and not the one played
    // earlier.
    currentAnimationState_ = AnimationNameIdle;
    player->TryPlay(AnimationNameIdle);
  }
  Show();
}

void UIBase::Close(bool isHide) {
  if (isHide) Hide();
}

plat::Task<> UIBase::WaitAnimationEnd(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  std::weak_ptr<plat::ClipAnimation> player = AnimationPlayer();
  // The state name is read from the member at each check, so the wait follows whatever was played
  // last: if "CloseUI" starts while an open is waiting on "OpenUI", both waits end with "CloseUI".
  // The captured this stays valid through keepAlive, while the component is held weakly and its
  // destruction ends the wait.
  auto wait = plat::WaitUntil([this, player] { return IsAnimationEnd(player, currentAnimationState_); },
                              plat::PlayerLoopTiming::Update, std::move(cancelToken));
  co_await wait;
}

plat::Task<> UIBase::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  throw std::logic_error("UIBase.UpdateViewAsync is not implemented: a UI that binds a view model overrides it");
}

plat::Task<> UIBase::PlayUIAnimationAsync(std::string animName, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto player = AnimationPlayer();
  if (!player) co_return;
  // Must be set before WaitAnimationEnd, which takes the state to watch from this member. If the
  // component lacks the state, the end test is already true and the wait finishes.
  currentAnimationState_ = std::move(animName);
  player->TryPlay(currentAnimationState_);
  plat::Task<> wait = WaitAnimationEnd(std::move(cancelToken));
  co_await wait;
}

void UIBase::PlayUIAnimationForce(const std::string& animName) {
  const auto player = AnimationPlayer();
  if (!player) return;
  currentAnimationState_ = animName;
  player->TryPlay(animName);
  // Normalised time 1 is the end of the state; evaluating with a zero step then applies that pose
  // without advancing time.
  if (plat::ClipAnimationState* state = player->GetState(animName)) state->set_normalizedTime(1.0f);
  player->Evaluate(0.0f);
}

void UIBase::ResetAnimation(const std::string& animName) {
  if (const auto player = AnimationPlayer()) player->Rewind(animName);
}

plat::Task<> UIBase::PlayAnimationAsync(std::weak_ptr<plat::ClipAnimation> animationPlayer, std::string animName,
                                        bool isReset, bool isEnableSameAnimPlay,
                                        plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  {
    // The share is confined to this block so that the wait below does not keep the component
    // alive.
    const auto player = animationPlayer.lock();
    if (!player || !player->IsAlive()) co_return;
    player->set_animatorEnabled(true);
    player->Play(animName, isReset, isEnableSameAnimPlay);
  }
  // Unlike WaitAnimationEnd, this watches a captured copy of the name, so a later play of another
  // state does not redirect it.
  auto wait = plat::WaitUntil([animationPlayer, animName] { return IsAnimationEnd(animationPlayer, animName); },
                              plat::PlayerLoopTiming::Update, std::move(cancelToken));
  co_await wait;
  if (const auto player = animationPlayer.lock(); player && player->IsAlive()) player->set_animatorEnabled(false);
}

void UIBase::PlayAnimationForce(const std::shared_ptr<plat::ClipAnimation>& animationPlayer,
                                const std::string& animName) {
  if (!animationPlayer) return;
  animationPlayer->set_animatorEnabled(true);
  animationPlayer->TryPlay(animName);
  if (plat::ClipAnimationState* state = animationPlayer->GetState(animName)) state->set_normalizedTime(1.0f);
  animationPlayer->Evaluate(0.0f);
  // Switched off only after the pose has been evaluated, so the component holds it.
  animationPlayer->set_animatorEnabled(false);
}

bool UIBase::IsAnimationEnd(const std::weak_ptr<plat::ClipAnimation>& animationPlayer, std::string_view animName) {
  return plat::ClipAnimation::IsStateEnded(animationPlayer, animName);
}

std::string UIBase::ConvertDescription(std::string description, const std::vector<std::string>* replaceArray) {
  if (!replaceArray) return description;
  // Example: "[[0]] of [[1]]" with entries "3" and "5" becomes "3 of [[1]]", then "3 of 5". Since
  // entries are applied in index order, text inserted by entry 0 that contains "[[1]]" is replaced
  // in the next pass. Placeholders beyond the list stay as they are.
  for (std::size_t i = 0; i < replaceArray->size(); ++i) {
    const std::string placeholder = "[[" + std::to_string(i) + "]]";
    const std::string& replacement = (*replaceArray)[i];
    // The search resumes behind the inserted text, so an entry containing its own placeholder
    // cannot loop forever.
    for (std::size_t pos = description.find(placeholder); pos != std::string::npos;
         pos = description.find(placeholder, pos + replacement.size())) {
      description.replace(pos, placeholder.size(), replacement);
    }
  }
  return description;
}

void UIBase::ReadTemplateFields(UIBase& ui, const nlohmann::json& j) {
  // A missing or non-string value leaves the existing link unchanged.
  if (const auto it = j.find("simpleAnimation"); it != j.end() && it->is_string())
    ui.SetAnimationPlayerPath(it->get<std::string>());
  if (const auto it = j.find("parentView"); it != j.end() && it->is_string())
    ui.SetParentViewPath(it->get<std::string>());
}

void UIBase::OnDestroy() {
  ViewBase::OnDestroy();
  // Marked after the base step, so code run by ViewBase::OnDestroy does not yet see the mark set
  // here.
  SetIsDisposed(true);
}

}  // namespace kiv
