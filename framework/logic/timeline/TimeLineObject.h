#pragma once
// TimeLineObject: the scene component that wraps one timeline director. It binds scene
// objects to the timeline's tracks by name, plays, stops and steps the timeline,
// passes the director's started and stopped notifications on, and finds tracks, clips
// and markers by name. Main thread, except that callbacks may be attached and
// detached from any thread.
//
//   auto timeline = player->Get(handle);
//   timeline->PlayedAction.Add([](plat::PlayableDirector& d) { ... });
//   timeline->Play(0.0, {{"Fish", fishObject}});

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/service/IService.h"
#include "framework/core/lifetime/LifeTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"

namespace kiv {

/// One binding of a track: the scene object that the track named `trackName` drives.
struct TimeLineBindTrackData {
  std::string trackName;
  std::weak_ptr<plat::Object> bindObject;
};

/// A multicast callback whose list is replaced as a whole by compare-and-swap, so that
/// adding and removing are safe against each other and against a call in progress.
template <class... Args>
class AtomicMulticastAction {
 public:
  using Callback = std::function<void(Args...)>;

  AtomicMulticastAction() = default;
  AtomicMulticastAction(const AtomicMulticastAction&) = delete;
  AtomicMulticastAction& operator=(const AtomicMulticastAction&) = delete;

  /// Attaches a callback and returns the id that detaches it.
  int Add(Callback callback) {
    const int id = nextId_.fetch_add(1) + 1;
    Update([&](List& list) { list.emplace_back(id, callback); });
    return id;
  }
  /// Detaches the callback of `id`; nothing for an unknown id.
  void Remove(int id) {
    Update([id](List& list) { std::erase_if(list, [id](const auto& e) { return e.first == id; }); });
  }
  /// True when no callback is attached.
  [[nodiscard]] bool empty() const {
    const auto list = list_.load();
    return !list || list->empty();
  }
  /// Calls every callback attached when the call starts, in attachment order.
  void Invoke(Args... args) const {
    const auto list = list_.load();
    if (!list) return;
    for (const auto& entry : *list) entry.second(args...);
  }

 private:
  using List = std::vector<std::pair<int, Callback>>;

  template <class Change>
  void Update(Change&& change) {
    std::shared_ptr<const List> current = list_.load();
    for (;;) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      change(*next);
      if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<int> nextId_{0};
};

class TimeLineObject : public plat::Cloneable<TimeLineObject>, public ILifeTimeObject, public IDisposeObject {
 public:
  TimeLineObject() = default;
  /// A copy refers to the director of its own object and has no callbacks.
  TimeLineObject(const TimeLineObject& other);
  ~TimeLineObject() override;

  /// The director played; when unset, the director on this component's object.
  std::weak_ptr<plat::PlayableDirector> timeLineDirector;
  /// Called with the director when it starts playing.
  AtomicMulticastAction<plat::PlayableDirector&> PlayedAction;
  /// Called with the director when it stops playing.
  AtomicMulticastAction<plat::PlayableDirector&> StoppedAction;

  // --- lifetime and disposal --------------------------------------------------------
  [[nodiscard]] std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const override { return currentLifeTime_; }
  void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) override { currentLifeTime_ = std::move(lifeTime); }
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// Marks the object disposed.
  virtual void Dispose() { SetIsDisposed(true); }
  /// Does nothing.
  virtual void Delete() {}

  /// The handle the timeline player gave this object; invalid until then.
  [[nodiscard]] Handle GetHandle() const noexcept { return handle_; }
  void SetHandle(Handle handle) noexcept { handle_ = handle; }

  // --- playing ----------------------------------------------------------------------
  /// Binds the list, moves to `startTime`, starts playing and shows that time at once.
  void Play(double startTime, const std::vector<TimeLineBindTrackData>* bindTrackList = nullptr);
  void Play(double startTime, const std::vector<TimeLineBindTrackData>& bindTrackList) { Play(startTime, &bindTrackList); }
  /// Binds each entry in order; nothing for none.
  void BindTrack(const std::vector<TimeLineBindTrackData>* bindTrackList);
  void BindTrack(const std::vector<TimeLineBindTrackData>& bindTrackList) { BindTrack(&bindTrackList); }
  /// Binds `bindObject` to the track of the first output named exactly `bindTrackName`.
  /// Throws std::out_of_range when no output has that name (or there is no timeline).
  void BindTrack(const std::string& bindTrackName, std::weak_ptr<plat::Object> bindObject);
  /// Points the source-object reference of the named control clip at `bindObject`;
  /// nothing when the track or clip is missing or the clip is not a control clip.
  void BindControlTrackClip(const std::string& bindTrackName, const std::string& clipName,
                            std::weak_ptr<plat::Object> bindObject);
  /// Moves to `resetTime`, shows it and stops the director.
  void ResetTime(double resetTime);
  /// True when the director's time has reached the timeline's duration.
  [[nodiscard]] bool IsEnd() const;
  /// The timeline's duration in seconds.
  [[nodiscard]] double GetPlayTime() const;
  /// The director's time in seconds.
  [[nodiscard]] double GetCurrentPlayTime() const;
  /// Adds `deltaTime` to the director's time and shows it (steps a timeline that is
  /// not playing by itself).
  void UpdateManual(float deltaTime);
  /// The director's play state (0 paused or stopped, 1 playing).
  [[nodiscard]] int GetCurrentState() const;
  /// `frameCount` frames of the timeline's frame rate, in seconds; 0 without a timeline.
  [[nodiscard]] double FrameToDuration(std::int32_t frameCount) const;

  // --- lookups ------------------------------------------------------------------------
  /// The first output track named `trackName`, as a T; null at any miss.
  template <class T = plat::TrackAsset>
  [[nodiscard]] std::shared_ptr<T> GetTrack(const std::string& trackName) const {
    return std::dynamic_pointer_cast<T>(FindTrack(trackName));
  }
  /// The asset of the first clip named `clipName` on that track, as a T; null at any miss.
  template <class T = plat::PlayableAsset>
  [[nodiscard]] std::shared_ptr<T> GetClip(const std::string& trackName, const std::string& clipName) const {
    const plat::TimelineClip* clip = FindClip(trackName, clipName);
    return clip ? std::dynamic_pointer_cast<T>(clip->asset) : nullptr;
  }
  /// The first marker named `makerName` on that track, as a T; null at any miss.
  template <class T = plat::Marker>
  [[nodiscard]] std::shared_ptr<T> GetMaker(const std::string& trackName, const std::string& makerName) const {
    const auto track = FindTrack(trackName);
    if (!track) return nullptr;
    for (const auto& marker : track->markers) {
      if (marker && marker->name == makerName) return std::dynamic_pointer_cast<T>(marker);
    }
    return nullptr;
  }

  /// The director, or null when there is none.
  [[nodiscard]] std::shared_ptr<plat::PlayableDirector> Director() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::shared_ptr<plat::TrackAsset> FindTrack(const std::string& trackName) const;
  [[nodiscard]] const plat::TimelineClip* FindClip(const std::string& trackName, const std::string& clipName) const;
  [[nodiscard]] plat::PlayableDirector& RequireDirector() const;
  void Subscribe();
  void Unsubscribe();

  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = StartMirroringDisposed();
  Handle handle_;
  std::weak_ptr<plat::PlayableDirector> subscribed_;
  int playedId_ = 0;
  int stoppedId_ = 0;
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
