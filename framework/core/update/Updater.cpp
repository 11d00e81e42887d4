#include "framework/core/update/Updater.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/update/KivUpdate.h"
#include "platform/engine/Time.h"

namespace kiv {

namespace {
constexpr std::size_t SubjectCapacity = 64;
}  // namespace

Updater::Updater() { KivUpdate::Bind(this); }

Updater::~Updater() { KivUpdate::Unbind(this); }

plat::Task<> Updater::InitializeServiceAsync(plat::CancellationToken) {
  for (Table* table : {&listenerTable_, &fixedListenerTable_, &postListenerTable_}) {
    for (auto& subject : *table) subject = std::make_unique<KivSubject<float>>(SubjectCapacity);
  }
  isInitialize_ = true;
  return plat::Task<>::CompletedTask();
}

void Updater::Dispose() {
  subscribeInfos_.clear();
  KivUpdate::Unbind(this);
  ServiceMonoBehaviourBase::Dispose();
}

Handle Updater::Subscribe(UpdatePriority updatePriority, Action action, KivWeakOwner owner, std::int32_t priority) {
  return Add(listenerTable_, updatePriority, std::move(action), std::move(owner), priority);
}

Handle Updater::SubscribeFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                               std::int32_t priority) {
  return Add(fixedListenerTable_, updatePriority, std::move(action), std::move(owner), priority);
}

Handle Updater::SubscribePost(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                              std::int32_t priority) {
  return Add(postListenerTable_, updatePriority, std::move(action), std::move(owner), priority);
}

Handle Updater::Add(Table& table, UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                    std::int32_t priority) {
  const auto group = static_cast<std::size_t>(updatePriority);
  if (group >= GroupCount) throw std::invalid_argument("Updater: no such update group");
  if (!isInitialize_) throw std::logic_error("Updater: subscribed before InitializeServiceAsync");
  ++handleSeed_;
  auto observer = table[group]->AddObserver(std::move(action), std::move(owner), priority);
  subscribeInfos_.push_back(SubscribeInfo{updatePriority, handleSeed_, std::move(observer)});
  return handleSeed_;
}

void Updater::UnSubscribe(Handle handle) {
  const auto it = std::lower_bound(subscribeInfos_.begin(), subscribeInfos_.end(), handle.Value,
                                   [](const SubscribeInfo& info, std::int32_t h) { return info.handle.Value < h; });
  if (it == subscribeInfos_.end() || it->handle != handle) return;
  it->Observer->Destory();
  subscribeInfos_.erase(it);
}

void Updater::UpdateRoot() { Pass(listenerTable_); }
void Updater::FixedUpdateRoot() { Pass(fixedListenerTable_); }
void Updater::LateUpdateRoot() { Pass(postListenerTable_); }

void Updater::Pass(Table& table) {
  if (!isInitialize_) return;
  const std::shared_ptr<plat::Object> keepAlive = SharedSelf();
  const float deltaTime = plat::Time::deltaTime();
  for (auto& subject : table) {
    // Only a notification that met (and purged) a destroyed observer can leave a dead
    // handle behind, since unsubscribed handles are forgotten at once. The flag outlives
    // a pass that a handler ends, so the next complete pass of any table sweeps.
    if (subject->Notify(deltaTime)) sweepPending_ = true;
  }
  if (sweepPending_) Sweep();
}

void Updater::Sweep() {
  sweepPending_ = false;
  // A notification marks every observer it finds gone, so the marks are enough here;
  // one whose owner went since is marked (and swept) by its own table's next pass.
  std::erase_if(subscribeInfos_, [](const SubscribeInfo& info) { return info.Observer->IsMarkedDestory(); });
}

}  // namespace kiv
