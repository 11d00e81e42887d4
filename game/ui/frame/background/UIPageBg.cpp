/*
 * Gets wave rows moving on two kinds of background and recolours a third from an event. The
 * in-game one depends on order: Awake looks up the settings and the deck model, Start launches
 * StartWaveAsync, and that stores the colour record, dresses the rows and only then launches
 * ChangeWaveSpeedAsync, which eases the pace the rows read between steps. Once the record is
 * stored, OnDestroy has the duty of releasing it.
 */
#include "game/ui/frame/background/UIPageBg.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/event/KivEvent.h"
#include "framework/presentation/camera/KivGraphic.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

// The owner passed by the constructors below is the component being copied from, not the new one.
template <class T>
std::vector<kiv::ComponentLink<T>> CopyLinks(const std::vector<kiv::ComponentLink<T>>& links, const plat::Component& owner) {
  std::vector<kiv::ComponentLink<T>> copies;
  copies.reserve(links.size());
  for (const auto& link : links) copies.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copies;
}

/// Waits `milliSec` of scaled game time, and at least one frame.
plat::Task<> WaitAtLeastAFrame(std::int64_t milliSec, plat::CancellationToken token) {
  // The delay takes seconds, so 1500 ms becomes 1.5. Zero or a negative count takes the next-frame
  // branch, which keeps a caller that loops on this from running without ever yielding.
  if (milliSec > 0) {
    co_await plat::Delay(static_cast<double>(milliSec) / 1000.0, token);
  } else {
    co_await plat::NextFrame(plat::PlayerLoopTiming::Update, token);
  }
}

}  // namespace

// --- asset download ---------------------------------------------------------------------

UIAssetDownloadPageBg::UIAssetDownloadPageBg(const UIAssetDownloadPageBg& other)
    : Cloneable(other),
      waveMoveIntervalSec(other.waveMoveIntervalSec),
      waveLieneNum(other.waveLieneNum),
      waveArray(CopyLinks(other.waveArray, other)) {}

void UIAssetDownloadPageBg::Start() { StartWave(GetCancellationTokenOnDestroy()); }

void UIAssetDownloadPageBg::StartWave(plat::CancellationToken cancelToken) {
  for (const auto& link : waveArray) {
    if (const auto row = link.Get(*this)) row->Initialize(StartPositionRange, waveLieneNum, waveMoveIntervalSec, cancelToken);
  }
}

// --- in game ------------------------------------------------------------------------------

UIInGamePageBg::UIInGamePageBg(const UIInGamePageBg& other)
    : Cloneable(other),
      waveMoveIntervalSec(other.waveMoveIntervalSec),
      waveLieneNum(other.waveLieneNum),
      _image(kiv::ComponentLink<plat::Image>::CopyFor(other._image, other)),
      waveArray(CopyLinks(other.waveArray, other)) {}

// Either pointer may stay null, when no game-play scope lives or it has nothing registered.
// Without the deck model StartWaveAsync ends before touching the view; without the settings only
// the pace changes are missing.
void UIInGamePageBg::Awake() {
  UIPartsDisableAnimationBase::Awake();
  if (const auto scope = GamePlayLifeTimeScope::CurrentContainer()) {
    _inGameSettings = scope->TryResolve<InGameSettings>();
    _fishingDeckViewModel = scope->TryResolve<IFishingDeckViewModel>();
  }
}

void UIInGamePageBg::Start() {
  const auto self = std::static_pointer_cast<UIInGamePageBg>(SharedSelf());
  const plat::CancellationToken destroy = GetCancellationTokenOnDestroy();
  // The destruction token, which the rows keep after this start has ended.
  tasks_.Start([self, destroy](plat::CancellationToken) -> plat::Task<> {
    plat::Task<> start = self->StartWaveAsync(destroy);
    co_await start;
  });
}

// The record is released here only if StartWaveAsync got as far as storing it; a request still
// pending at this point is dealt with after its await.
void UIInGamePageBg::OnDestroy() {
  if (_bgColorInfo) {
    _bgColorInfo->Release();
    _bgColorInfo.reset();
  }
  tasks_.Dispose();
  UIPartsDisableAnimationBase::OnDestroy();
}

plat::Task<> UIInGamePageBg::StartWaveAsync(plat::CancellationToken cancelToken) {
  if (!_fishingDeckViewModel) co_return;
  std::shared_ptr<RuntimeFishingDeckBgColorInfoData> info;
  try {
    auto request = _fishingDeckViewModel->GetCurrentMaxRarityBgColorInfoAsync(true, cancelToken);
    info = co_await request;
  } catch (const plat::OperationCanceledException&) {
    // Cancellation goes on to the task's owner instead of being logged as a missing colour record.
    throw;
  } catch (const std::exception& e) {
    // The sea stays as it is: no sprite, colour or wave without the colour information.
    plat::Debug::LogWarning(std::string("The in-game background has no colour information: ") + e.what());
    co_return;
  }
  // The page may have been destroyed during the await, and OnDestroy cannot release a record it
  // never saw. A late one is therefore released here and not stored, or its sprites would stay
  // loaded.
  if (!info || cancelToken.IsCancellationRequested() || !IsAlive()) {
    if (info) info->Release();
    co_return;
  }
  _bgColorInfo = info;
  if (const auto image = _image.Get(*this)) image->set_spriteName(info->inGameBgSprite);
  kiv::KivGraphic::SetCameraBgColor(info->fishingDeckBgColorInfoData.bgBaseColor);
  const plat::Color waveColor = info->fishingDeckBgColorInfoData.inGameBgWaveColor;
  for (const auto& link : waveArray) {
    if (const auto row = link.Get(*this))
      row->Initialize(StartPositionRange, waveLieneNum, waveMoveIntervalSec, cancelToken, waveColor);
  }
  const auto self = std::static_pointer_cast<UIInGamePageBg>(SharedSelf());
  tasks_.Start([self, cancelToken](plat::CancellationToken) -> plat::Task<> {
    plat::Task<> loop = self->ChangeWaveSpeedAsync(cancelToken);
    co_await loop;
  });
}

plat::Task<> UIInGamePageBg::ChangeWaveSpeedAsync(plat::CancellationToken cancelToken) {
  const auto settings = _inGameSettings;
  if (!settings) co_return;
  while (!cancelToken.IsCancellationRequested()) {
    // The fraction is cut before the conversion: 2.9 s waits 2000 ms, and 0.5 s gives 0, which
    // waits one frame.
    const auto intervalMs = static_cast<std::int64_t>(std::trunc(settings->waveSpeedChangeIntervalSec)) * 1000;
    plat::Task<> wait = WaitAtLeastAFrame(intervalMs, cancelToken);
    co_await wait;

    const std::int32_t r = UIPageBgWave::Random(100);
    // With a change percent of 30, a draw of 31 picks the normal speed and a draw of 30 the fast
    // one. The ease starts from the opposite setting, not from the value a row holds.
    const bool toNormal = r > settings->waveSpeedChangePercent;
    const std::int32_t target = toNormal ? settings->waveSpeedNormalMilliSec : settings->waveSpeedFastMilliSec;
    const std::int32_t from = toNormal ? settings->waveSpeedFastMilliSec : settings->waveSpeedNormalMilliSec;

    _waveSpeedChangeTaskList.clear();
    for (const auto& link : waveArray) {
      const auto row = link.Get(*this);
      if (!row) continue;
      if (row->WaveSpeedMilliSec() == target) break;
      std::weak_ptr<UIInGamePageBgWave> weakRow = row;
      _waveSpeedChangeTaskList.push_back(kiv::ClampValue::AddValueWidthEaseAsync(
          from, target, settings->waveSpeedAccelerationSec, kiv::Ease::Linear,
          [weakRow](std::int32_t value) {
            if (const auto r = weakRow.lock()) r->SetWaveSpeedMilliSec(value);
          },
          cancelToken));
    }
    // When the draw repeats the present pace, the first row found already has the target and
    // nothing is queued. The next turn begins with the wait, so this does not spin.
    if (_waveSpeedChangeTaskList.empty()) continue;
    // Waiting for the whole set keeps the next draw from starting a second ease on rows still
    // changing.
    plat::Task<> all = plat::WhenAll(std::move(_waveSpeedChangeTaskList));
    _waveSpeedChangeTaskList.clear();
    co_await all;
  }
}

// --- out of game ----------------------------------------------------------------------------

UIOutGamePageBg::UIOutGamePageBg(const UIOutGamePageBg& other)
    : Cloneable(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      headerFooterImage(CopyLinks(other.headerFooterImage, other)) {}

void UIOutGamePageBg::Awake() {
  UIPartsDisableAnimationBase::Awake();
  _projectEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnProjectEvent(ep); }, ProjectEvent::EventAtt);
}

void UIOutGamePageBg::OnDestroy() {
  kiv::KivEvent::UnSubscribe(_projectEventHandle);
  UIPartsDisableAnimationBase::OnDestroy();
}

// Events with another id, or with a parameter of another type, leave the colours as they were.
void UIOutGamePageBg::OnProjectEvent(const kiv::EventParameter& ep) {
  if (ep.Id != ProjectEvent::ChangeUIColor) return;
  const auto* parameter = dynamic_cast<const StyleSettingsEventParameter*>(&ep);
  if (!parameter) return;
  if (const auto image = bgImage.Get(*this)) image->set_color(parameter->UIColorArray[1]);
  for (const auto& link : headerFooterImage) {
    if (const auto image = link.Get(*this)) image->set_color(parameter->UIColorArray[2]);
  }
}

}  // namespace nerolu
