/*
 * Turns published events into background-music changes. The service start makes three
 * subscriptions, each narrowed by its own attribute hash, and the handlers then pick out events by
 * id and, for page events, by page name. Music is started through the common sound table and
 * stopped directly through the sound facade. The subscription handles link the start to the
 * disposal, which ends all three.
 */
#include "game/app/sound/GameSoundPlayer.h"

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/presentation/sound/KivSound.h"
#include "game/app/sound/CommonSoundEvent.h"

namespace nerolu {
namespace {

// The text under `id`, or nothing when the event has no such text.
bool TextIs(const kiv::EventParameter& ep, std::int64_t id, const char* expected) {
  // This check comes first because at() below would throw for an absent id.
  if (!ep.HasParameter(id)) return false;
  const std::any& value = ep.Parameter->at(id);
  // The pointer form of any_cast gives null instead of throwing when the value holds another type,
  // so text stored as anything but std::string counts as no match.
  const auto* text = std::any_cast<std::string>(&value);
  return text != nullptr && *text == expected;
}

}  // namespace

plat::Task<> GameSoundPlayer::OnAllServiceInitializedAsync(plat::CancellationToken) {
  // The lambdas capture a bare this, so the handle of each subscription is kept for Dispose to end
  // it.
  _projectEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnProjectEvent(ep); }, ProjectEventAtt);
  _frameworkEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnKivFrameworkEvent(ep); },
      kiv::KivFrameworkEvent::EventAtt);
  _inGameEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnInGameEvent(ep); }, InGameEventAtt);
  return plat::Task<>::CompletedTask();
}

void GameSoundPlayer::Dispose() {
  kiv::KivEvent::UnSubscribe(_projectEventHandle);
  kiv::KivEvent::UnSubscribe(_frameworkEventHandle);
  kiv::KivEvent::UnSubscribe(_inGameEventHandle);
  ServiceMonoBehaviourBase::Dispose();
}

void GameSoundPlayer::OnProjectEvent(const kiv::EventParameter&) {}

void GameSoundPlayer::OnKivFrameworkEvent(const kiv::EventParameter& ep) {
  if (ep.Id == kiv::KivFrameworkEvent::PageEnd) {
    // The decision rests on the page being entered, not the one being left: a change to any other
    // page does not stop the music here.
    if (TextIs(ep, kiv::KivFrameworkEventParameterId::NextPageName, "InGame")) kiv::KivSound::StopBgm();
  } else if (ep.Id == kiv::KivFrameworkEvent::PostPageLoad) {
    if (TextIs(ep, kiv::KivFrameworkEventParameterId::PageName, "Home")) {
      // forget: the sound facade owns the play; it ends with this object's destroy token
      CommonSoundEvent::PlayAsync(CommonSoundEventEnum::HomeBgm, GetCancellationTokenOnDestroy()).Forget();
    }
  }
}

void GameSoundPlayer::OnInGameEvent(const kiv::EventParameter& ep) {
  if (ep.Id == PostInitGame) {
    // forget: the sound facade owns the play; it ends with this object's destroy token
    CommonSoundEvent::PlayAsync(CommonSoundEventEnum::InGameBgm, GetCancellationTokenOnDestroy()).Forget();
  }
}

}  // namespace nerolu
