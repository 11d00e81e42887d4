#pragma once
// EventDispatcher: the framework event bus. Subscribers give an owner (held weakly), a
// plain or awaitable handler and the attribute ids they listen to; a published event
// reaches every subscription whose attributes include all of the event's (an event
// without attributes reaches every subscription).
//
// Delivery follows the subscription table's order: a new subscription takes the slot
// of the most recently removed one if there is one, else it goes to the end. The
// subscriptions of one publication are fixed before its first handler runs; each
// matching record's owner is asked once, just before its call. A handler that throws
// ends the publication and the failure reaches the publisher. Records whose owner is
// gone are swept from the table by the next publication that meets them. Main thread
// only. Reached through the static facade KivEvent.
//
// A publication walks the prepared list itself, with no copy: a change of the table
// while one runs puts a new list in place and leaves the old one (and the records
// removed) to the running walks until the outermost publication ends. A warm
// publication that no handler changes allocates nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/event/EventPriority.h"
#include "framework/core/util/Handle.h"
#include "framework/core/subject/KivObserver.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class EventDispatcher : public ServiceBase {
 public:
  using Handler = KivObserver<EventParameter>::ActionType;
  using AsyncHandler = KivObserver<EventParameter>::ActionAsyncType;

  /// Binds KivEvent to this dispatcher.
  EventDispatcher();
  ~EventDispatcher() override;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  /// Subscribes a plain handler (called by Publish) or an awaitable one (called and
  /// awaited by PublishAsync). Handles of one dispatcher are 0, 1, 2, ..., never reused.
  [[nodiscard]] Handle Subscribe(KivWeakOwner owner, Handler handler, std::span<const std::int64_t> attributes);
  [[nodiscard]] Handle Subscribe(KivWeakOwner owner, AsyncHandler handler, std::span<const std::int64_t> attributes);
  /// Ends the subscription; an unknown or invalid handle changes nothing.
  void UnSubscribe(Handle handle);

  /// Calls the plain handlers of the matching subscriptions, in table order.
  void Publish(const EventParameter& eventParameter);
  /// Calls the awaitable handlers of the matching subscriptions in table order, each
  /// awaited before the next starts. The publication owns its record until it ends.
  plat::Task<> PublishAsync(EventParameter eventParameter, plat::CancellationToken cancellationToken);

  /// True when an event with these attributes reaches a subscription listening to
  /// `subscribed`: every attribute of the event is among the subscription's (so an
  /// event without attributes reaches every subscription, and a subscription without
  /// attributes receives only such events). Repeats on either side change nothing.
  [[nodiscard]] static bool IsMatch(std::span<const std::int64_t> eventAttributes,
                                    std::span<const std::int64_t> subscribed) noexcept {
    for (const std::int64_t a : eventAttributes) {
      bool found = false;
      for (const std::int64_t b : subscribed) {
        if (a == b) {
          found = true;
          break;
        }
      }
      if (!found) return false;
    }
    return true;
  }

  /// The number of subscriptions in the table.
  [[nodiscard]] std::size_t CountSubscription() const noexcept { return handleToSlot_.size(); }

  /// Unbinds KivEvent; ends with the base Dispose.
  void Dispose() override;

 private:
  struct PublishScope;

  // The attribute ids of one subscription, in their order, repeats included. A few are
  // kept in the record itself, so matching reads no second block.
  class AttributeList {
   public:
    explicit AttributeList(std::span<const std::int64_t> ids);
    [[nodiscard]] std::span<const std::int64_t> ids() const noexcept {
      return size_ <= inline_.size() ? std::span<const std::int64_t>(inline_.data(), size_)
                                     : std::span<const std::int64_t>(spill_);
    }

   private:
    std::array<std::int64_t, 4> inline_{};
    std::vector<std::int64_t> spill_;
    std::size_t size_;
  };

  // One subscription: its observer (handler, weakly held owner, priority 0), its
  // attributes, its handle and the kind of subscriber (always Application here).
  struct SubscribeInfo {
    SubscribeInfo(std::span<const std::int64_t> attributes, KivObserver<EventParameter> observer, Handle h)
        : Observer(std::move(observer)), Attributes(attributes), handle(h) {}
    KivObserver<EventParameter> Observer;
    AttributeList Attributes;
    Handle handle;
    EventPriority Priority = EventPriority::Application;
  };

  // An entry of the prepared list: the record, with a copy of its attribute ids when
  // they are few, so that matching walks the list alone.
  struct ListEntry {
    explicit ListEntry(SubscribeInfo* record);
    [[nodiscard]] std::span<const std::int64_t> ids() const noexcept {
      return size <= inlineIds.size() ? std::span<const std::int64_t>(inlineIds.data(), size)
                                      : info->Attributes.ids();
    }
    /// IsMatch(eventAttributes, ids()). A few ids are compared all at once: the unused
    /// inline slots repeat the first id, which changes no answer.
    [[nodiscard]] bool Matches(std::span<const std::int64_t> eventAttributes) const noexcept {
      if (size == 0 || size > inlineIds.size()) return IsMatch(eventAttributes, ids());
      const std::array<std::int64_t, 4>& d = inlineIds;
      for (const std::int64_t a : eventAttributes) {
        const int hits = static_cast<int>(a == d[0]) | static_cast<int>(a == d[1]) | static_cast<int>(a == d[2]) |
                         static_cast<int>(a == d[3]);
        if (hits == 0) return false;
      }
      return true;
    }
    SubscribeInfo* info;
    std::size_t size;
    std::array<std::int64_t, 4> inlineIds{};
  };

  // Which entries of the prepared list an event with these attributes reaches, kept
  // until the table changes (its generation moves on). A walk pins the answers it
  // reads, so a publication made from a handler never rebuilds them under it.
  struct MatchCache {
    std::vector<std::int64_t> attributes;
    std::vector<std::uint8_t> matches;
    std::uint64_t generation = 0;  // 0: never built
    std::uint64_t lastUse = 0;
    int pinned = 0;
  };
  // The answers for `attributes` (built when missing); null when every cache is pinned.
  MatchCache* MatchesFor(std::span<const std::int64_t> attributes);

  Handle Add(KivObserver<EventParameter> observer, std::span<const std::int64_t> attributes);
  void RemoveSlot(std::size_t slot);
  void RebuildList();
  void SweepDeadOwners();

  Handle handleSeed_ = Handle::InvalidHandle;
  /// The table: slots in delivery order; an empty slot is a gap left by a removal.
  std::vector<std::shared_ptr<SubscribeInfo>> slots_;
  /// Gaps, the most recently made last.
  std::vector<std::size_t> freeSlots_;
  std::unordered_map<Handle, std::size_t> handleToSlot_;
  /// The table's records in slot order, rebuilt after every change; publications walk it.
  std::vector<ListEntry> subscribeInfoPriorityList_;
  /// The matching answers of the most recently published attribute lists.
  std::array<MatchCache, 8> matchCaches_;
  /// Moves on with every change of the prepared list.
  std::uint64_t generation_ = 1;
  std::uint64_t useClock_ = 0;
  /// Lists put aside by changes made while plain publications walk them.
  std::vector<std::vector<ListEntry>> frozenLists_;
  /// Records removed while a plain publication runs, kept until the outermost ends.
  std::vector<std::shared_ptr<SubscribeInfo>> retired_;
  int publishing_ = 0;
};

}  // namespace kiv
