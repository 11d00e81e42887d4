/*
 * Runs the advert cycle of a game as coroutines under a state machine. OnPostInitGameEventAsync
 * builds the machine, UpdateSystem advances it, and a state normally ends by pushing an event or a
 * state name. Selecting finds the video area, loading picks an advert and starts it, and
 * displaying waits for its end and asks for a new selection. Game events reach the running states
 * through shared flags, which the routines read again after their waits. Once TerminateSystem has
 * dropped the machine, handlers that test it do nothing.
 */
#include "game/ingame/advert/InGameAdvertisementControlSystem.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace nerolu {

namespace {

using AdvertStateConst = InGameAdvertisementControlSystemStateConst;

// These hashes are compile-time constants because OnProjectEvent uses them as case labels; two
// names with an equal hash would not compile there.
constexpr std::int64_t kProjectEventAtt = kiv::Kiv::H("Project");
constexpr std::int64_t kStreamingVideo20Sound = kiv::Kiv::H("StreamingVideo20Sound");
constexpr std::int64_t kStreamingVideo50Sound = kiv::Kiv::H("StreamingVideo50Sound");
constexpr std::int64_t kStreamingVideo80Sound = kiv::Kiv::H("StreamingVideo80Sound");
constexpr std::int64_t kStreamingVideo100Sound = kiv::Kiv::H("StreamingVideo100Sound");
constexpr std::int64_t kStreamingVideoStartSound = kiv::Kiv::H("StreamingVideoStartSound");
constexpr std::int64_t kStreamingVideoStopSound = kiv::Kiv::H("StreamingVideoStopSound");
// Counted in frames, not seconds: 60 is about 1 s at 60 frames per second and 2 s at 30.
constexpr int kAdvertSettleFrames = 60;

}  // namespace

InGameAdvertisementControlSystem::InGameAdvertisementControlSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                                                   std::shared_ptr<InGameRandom> randomGenerator,
                                                                   std::shared_ptr<IInGameAdvertPageView> uiInGame,
                                                                   AreaFinder findArea)
    : SendAnalyticsEvent([](const std::string& name) { kiv::KivAnalytics::SendEventCount(name); }),
      inGameRuntimeState_(std::move(runtimeState)),
      randomGenerator_(std::move(randomGenerator)),
      uiInGame_(std::move(uiInGame)),
      findArea_(std::move(findArea)) {
  // The settings are taken once, here. The advert list, by contrast, is read from the runtime
  // state at every load.
  if (inGameRuntimeState_) inGameSettings_ = inGameRuntimeState_->InGameSettings;
}

// Unsubscribes here as well as in TerminateSystem, because the handler captures a raw this and
// must not outlive the system when it is destroyed without being terminated.
InGameAdvertisementControlSystem::~InGameAdvertisementControlSystem() { kiv::KivEvent::UnSubscribe(projectEventHandle_); }

void InGameAdvertisementControlSystem::RegisterStateFunctions(
    kiv::FunctionStateTable<InGameAdvertisementControlSystem>& table) {
  // The names carry a State_ prefix that the state ids lack: the id is the hash of "StartGame",
  // the function name is "State_StartGame".
  table.Add("State_StartGame", &InGameAdvertisementControlSystem::State_StartGame);
  table.Add("State_SelectAdKind", &InGameAdvertisementControlSystem::State_SelectAdKind);
  table.Add("State_LoadGameBuiltinAd", &InGameAdvertisementControlSystem::State_LoadGameBuiltinAd);
  table.Add("State_DisplayGameBuiltinAd", &InGameAdvertisementControlSystem::State_DisplayGameBuiltinAd);
  table.Add("State_LoadGoogleAdMob", &InGameAdvertisementControlSystem::State_LoadGoogleAdMob);
  table.Add("State_DisplayGoogleAdMob", &InGameAdvertisementControlSystem::State_DisplayGoogleAdMob);
}

InGameAdvertisementControlSystem::Weak InGameAdvertisementControlSystem::WeakSelf() {
  // Needs a shared_ptr that already owns the system, so it cannot be used from the constructor.
  return std::static_pointer_cast<InGameAdvertisementControlSystem>(kiv::IDisposeObject::shared_from_this());
}

bool InGameAdvertisementControlSystem::IsWebAddress(const std::string& url) {
  std::string lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
  // Taking the character as unsigned matters: std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) {
    rest = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  // Spaces and control characters are refused anywhere in the address. As unsigned values, bytes
  // from 0x80 up pass; as negative chars they would count as below 0x20.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// --- system operations ----------------------------------------------------------------------

plat::Task<> InGameAdvertisementControlSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) {
  SetEventEnable();
  projectEventHandle_ = kiv::KivEvent::Subscribe(
      this, kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) { OnProjectEvent(ep); }), kProjectEventAtt);
  co_return;
}

plat::Task<> InGameAdvertisementControlSystem::OnPostInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                                        plat::CancellationToken /*token*/) {
  // Without state settings no machine is made and updates are not enabled here, so the advert
  // cycle never starts.
  if (!inGameSettings_ || !inGameSettings_->inGameAdvertisementStateSettings) co_return;
  auto self = std::static_pointer_cast<InGameAdvertisementControlSystem>(kiv::IDisposeObject::shared_from_this());
  // Ties the machine to the life of the game page; without a runtime state it gets a default
  // token.
  const plat::CancellationToken gameToken = inGameRuntimeState_ ? inGameRuntimeState_->PageCancelToken : plat::CancellationToken();
  machine_ = Machine::Create(self, "InGameAdvertisementControlSystem", nullptr, false, {}, {}, 0, false, gameToken);
  // Settings are loaded and the machine is published in the runtime state before Start, so the
  // first state already runs with both in place.
  machine_->LoadSettings(*inGameSettings_->inGameAdvertisementStateSettings);
  if (inGameRuntimeState_) inGameRuntimeState_->AdvertisementStateMachine = machine_;
  SetUpdateEnable();
  machine_->Start();
}

plat::Task<> InGameAdvertisementControlSystem::StartSystemAsync(plat::CancellationToken /*token*/) { co_return; }

void InGameAdvertisementControlSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  if (machine_) machine_->UpdateStateMachineRecursion(deltaTime);
}

void InGameAdvertisementControlSystem::TerminateSystem() {
  InGameSystemBase::TerminateSystem();
  kiv::KivEvent::UnSubscribe(projectEventHandle_);
  if (machine_) {
    // Stopped before it is disposed, then released, so that CheckState, ChangeState and
    // ExecStateEvent find no machine from here on.
    machine_->Stop();
    machine_->Dispose();
    machine_.reset();
  }
  if (inGameRuntimeState_) inGameRuntimeState_->AdvertisementStateMachine.reset();
}

void InGameAdvertisementControlSystem::ChangeState(std::int64_t state) {
  // Names the target state directly, whereas ExecStateEvent sends an event.
  if (machine_) machine_->PushNextStateName(state, {}, true, true, Machine::ExecMode::Exec, false, false, false);
}

void InGameAdvertisementControlSystem::ExecStateEvent(std::int64_t eventId) {
  // An event id does not name a target by itself: "next" has the same hash for three states, so
  // the outcome depends on the state the machine is in.
  if (machine_) machine_->PushNextState(eventId, {}, true, true, false, false, false);
}

bool InGameAdvertisementControlSystem::CheckState(std::int64_t state) const {
  // False without a machine, which makes the handlers that ask for a certain state do nothing
  // before the game's post-init and after termination.
  return machine_ && machine_->CurrentStateId() == state;
}

// --- events -----------------------------------------------------------------------------------

void InGameAdvertisementControlSystem::OnPostPreStartGameEvent(const kiv::EventParameter& /*ep*/) {
  // A latch that is not reset: if the game starts while State_StartGame is still playing its cloud
  // clip, the later wait sees the flag and ends at once.
  isStarTableAd_ = true;
}

void InGameAdvertisementControlSystem::OnStartMainUIEvent(const kiv::EventParameter& /*ep*/) {}

void InGameAdvertisementControlSystem::OnPlayCutSceneUIEvent(const kiv::EventParameter& /*ep*/) {
  if (!CheckState(AdvertStateConst::DisplayGoogleAdMob)) return;
  if (uiInGame_) uiInGame_->PlayFadeOutCloudAnim();
  // Tells the loop in State_DisplayGoogleAdMob to lift the cloud when the cut scene is over.
  isHideAdMob_ = true;
}

void InGameAdvertisementControlSystem::OnEnterBackGround() {
  // Two flags with different readers: isBackground_ makes the load routine give up between its
  // waits and is set even without a machine, while isBackgroundAd_ holds the display loop.
  isBackground_ = true;
  if (!machine_) return;
  isBackgroundAd_ = true;
  if (!CheckState(AdvertStateConst::DisplayGameBuiltinAd) || !uiInGame_) return;
  uiInGame_->PlayFadeOutCloudAnim();
  if (!uiStreamVideo_) return;
  // Prefers the current page's token and falls back to the game's page token when there is no
  // current page.
  const plat::CancellationToken pageToken = kiv::KivPage::GetCurrentPageCancelToken().value_or(
      inGameRuntimeState_ ? inGameRuntimeState_->PageCancelToken : plat::CancellationToken());
  // The area and token are passed as parameters, not captured: a coroutine copies its parameters
  // into its frame, but captures live in the lambda object, which may be gone before the stop
  // completes.
  Tasks().Start(
      [](plat::CancellationToken, std::shared_ptr<IInGameAdvertVideoArea> area, plat::CancellationToken token) -> plat::Task<> {
        plat::Task<> stop = area->StopAsync(token);
        co_await stop;
      },
      uiStreamVideo_, pageToken);
}

void InGameAdvertisementControlSystem::OnEnterForeGround(float /*backGroundTimeSec*/) {
  isBackground_ = false;
  if (!machine_) return;
  isBackgroundAd_ = false;
  // The video was stopped on the way out, so the cycle restarts from selection instead of resuming
  // it.
  if (CheckState(AdvertStateConst::DisplayGameBuiltinAd) && uiInGame_) ChangeState(AdvertStateConst::SelectAdKind);
}

void InGameAdvertisementControlSystem::OnclickStreamingVideoAd() {
  // The state test also covers a link left over from an advert that was cut short: adUrl_ may
  // still be filled while another state runs.
  if (!CheckState(AdvertStateConst::DisplayGameBuiltinAd) || adUrl_.empty()) return;
  // The link is checked at the tap because loading checks the video address only and stores the
  // link as it came.
  if (!IsWebAddress(adUrl_)) {
    kiv::KivLog::WarningLog("the advert's link is not a web address and was not opened", kiv::KivLogTag::ProjectLogTagHash);
    return;
  }
  plat::Application::OpenURL(adUrl_);
  if (SendAnalyticsEvent) SendAnalyticsEvent("AdClick");
}

void InGameAdvertisementControlSystem::OnProjectEvent(const kiv::EventParameter& ep) {
  // Until State_SelectAdKind has found an area there is nothing to adjust, and the event is
  // dropped, not kept for later.
  if (IsDisposed() || !uiStreamVideo_) return;
  switch (ep.Id) {
    case kStreamingVideo20Sound: uiStreamVideo_->SetVolume(20); break;
    case kStreamingVideo50Sound: uiStreamVideo_->SetVolume(50); break;
    case kStreamingVideo80Sound: uiStreamVideo_->SetVolume(80); break;
    case kStreamingVideo100Sound: uiStreamVideo_->SetVolume(100); break;
    case kStreamingVideoStartSound: uiStreamVideo_->SetMute(false); break;
    case kStreamingVideoStopSound: uiStreamVideo_->SetMute(true); break;
    default: break;
  }
}

void InGameAdvertisementControlSystem::UncoverInBackground() {
  if (!uiInGame_) return;
  // Started without waiting, so the load state can move on to the display while the cloud is still
  // opening. The clip runs under the token Tasks() supplies, not under that of the load state.
  Tasks().Start(
      [](plat::CancellationToken token, std::shared_ptr<IInGameAdvertPageView> view) -> plat::Task<> {
        plat::Task<> uncover = view->PlayFadeInCloudAnimAsync(token);
        co_await uncover;
      },
      uiInGame_);
}

// --- states -------------------------------------------------------------------------------------
// Each state routine holds the system only between its waits (through a weak reference),
// so a system that ends while a state waits is never touched again.

plat::Task<> InGameAdvertisementControlSystem::State_StartGame(Machine& /*machine*/, std::any /*parameter*/,
                                                               plat::CancellationToken token) {
  const Weak weak = WeakSelf();
  // A copy in the coroutine frame keeps the view alive through the clip without reading a member
  // afterwards.
  const std::shared_ptr<IInGameAdvertPageView> view = uiInGame_;
  if (view) {
    plat::Task<> cover = view->PlayFadeOutCloudAnimAsync(token);
    co_await cover;
  }
  co_await plat::WaitUntil(
      [&weak] {
        const auto self = weak.lock();
        // Also true when the system is gone, so the wait ends instead of polling for a flag nobody
        // can set; the lock after it then fails and no event is sent.
        return !self || self->isStarTableAd_;
      },
      plat::PlayerLoopTiming::Update, token);
  if (const auto self = weak.lock()) self->ExecStateEvent(AdvertStateConst::StartGameEvent::Next);
}

plat::Task<> InGameAdvertisementControlSystem::State_SelectAdKind(Machine& /*machine*/, std::any /*parameter*/,
                                                                  plat::CancellationToken token) {
  if (IsGone()) co_return;
  const Weak weak = WeakSelf();
  // The default image stands in while the area is being looked up, and stays if none is found.
  if (uiInGame_) uiInGame_->SetDefaultAdImageActive(true);
  std::shared_ptr<IInGameAdvertVideoArea> area;
  if (findArea_) {
    plat::Task<std::shared_ptr<IInGameAdvertVideoArea>> find = findArea_(token);
    area = co_await find;
  }
  const auto self = weak.lock();
  if (!self || self->IsGone()) co_return;
  // Stored even when null: loading then returns before playing, and the display falls back to its
  // timer.
  self->uiStreamVideo_ = area;
  if (area) {
    // The action holds a weak reference because the system owns the area and the area keeps the
    // action; a shared one would close a cycle and keep the system alive.
    area->SetClickAction([weak] {
      if (const auto s = weak.lock()) s->OnclickStreamingVideoAd();
    });
    area->Setup();
  }
  self->ChangeState(AdvertStateConst::LoadGameBuiltinAd);
}

plat::Task<> InGameAdvertisementControlSystem::State_LoadGameBuiltinAd(Machine& /*machine*/, std::any /*parameter*/,
                                                                       plat::CancellationToken token) {
  if (IsGone() || isBackground_) co_return;
  const Weak weak = WeakSelf();
  try {
    // Cancellation ends the state with no event. Any other standard exception is logged and still
    // falls through to Next, so one advert that fails to load does not halt the cycle.
    plat::Task<> body = LoadGameBuiltinAdBody(weak, token);
    co_await body;
  } catch (const plat::OperationCanceledException&) {
    co_return;
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog([&] { return std::string("the advert did not load: ") + e.what(); },
                            kiv::KivLogTag::ProjectLogTagHash);
  }
  // The body can also return normally after a cancellation; an event sent then would come from a
  // state that has already been left.
  if (token.IsCancellationRequested()) co_return;
  const auto self = weak.lock();
  if (self && !self->IsGone()) self->ExecStateEvent(AdvertStateConst::LoadGameBuiltinAdEvent::Next);
}

plat::Task<> InGameAdvertisementControlSystem::LoadGameBuiltinAdBody(Weak weak, plat::CancellationToken token) {
  // self lives in the coroutine frame, so it is reset before each co_await below; kept across one,
  // it would hold the system alive for the whole wait.
  auto self = weak.lock();
  if (!self) co_return;
  const auto ads = self->inGameRuntimeState_ ? self->inGameRuntimeState_->AdvertisementDataArray : nullptr;
  std::vector<std::string> candidates;
  bool anyAdvert = false;
  if (ads) {
    for (const auto& ad : *ads) {
      if (!ad) continue;
      const std::string video = ad->videoUrl.value_or("");
      if (!IsWebAddress(video)) {
        kiv::KivLog::WarningLog("an advert whose video is not a web address was skipped", kiv::KivLogTag::ProjectLogTagHash);
        continue;
      }
      // Separates "no usable advert" from "all played": with adverts A and B both in the played
      // list, this is true while candidates stays empty.
      anyAdvert = true;
      const auto& played = self->adPlayedUrlList_;
      // The second search drops repeats, so a video listed twice is no likelier to be drawn than
      // the others.
      if (std::find(played.begin(), played.end(), video) == played.end() &&
          std::find(candidates.begin(), candidates.end(), video) == candidates.end()) {
        candidates.push_back(video);
      }
    }
  }
  if (!anyAdvert) {
    if (self->uiInGame_) self->uiInGame_->SetDefaultAdImageActive(true);
    // With no link stored, a tap on the default image does nothing.
    self->adUrl_.clear();
    co_return;
  }
  if (candidates.empty()) {
    // A new round. With A, B and C played, all three become candidates and the played list is
    // emptied; if B is drawn, the next load chooses between A and C. The list cannot be empty
    // here, because a usable advert that is no candidate must be in it.
    candidates = self->adPlayedUrlList_;
    self->adPlayedUrlList_.clear();
  }
  const std::int32_t count = static_cast<std::int32_t>(candidates.size());
  // count is at least 1 here. The result indexes the vector unchecked, so Range must stay below
  // count; without a generator the first candidate is taken.
  const std::int32_t index = self->randomGenerator_ ? self->randomGenerator_->Range(0, count) : 0;
  const std::string video = candidates[static_cast<std::size_t>(index)];
  // Recorded before playback, so a video that fails to play also waits for the next round.
  self->adPlayedUrlList_.push_back(video);
  const std::shared_ptr<IInGameAdvertPageView> view = self->uiInGame_;
  const std::shared_ptr<IInGameAdvertVideoArea> area = self->uiStreamVideo_;
  if (!view || !view->HasDefaultAdImage() || !area) co_return;
  // Playback goes on into the display state, so it gets the page's token; the state's own token
  // would tie the video to the end of loading. The waits further down use the state's token.
  const plat::CancellationToken pageToken =
      self->inGameRuntimeState_ ? self->inGameRuntimeState_->PageCancelToken : plat::CancellationToken();
  std::string link;
  // ads cannot be null here, since anyAdvert is set only while walking it. If two adverts share a
  // video, the link of the first is used.
  for (const auto& ad : *ads) {
    if (ad && ad->videoUrl.value_or("") == video) {
      link = ad->url.value_or("");
      break;
    }
  }
  self.reset();

  plat::Task<> play = area->PlayFromUrlAsync(video, pageToken);
  co_await play;
  self = weak.lock();
  if (!self || self->isBackground_) co_return;
  // The default image shows exactly when the player is disabled.
  view->SetDefaultAdImageActive(!area->IsEnabled());
  // Stored only once the play call has completed, so a tap does not open the link of a video that
  // failed to start.
  self->adUrl_ = link;
  self.reset();

  co_await plat::DelayFrame(kAdvertSettleFrames, plat::PlayerLoopTiming::Update, token);
  self = weak.lock();
  if (!self || self->isBackground_) co_return;
  self.reset();
  // Keeps the cloud closed until the area reports it can play, and stops waiting if the system or
  // its view goes away.
  co_await plat::WaitUntil(
      [&weak, &area] {
        const auto s = weak.lock();
        return !s || !s->uiInGame_ || area->CanPlayVideo();
      },
      plat::PlayerLoopTiming::Update, token);
  self = weak.lock();
  if (!self || self->isBackground_ || !self->uiInGame_) co_return;
  self->UncoverInBackground();
}

plat::Task<> InGameAdvertisementControlSystem::State_DisplayGameBuiltinAd(Machine& /*machine*/, std::any /*parameter*/,
                                                                          plat::CancellationToken token) {
  if (IsGone()) co_return;
  const Weak weak = WeakSelf();
  const std::shared_ptr<IInGameAdvertVideoArea> area = uiStreamVideo_;
  const std::shared_ptr<IInGameAdvertPageView> view = uiInGame_;
  // Sampled once on entry, so one display either follows the video or runs on the timer and does
  // not switch midway.
  const bool canPlay = area && area->CanPlayVideo();
  if (!canPlay) displayAdTimeSec_ = inGameSettings_ ? inGameSettings_->displayAdIntervalSec : 0.0f;
  while (true) {
    {
      // The inner block ends the strong reference before the wait for the next frame.
      const auto self = weak.lock();
      if (!self || self->IsGone()) co_return;
      // In the background neither the end of the video nor the timer is looked at, so the display
      // cannot finish there.
      if (!self->isBackgroundAd_) {
        if (canPlay) {
          if (area->IsFinished()) break;
        } else {
          // Zero counts as expired: an interval of 2 s with frames of 0.5 s gives 1.5, 1.0, 0.5
          // and 0, ending on the fourth pass. Without settings the interval is 0 and the first
          // pass ends it.
          self->displayAdTimeSec_ -= plat::Time::deltaTime();
          if (self->displayAdTimeSec_ <= 0) break;
        }
      }
    }
    co_await plat::NextFrame(plat::PlayerLoopTiming::Update, token);
  }
  // The cloud is closed completely before the video is stopped, so the stop is not visible.
  if (view) {
    plat::Task<> cover = view->PlayFadeOutCloudAnimAsync(token);
    co_await cover;
  }
  if (area) {
    plat::Task<> stop = area->StopAsync(token);
    co_await stop;
  }
  const auto self = weak.lock();
  if (!self || self->IsGone()) co_return;
  // Cleared before the event is sent, so the link does not carry over to the next advert.
  self->adUrl_.clear();
  self->ExecStateEvent(AdvertStateConst::DisplayGameBuiltinAdEvent::Select);
}

plat::Task<> InGameAdvertisementControlSystem::State_LoadGoogleAdMob(Machine& /*machine*/, std::any /*parameter*/,
                                                                     plat::CancellationToken token) {
  if (IsGone()) co_return;
  const Weak weak = WeakSelf();
  const std::shared_ptr<IInGameAdvertPageView> view = uiInGame_;
  if (view) {
    view->SetDefaultAdImageActive(true);
    // Unlike the loading of a video advert, this waits for the uncover clip, so the timed display
    // starts with the cloud fully open.
    plat::Task<> uncover = view->PlayFadeInCloudAnimAsync(token);
    co_await uncover;
  }
  if (const auto self = weak.lock()) self->ExecStateEvent(AdvertStateConst::LoadGoogleAdMobEvent::Next);
}

plat::Task<> InGameAdvertisementControlSystem::State_DisplayGoogleAdMob(Machine& /*machine*/, std::any /*parameter*/,
                                                                        plat::CancellationToken token) {
  if (IsGone()) co_return;
  const Weak weak = WeakSelf();
  // The timer field is shared with State_DisplayGameBuiltinAd, so it is set again on entry.
  displayAdTimeSec_ = inGameSettings_ ? inGameSettings_->displayAdIntervalSec : 0.0f;
  while (true) {
    std::shared_ptr<IInGameAdvertPageView> uncover;
    {
      const auto self = weak.lock();
      if (!self || self->IsGone()) co_return;
      // Time also runs while a cut scene covers the image: with 10 s set and a 4 s cut scene,
      // about 6 s are left for viewing.
      self->displayAdTimeSec_ -= plat::Time::deltaTime();
      if (self->displayAdTimeSec_ <= 0) {
        self->ExecStateEvent(AdvertStateConst::DisplayGoogleAdMobEvent::Select);
        co_return;
      }
      // Only the view is carried out of the block, so the system is not held while the clip plays.
      if (self->isHideAdMob_ && !kiv::KivUI::IsPlayingCutScene()) uncover = self->uiInGame_;
    }
    if (uncover) {
      plat::Task<> show = uncover->PlayFadeInCloudAnimAsync(token);
      co_await show;
      // Cleared only after the clip, under a new lock, since the system may have ended meanwhile.
      if (const auto self = weak.lock()) self->isHideAdMob_ = false;
    }
    co_await plat::NextFrame(plat::PlayerLoopTiming::Update, token);
  }
}

}  // namespace nerolu
