/*
 * Keeps the event subscriptions and delivers published events to those whose attributes match. The
 * slots own the records; a flat list of raw pointers, rebuilt from the slots on every change, is
 * what Publish walks. Each rebuild raises a generation number, which outdates the cached match
 * results. Handlers may subscribe, unsubscribe or publish again during a walk, so records and
 * lists replaced meanwhile are parked until the outermost Publish ends. PublishAsync holds shared
 * pointers instead, because it can be suspended between handlers.
 */
#include "framework/core/event/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "platform/async/MainThread.h"

namespace kiv {

// Counts a running plain publication; what changes put aside meanwhile is kept until
// the outermost one ends.
struct EventDispatcher::PublishScope {
  explicit PublishScope(EventDispatcher& d) noexcept : dispatcher(d) { ++dispatcher.publishing_; }
  ~PublishScope() {
    // Being in a destructor, this also runs when a handler throws. Nested publications only lower
    // the count, since outer walks may still read the parked records and lists.
    if (--dispatcher.publishing_ == 0) {
      dispatcher.retired_.clear();
      dispatcher.frozenLists_.clear();
    }
  }
  PublishScope(const PublishScope&) = delete;
  PublishScope& operator=(const PublishScope&) = delete;
  EventDispatcher& dispatcher;
};

// A short list is copied into the object itself; a longer one goes whole into spill_, never split
// between the two.
EventDispatcher::AttributeList::AttributeList(std::span<const std::int64_t> ids) : size_(ids.size()) {
  if (size_ <= inline_.size()) {
    std::copy(ids.begin(), ids.end(), inline_.begin());
  } else {
    spill_.assign(ids.begin(), ids.end());
  }
}

EventDispatcher::ListEntry::ListEntry(SubscribeInfo* record) : info(record) {
  const std::span<const std::int64_t> all = record->Attributes.ids();
  size = all.size();
  if (size > 0 && size <= inlineIds.size()) {
    std::copy(all.begin(), all.end(), inlineIds.begin());
    // Unused places repeat the first id, so they add none that the subscriber did not ask for:
    // with room for four, 5 and 9 become 5, 9, 5, 5. A list too long for the array leaves only its
    // size here.
    std::fill(inlineIds.begin() + static_cast<std::ptrdiff_t>(size), inlineIds.end(), all[0]);
  }
}

EventDispatcher::EventDispatcher() {
  slots_.reserve(32);
  subscribeInfoPriorityList_.reserve(32);
  handleToSlot_.reserve(32);
  KivEvent::Bind(this);
}

EventDispatcher::~EventDispatcher() { KivEvent::Unbind(this); }

void EventDispatcher::Dispose() {
  KivEvent::Unbind(this);
  ServiceBase::Dispose();
}

Handle EventDispatcher::Subscribe(KivWeakOwner owner, Handler handler, std::span<const std::int64_t> attributes) {
  plat::CheckMainThread("KivEvent.Subscribe");
  return Add(KivObserver<EventParameter>(std::move(handler), std::move(owner), 0), attributes);
}

Handle EventDispatcher::Subscribe(KivWeakOwner owner, AsyncHandler handler,
                                  std::span<const std::int64_t> attributes) {
  plat::CheckMainThread("KivEvent.Subscribe");
  return Add(KivObserver<EventParameter>(std::move(handler), std::move(owner), 0), attributes);
}

Handle EventDispatcher::Add(KivObserver<EventParameter> observer, std::span<const std::int64_t> attributes) {
  ++handleSeed_;
  const Handle handle = handleSeed_;
  auto info = std::make_shared<SubscribeInfo>(attributes, std::move(observer), handle);
  std::size_t slot = 0;
  // The slot freed last is reused first, and delivery follows slot order, not subscription order:
  // after A, B and C subscribe and A leaves, a new D takes slot 0 and is called before B. The
  // handle is a new count, so A's old handle does not find D.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot] = std::move(info);
  } else {
    slot = slots_.size();
    slots_.push_back(std::move(info));
  }
  handleToSlot_.emplace(handle, slot);
  RebuildList();
  return handle;
}

void EventDispatcher::UnSubscribe(Handle handle) {
  if (!handle.IsValid()) return;
  const auto it = handleToSlot_.find(handle);
  if (it == handleToSlot_.end()) return;
  RemoveSlot(it->second);
  RebuildList();
}

void EventDispatcher::RemoveSlot(std::size_t slot) {
  std::shared_ptr<SubscribeInfo>& info = slots_[slot];
  // The mark comes first because a running walk still reaches this record through its raw pointer
  // and skips it by that mark. The handle must also be read before the record is moved away.
  info->Observer.Destory();
  handleToSlot_.erase(info->handle);
  if (publishing_ > 0) {
    retired_.push_back(std::move(info));
  } else {
    info.reset();
  }
  slots_[slot].reset();
  freeSlots_.push_back(slot);
}

void EventDispatcher::RebuildList() {
  // Outdates all cached matches at once; their flags are indexed by position in the list being
  // replaced.
  ++generation_;
  // Moving a vector hands over its heap buffer, so the entry pointer held by a running Publish
  // stays valid while new entries go to a fresh buffer.
  if (publishing_ > 0) {
    // Running walks keep the buffer they began with.
    frozenLists_.push_back(std::move(subscribeInfoPriorityList_));
    subscribeInfoPriorityList_ = {};
    subscribeInfoPriorityList_.reserve(slots_.size());
  } else {
    subscribeInfoPriorityList_.clear();
  }
  for (const std::shared_ptr<SubscribeInfo>& info : slots_) {
    if (info) subscribeInfoPriorityList_.emplace_back(info.get());
  }
}

void EventDispatcher::SweepDeadOwners() {
  // A publication marks every record it finds gone, so the marks suffice; a record whose
  // owner went after it was looked at is swept by a later publication.
  bool removed = false;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot] && slots_[slot]->Observer.IsMarkedDestory()) {
      RemoveSlot(slot);
      removed = true;
    }
  }
  // One rebuild serves all removals of the sweep.
  if (removed) RebuildList();
}

// Finds or computes one match flag per list entry for this set of ids. A hit needs the current
// generation and the same ids in the same order, so {1, 2} and {2, 1} use separate caches.
// Otherwise the least recently used cache that no running Publish has pinned is refilled.
EventDispatcher::MatchCache* EventDispatcher::MatchesFor(std::span<const std::int64_t> attributes) {
  ++useClock_;
  MatchCache* victim = nullptr;
  for (MatchCache& cache : matchCaches_) {
    if (cache.generation == generation_ && std::equal(cache.attributes.begin(), cache.attributes.end(),
                                                      attributes.begin(), attributes.end())) {
      cache.lastUse = useClock_;
      return &cache;
    }
    if (cache.pinned == 0 && (victim == nullptr || cache.lastUse < victim->lastUse)) victim = &cache;
  }
  // Happens when nested publications have pinned all the caches; Publish then tests each entry
  // directly.
  if (victim == nullptr) return nullptr;
  victim->attributes.assign(attributes.begin(), attributes.end());
  const std::size_t count = subscribeInfoPriorityList_.size();
  victim->matches.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    victim->matches[i] = subscribeInfoPriorityList_[i].Matches(attributes) ? 1 : 0;
  }
  victim->generation = generation_;
  victim->lastUse = useClock_;
  return victim;
}

void EventDispatcher::Publish(const EventParameter& eventParameter) {
  plat::CheckMainThread("KivEvent.Publish");
  if (subscribeInfoPriorityList_.empty()) return;
  // A handler may drop the last outside reference to the dispatcher. Declared before the scope,
  // this one outlives both the walk and the sweep.
  const std::shared_ptr<const IDisposeObject> keepAlive = weak_from_this().lock();
  bool foundDead = false;
  {
    PublishScope scope(*this);
    const std::span<const std::int64_t> attributes(eventParameter.AttributeList);
    // Stops a nested Publish from refilling the cache whose flags this walk is reading.
    struct Pin {
      explicit Pin(MatchCache* c) noexcept : cache(c) {
        if (cache != nullptr) ++cache->pinned;
      }
      ~Pin() {
        if (cache != nullptr) --cache->pinned;
      }
      Pin(const Pin&) = delete;
      Pin& operator=(const Pin&) = delete;
      MatchCache* cache;
    } pin(MatchesFor(attributes));
    const std::uint8_t* const matches = pin.cache != nullptr ? pin.cache->matches.data() : nullptr;
    // Pointer and count are taken once, so a subscriber added by a handler does not receive this
    // event, and the flags keep lining up with the entries.
    const ListEntry* const first = subscribeInfoPriorityList_.data();
    const std::size_t count = subscribeInfoPriorityList_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const ListEntry& entry = first[i];
      KivObserver<EventParameter>& observer = entry.info->Observer;
      if (matches != nullptr ? matches[i] != 0 : entry.Matches(attributes)) {
        // Covers records that an earlier handler of this same walk unsubscribed: they are still in
        // the buffer.
        if (observer.IsMarkedDestory()) {
          foundDead = true;
        } else if (!observer.Owner().IsAlive()) {
          observer.Destory();  // gone for good: marked for the sweep
          foundDead = true;
        } else if (!observer.IsStop() && observer.Action()) {
          observer.Action()(eventParameter);
        }
      } else if (observer.IsDestory()) {
        observer.Destory();
        foundDead = true;
      }
    }
  }
  // Placed after the scope has closed, so an outermost Publish releases the records directly,
  // while a nested one still parks them.
  if (foundDead) SweepDeadOwners();
}

// The event is taken by value, so the coroutine has its own copy across suspensions. Matching
// handlers run one after another, each awaited before the next starts; if one fails, the rest are
// not called.
plat::Task<> EventDispatcher::PublishAsync(EventParameter eventParameter, plat::CancellationToken cancellationToken) {
  plat::CheckMainThread("KivEvent.PublishAsync");
  if (subscribeInfoPriorityList_.empty()) co_return;
  const std::shared_ptr<const IDisposeObject> keepAlive = weak_from_this().lock();
  // Shared pointers keep these records alive even if they are unsubscribed during an await. Later
  // subscribers are not included.
  std::vector<std::shared_ptr<SubscribeInfo>> snapshot;
  snapshot.reserve(subscribeInfoPriorityList_.size());
  bool foundDead = false;
  for (const std::shared_ptr<SubscribeInfo>& info : slots_) {
    if (!info) continue;
    if (IsMatch(eventParameter.AttributeList, info->Attributes.ids())) {
      snapshot.push_back(info);
    } else if (info->Observer.IsDestory()) {
      info->Observer.Destory();
      foundDead = true;
    }
  }
  for (const std::shared_ptr<SubscribeInfo>& info : snapshot) {
    KivObserver<EventParameter>& observer = info->Observer;
    // Checked again just before the call, since the owner may have gone or the subscription ended
    // while earlier handlers were awaited.
    if (observer.IsDestory()) {
      observer.Destory();
      foundDead = true;
      continue;
    }
    if (observer.IsStop() || !observer.ActionAsync()) continue;
    plat::Task<> task = observer.ActionAsync()(eventParameter, cancellationToken);
    co_await task;
  }
  if (foundDead) SweepDeadOwners();
}

}  // namespace kiv
