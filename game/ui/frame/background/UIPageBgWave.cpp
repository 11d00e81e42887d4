/*
 * Moves a row of waves step by step and sends it back to a random start when a pass ends.
 * Initialize stores the pass settings and starts a looping task; MoveAsync waits, then calls Step,
 * which moves the row or begins a new pass inside the same loop. The in-game row adds tinted
 * images and a pace that can change between steps.
 */
#include "game/ui/frame/background/UIPageBgWave.h"

#include <utility>

#include "framework/core/util/RandomUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

std::function<std::int32_t(std::int32_t)>& RandomSource() {
  static std::function<std::int32_t(std::int32_t)> source;
  return source;
}

}  // namespace

void UIPageBgWave::SetRandomSource(std::function<std::int32_t(std::int32_t)> source) {
  RandomSource() = std::move(source);
}

// The start offsets here and the pace draw of the in-game background share this source; setting an
// empty function brings back RandomUtil.
std::int32_t UIPageBgWave::Random(std::int32_t max) {
  if (const auto& source = RandomSource()) return source(max);
  return kiv::RandomUtil::Get(max);
}

UIPageBgWave::UIPageBgWave(const UIPageBgWave& other)
    : Cloneable(other), parentTransform(kiv::ComponentLink<plat::Transform>::CopyFor(other.parentTransform, other)) {
  waveRectArray.reserve(other.waveRectArray.size());
  for (const auto& link : other.waveRectArray) waveRectArray.push_back(kiv::ComponentLink<plat::Image>::CopyFor(link, other));
}

void UIPageBgWave::Awake() {
  // The resting place is read before a pass moves the transform, so random offsets do not add up
  // from pass to pass.
  if (const auto rect = parentTransform.Get(*this)) _orgStartPosition = rect->localPosition();
}

void UIPageBgWave::OnDestroy() { tasks_.Dispose(); }

void UIPageBgWave::Initialize(std::int32_t startPositionRange, std::int32_t maxPositionIndex,
                              std::int32_t waveMoveIntervalSec, plat::CancellationToken cancelToken) {
  _startPositionRange = startPositionRange;
  _maxPositionIndex = maxPositionIndex;
  _waveMoveIntervalSec = waveMoveIntervalSec;
  _waveStep = WaveStep;
  _cancelToken = std::move(cancelToken);
  StartWave(false);
}

void UIPageBgWave::StartWave(bool isRestart) {
  const std::int32_t r = Random(_startPositionRange);
  _currentStartPosition = {_orgStartPosition.x + _waveStep.x * static_cast<float>(r),
                           _orgStartPosition.y + _waveStep.y * static_cast<float>(r), _orgStartPosition.z};
  if (const auto rect = parentTransform.Get(*this)) rect->set_localPosition(_currentStartPosition);
  _currentWaveIndex = 0;
  // The offset lengthens the pass by as many steps, so the end point stays the same: with r 2 and
  // 10 steps, the row starts 2 steps ahead, moves 12 and ends 10 behind its resting place.
  _currentMaxPositionIndex = r + _maxPositionIndex;
  // On a restart the running loop carries on; another task would step the row twice per interval.
  if (isRestart) return;
  std::weak_ptr<UIPageBgWave> self = WeakSelfOf(*this);
  tasks_.Start([self, outer = _cancelToken](plat::CancellationToken own) -> plat::Task<> {
    auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({own, outer});
    plat::Task<> move = MoveAsync(self, linked.Token());
    co_await move;
  });
}

std::int64_t UIPageBgWave::MoveIntervalMilliSec() const { return static_cast<std::int64_t>(_waveMoveIntervalSec) * 1000; }

bool UIPageBgWave::Step() {
  const auto rect = parentTransform.Get(*this);
  if (!rect || !rect->IsAlive()) return false;
  _currentWaveIndex += 1;
  if (_currentWaveIndex > _currentMaxPositionIndex) {
    StartWave(true);
    return true;
  }
  const auto index = static_cast<float>(_currentWaveIndex);
  rect->set_localPosition({_currentStartPosition.x - _waveStep.x * index, _currentStartPosition.y - _waveStep.y * index,
                           rect->localPosition().z});
  return true;
}

plat::Task<> UIPageBgWave::MoveAsync(std::weak_ptr<UIPageBgWave> self, plat::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    std::int64_t waitMs = 0;
    {
      // This strong pointer is dropped before the wait, so the loop does not keep the row alive.
      // The interval is read anew each turn, so a new pace counts from the next wait.
      const auto row = self.lock();
      if (!row) co_return;
      waitMs = row->MoveIntervalMilliSec();
    }
    // A wait of nothing still lasts a frame, so the loop never spins.
    if (waitMs > 0) {
      co_await plat::Delay(static_cast<double>(waitMs) / 1000.0, token);
    } else {
      co_await plat::NextFrame(plat::PlayerLoopTiming::Update, token);
    }
    const auto row = self.lock();
    if (!row || !row->Step()) co_return;
  }
}

void UIInGamePageBgWave::Initialize(std::int32_t startPositionRange, std::int32_t maxPositionIndex,
                                    std::int32_t waveMoveIntervalSec, plat::CancellationToken cancelToken,
                                    const plat::Color& waveColor) {
  // Later images are fainter: alpha is 0.42, 0.28 and 0.14 for the first three. The given colour's
  // own alpha is not used.
  for (std::size_t i = 0; i < waveRectArray.size(); ++i) {
    if (const auto image = waveRectArray[i].Get(*this))
      image->set_color({waveColor.r, waveColor.g, waveColor.b, 0.42f - 0.14f * static_cast<float>(i)});
  }
  UIPageBgWave::Initialize(startPositionRange, maxPositionIndex, waveMoveIntervalSec, std::move(cancelToken));
}

std::int64_t UIInGamePageBgWave::MoveIntervalMilliSec() const {
  // An interval of 2 with a speed of 800 waits 1600 ms.
  return static_cast<std::int64_t>(_waveMoveIntervalSec) * _waveSpeedMilliSec;
}

}  // namespace nerolu
