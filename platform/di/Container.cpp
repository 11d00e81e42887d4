/*
 * Turns a builder's registrations into a container, makes its singletons on demand and drives its
 * entry points from the player loop. Build gives each registration a slot and indexes the slots by
 * type; resolving walks from this scope towards the root and makes the instance in the scope that
 * owns the slot. The order in which instances are finished is recorded, and Dispose runs it
 * backwards. A shared flag tells the loop's actions when the container is gone.
 */
#include "platform/di/Container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/async/MainThread.h"
#include "platform/async/PlayerLoop.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace plat::di {

std::string TypeName(const std::type_index& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
  // the raw name is returned.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

namespace {
// A tick that throws is reported and ticks again next frame, as a behaviour's Update
// does; the loop itself would drop a throwing action.
template <class F>
bool Guarded(F&& tick) {
  Engine::RunGuarded(std::forward<F>(tick));
  return true;
}
}  // namespace

void IObjectResolver::InjectGameObject(GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* injectable = dynamic_cast<IInjectable*>(c.get())) injectable->Inject(*this);
  }
  // Walks a copy of the child list, so an Inject that adds or removes children of this object
  // cannot invalidate the loop.
  for (const auto& child : std::vector(object.children())) InjectGameObject(*child);
}

std::shared_ptr<Container> ContainerBuilder::Build(std::shared_ptr<Container> parent) {
  // The constructor is private, which std::make_shared could not reach; the builder calls it as a
  // friend.
  std::shared_ptr<Container> c(new Container());
  c->parent_ = std::move(parent);
  c->registrations_ = std::move(registrations_);
  for (auto& r : c->registrations_) {
    auto slot = std::make_unique<Container::Slot>();
    slot->registration = r.get();
    // Must come before the indexing: byType_ stores pointers to the casts inside keys, and a later
    // push_back could move them.
    if (r->keys.empty()) r->keys.push_back(r->self);
    for (auto& [type, cast] : r->keys) c->byType_[type].emplace_back(slot.get(), &cast);
    c->slots_.push_back(std::move(slot));
  }
  // If this or a callback throws, c is released on the way out, and its destructor disposes
  // whatever was already made.
  if (verify_) c->Verify();
  for (auto& callback : buildCallbacks_) callback(*c);
  buildCallbacks_.clear();
  c->StartEntryPoints();
  return c;
}

Container::~Container() { Dispose(); }

Container::Slot* Container::Find(const std::type_index& type, Registration::Cast** cast) {
  auto it = byType_.find(type);
  if (it == byType_.end() || it->second.empty()) return nullptr;
  if (it->second.size() > 1) {
    throw ResolveException(TypeName(type) + " has " + std::to_string(it->second.size()) +
                           " registrations in one scope: resolve them with ResolveAll");
  }
  *cast = it->second.front().second;
  return it->second.front().first;
}

void Container::Verify() {
  for (auto& slot : slots_) {
    try {
      (void)Instance(*slot);
    } catch (const std::exception& e) {
      throw ResolveException("the scope cannot make " + TypeName(slot->registration->implementation) + ": " +
                             e.what());
    }
  }
}

std::shared_ptr<void> Container::Instance(Slot& slot) {
  // Comes before the disposed check, so a dispose hook can still reach singletons that exist,
  // while one not yet made is refused.
  if (slot.instance) return slot.instance;
  if (disposed_) throw ResolveException("the container has been disposed: " + TypeName(slot.registration->implementation));
  // Still set when a factory leads back to its own slot: A's factory resolves B, B's resolves A,
  // and the second visit to A throws instead of recursing without end.
  if (slot.resolving)
    throw ResolveException("circular dependency while resolving " + TypeName(slot.registration->implementation));
  slot.resolving = true;
  try {
    slot.instance = slot.registration->factory(*this);
  } catch (...) {
    // Cleared on failure too, or a later attempt would be reported as a circular dependency.
    slot.resolving = false;
    throw;
  }
  slot.resolving = false;
  if (!slot.instance)
    throw ResolveException("the factory of " + TypeName(slot.registration->implementation) + " returned nothing");
  // Recorded only after the factory has returned, so dependencies first made inside it stand
  // earlier in the list and are disposed later than their user.
  created_.push_back(&slot);
  return slot.instance;
}

std::shared_ptr<void> Container::TryResolveRaw(const std::type_index& type) {
  plat::CheckMainThread("Container.Resolve");
  for (Container* c = this; c; c = c->parent_.get()) {
    Registration::Cast* cast = nullptr;
    // The factory gets c, not the scope that was asked, so a parent's singleton never picks up a
    // child's registrations. The cast adjusts the pointer to the requested base, which Resolve
    // relies on when it casts back from void.
    if (Slot* slot = c->Find(type, &cast)) return (*cast)(c->Instance(*slot));
  }
  return nullptr;
}

std::vector<std::shared_ptr<void>> Container::ResolveAllRaw(const std::type_index& type) {
  plat::CheckMainThread("Container.ResolveAll");
  std::vector<std::shared_ptr<void>> out;
  for (Container* c = this; c; c = c->parent_.get()) {
    auto it = c->byType_.find(type);
    if (it == c->byType_.end() || it->second.empty()) continue;
    out.reserve(it->second.size());
    for (auto& [slot, cast] : it->second) out.push_back((*cast)(c->Instance(*slot)));
    break;
  }
  return out;
}

std::shared_ptr<void> Container::ResolveRaw(const std::type_index& type) {
  if (auto p = TryResolveRaw(type)) return p;
  throw ResolveException("no registration for type " + TypeName(type));
}

void Container::StartEntryPoints() {
  std::vector<std::pair<Registration*, std::shared_ptr<void>>> entryPoints;
  for (auto& slot : slots_) {
    if (slot->registration->isEntryPoint) entryPoints.emplace_back(slot->registration, Instance(*slot));
  }
  // By now the entry points have been made; without a current loop they exist but are not driven.
  PlayerLoop* loop = PlayerLoop::Current();
  if (!loop || entryPoints.empty()) return;
  // The actions hold raw pointers into the instances, so each checks this flag before touching
  // one. A weak reference lets the check work after the container itself is destroyed.
  std::weak_ptr<bool> alive = alive_;
  auto live = [alive] {
    auto flag = alive.lock();
    return flag && *flag;
  };
  // The async starts run first in the next Update run, before the first tick.
  std::vector<IAsyncStartable*> starts;
  for (auto& [r, instance] : entryPoints) {
    if (r->asyncStartable) starts.push_back(r->asyncStartable(instance));
  }
  if (!starts.empty()) {
    const CancellationToken token = DisposeToken();
    loop->AddAction(PlayerLoopTiming::Update, [live, starts, token] {
      if (!live()) return false;
      // forget: each entry point's start ends with the container's dispose token
      for (IAsyncStartable* s : starts) s->StartAsync(token).Forget();
      return false;
    });
  }
  for (auto& [r, instance] : entryPoints) {
    if (r->tickable) {
      ITickable* t = r->tickable(instance);
      loop->AddAction(PlayerLoopTiming::Update, [live, t] { return live() && Guarded([t] { t->Tick(); }); });
    }
    if (r->fixedTickable) {
      IFixedTickable* t = r->fixedTickable(instance);
      loop->AddAction(PlayerLoopTiming::FixedUpdate, [live, t] { return live() && Guarded([t] { t->FixedTick(); }); });
    }
    if (r->lateTickable) {
      ILateTickable* t = r->lateTickable(instance);
      loop->AddAction(PlayerLoopTiming::LateUpdate, [live, t] { return live() && Guarded([t] { t->LateTick(); }); });
    }
    if (r->postLateTickable) {
      IPostLateTickable* t = r->postLateTickable(instance);
      loop->AddAction(PlayerLoopTiming::PostLateUpdate,
                      [live, t] { return live() && Guarded([t] { t->PostLateTick(); }); });
    }
  }
}

void Container::Dispose() {
  if (disposed_) return;
  // Set first, so that a nested Dispose returns at once and no new instance can be added to
  // created_ while it is being walked.
  disposed_ = true;
  *alive_ = false;
  try {
    disposeCts_.Cancel();
  } catch (...) {
    Engine::ReportException(std::current_exception());
  }
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
    Slot& slot = **it;
    if (slot.registration->dispose) {
      try {
        slot.registration->dispose(slot.instance);
      } catch (...) {
        Engine::ReportException(std::current_exception());
      }
    }
  }
  // Instances are released in a second pass, so every dispose hook runs while the container still
  // holds the others.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) (*it)->instance.reset();
  created_.clear();
}

}  // namespace plat::di
