#include "platform/engine/GameObject.h"

#include <algorithm>
#include <deque>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace plat {

namespace {
// A stack of plain entries that keeps its storage, for the activation walk.
template <class T>
struct WalkStack {
  std::unique_ptr<T[]> data;
  std::size_t size = 0;
  std::size_t capacity = 0;
  void Reserve(std::size_t needed) {
    if (needed <= capacity) return;
    const std::size_t grown = std::max<std::size_t>({needed, capacity * 2, 32});
    auto bigger = std::make_unique<T[]>(grown);
    std::copy(data.get(), data.get() + size, bigger.get());
    data = std::move(bigger);
    capacity = grown;
  }
};

// What one activation walk (and the walks nested in its callbacks) shares, on one stack per
// kind so that a warm toggle allocates nothing: the copies of the behaviour lists of objects
// whose behaviours make calls, and the children still to walk, each with the object it was
// copied from. A nested walk pushes above the entries of the walk that called it and cuts
// the stacks back to where it found them, so entries are reached by index. The copies hold
// plain pointers: while a walk runs, nothing it may reach is freed (see the graveyard), so a
// pointer copied at the start of a list is still safe to read when the walk gets to it,
// whatever the callbacks did meanwhile.
struct WalkStacks {
  WalkStack<Behaviour*> behaviours;
  struct Pending {
    GameObject* child;
    GameObject* parent;
  };
  WalkStack<Pending> pending;
  // How many walks are running (nested ones included) and what the objects destroyed
  // meanwhile left behind: their last references, released when the outermost walk ends.
  int depth = 0;
  std::vector<std::shared_ptr<Object>> graveyard;
};
thread_local WalkStacks t_walkStacks;

// Keeps an object destroyed during a walk until the walk ends; out of a walk it goes at once.
void Bury(std::shared_ptr<Object> object) {
  if (t_walkStacks.depth > 0 && object) t_walkStacks.graveyard.push_back(std::move(object));
}
}  // namespace

GameObject::GameObject(std::string name, bool rectTransform) : Object(std::move(name)) {
  std::shared_ptr<Transform> t;
  if (rectTransform) {
    t = MakeObject<RectTransform>();
  } else {
    t = MakeObject<Transform>();
  }
  t->gameObject_ = this;
  SetTransform(t.get());
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  for (auto& child : children_) {
    child->parent_ = nullptr;
    child->RefreshHierarchyState();
  }
  for (auto& c : components_) c->gameObject_ = nullptr;
}

std::shared_ptr<GameObject> GameObject::Create(std::string name, GameObject* parent) {
  auto go = MakeObject<GameObject>(std::move(name), false);
  go->AttachToScene(parent ? nullptr : &Engine::Current().scenes().GetActiveScene(), parent);
  return go;
}

std::shared_ptr<GameObject> GameObject::CreateUI(std::string name, GameObject* parent) {
  auto go = MakeObject<GameObject>(std::move(name), true);
  go->AttachToScene(parent ? nullptr : &Engine::Current().scenes().GetActiveScene(), parent);
  return go;
}

std::shared_ptr<GameObject> GameObject::CreateTemplate(std::string name, bool rectTransform) {
  auto go = MakeObject<GameObject>(std::move(name), rectTransform);
  go->isTemplate_ = true;
  return go;
}

void GameObject::AttachToScene(Scene* scene, GameObject* parent) {
  if (parent) {
    // A child of a template is part of the template: inert until instantiated.
    if (!parent->IsAlive()) throw std::logic_error("cannot attach under a destroyed object");
    parent_ = parent;
    parent->children_.push_back(SharedFromThis());
  } else {
    scene_ = scene;
    scene->AddRoot(SharedFromThis());
  }
  RefreshHierarchyState();
  RefreshActivation();
}

void GameObject::RefreshHierarchyState() noexcept {
  const bool value =
      activeSelf_ && IsAlive() && (parent_ ? parent_->activeInHierarchy_ : !isTemplate_ && scene_ != nullptr);
  if (value == activeInHierarchy_) return;
  // The flags below were exact for this object's old state: a child whose own state does
  // not change keeps its subtree as it is.
  activeInHierarchy_ = value;
  for (const auto& child : children_) child->RefreshHierarchyState();
}

void GameObject::SetTransform(Transform* transform) noexcept {
  transform_ = transform;
  rectTransform_ = dynamic_cast<RectTransform*>(transform);
}

Scene* GameObject::scene() const noexcept {
  const GameObject* go = this;
  while (go->parent_) go = go->parent_;
  return go->scene_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshHierarchyState();
  RefreshActivation();
}

void GameObject::Attach(const std::shared_ptr<Component>& component) {
  if (!IsAlive()) throw MissingReferenceException("cannot add a component to a destroyed object");
  if (auto t = std::dynamic_pointer_cast<Transform>(component)) {
    // A second transform replaces the first (a UI element's rectangle), keeping the placement.
    t->set_localPosition(transform_->localPosition());
    t->set_localRotation(transform_->localRotation());
    t->set_localScale(transform_->localScale());
    t->gameObject_ = this;
    components_.front()->gameObject_ = nullptr;
    components_.front()->MarkDestroyed();
    components_.front() = t;
    SetTransform(t.get());
    return;
  }
  component->gameObject_ = this;
  components_.push_back(component);
  if (Behaviour* b = component->behaviour_) {
    NoteOwnCallbacks(*b);
    behaviours_.push_back(b);
  }
  RefreshActivation();
}

void GameObject::NoteOwnCallbacks(Component& component) noexcept {
  if (Behaviour* b = component.behaviour_) b->ownCallbacks_ = component.OwnCallbacks();
}


inline void GameObject::NoteStopped(Behaviour& b) {
  // Once per behaviour until the sweep, and only in the list of the engine that has it.
  if (!b.queued_ || b.stopNoted_) return;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine || b.queueEngine_ != engine->serial_) return;
  b.stopNoted_ = true;
  engine->stoppedBehaviours_.push_back(b.queueIndex_);
}

void GameObject::QueueRunning(Engine& engine, Behaviour& b) {
  if (StillQueued(b)) return;
  auto strong = std::static_pointer_cast<Behaviour>(b.SharedSelf());
  if (!strong) return;
  engine.QueueBehaviour(strong);
  if (!b.started_) engine.QueueStart(strong);
}

[[gnu::noinline]] void GameObject::RunBehavioursFrom(GameObject& go, bool active, Engine* engine, std::size_t first) {
  const auto step = [&go, active, engine](Behaviour* b) {
    if (!b->IsAlive() || b->gameObject_ != &go) return;
    if (active && !b->awoken_) {
      b->awoken_ = true;
      if (b->ownCallbacks_ & Behaviour::kOwnAwake) Engine::RunGuarded([&] { b->Awake(); });
    }
    // The object's state now: a callback may have changed the hierarchy.
    const bool shouldRun = b->enabled_ && go.activeInHierarchy_ && b->IsAlive();
    if (shouldRun && !b->running_) {
      b->running_ = true;
      if (engine && !StillQueued(*b)) QueueRunning(*engine, *b);
      if (b->ownCallbacks_ & Behaviour::kOwnOnEnable) Engine::RunGuarded([&] { b->OnEnable(); });
    } else if (!shouldRun && b->running_) {
      b->running_ = false;
      NoteStopped(*b);
      if (b->ownCallbacks_ & Behaviour::kOwnOnDisable) Engine::RunGuarded([&] { b->OnDisable(); });
    }
  };
  const std::size_t count = go.behaviours_.size() - first;
  // The last of the list: nothing after it to keep.
  if (count == 1) {
    step(go.behaviours_[first]);
    return;
  }
  // The behaviours from `first` on as they are now, before any call: a callback may add or
  // remove components. A nested walk may grow the stack, so the copies are reached by index.
  auto& copies = t_walkStacks.behaviours;
  const std::size_t base = copies.size;
  copies.Reserve(base + count);
  std::copy(go.behaviours_.begin() + static_cast<std::ptrdiff_t>(first), go.behaviours_.end(), copies.data.get() + base);
  copies.size = base + count;
  for (std::size_t i = 0; i < count; ++i) step(t_walkStacks.behaviours.data[base + i]);
  t_walkStacks.behaviours.size = base;
}

inline void GameObject::RunBehaviours(GameObject& go, bool active, Engine* engine) {
  // Until a behaviour has a call to make, nothing can change the list: it is read in place.
  const std::size_t count = go.behaviours_.size();
  Behaviour* const* list = go.behaviours_.data();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b->IsAlive() || b->gameObject_ != &go) continue;
    const bool wake = active && !b->awoken_;
    const bool shouldRun = b->enabled_ && go.activeInHierarchy_;
    const bool running = b->running_;
    const unsigned char calls = static_cast<unsigned char>((wake ? Behaviour::kOwnAwake : 0) |
                                                           (shouldRun && !running ? Behaviour::kOwnOnEnable : 0) |
                                                           (!shouldRun && running ? Behaviour::kOwnOnDisable : 0));
    if (calls & b->ownCallbacks_) {
      RunBehavioursFrom(go, active, engine, i);
      return;
    }
    if (wake) b->awoken_ = true;
    if (shouldRun == running) continue;
    b->running_ = shouldRun;
    if (!shouldRun) {
      NoteStopped(*b);
    } else if (engine && !StillQueued(*b)) {
      QueueRunning(*engine, *b);
    }
  }
}

void GameObject::RefreshActivation() {
  if (!IsAlive()) return;
  WalkStacks& stacks = t_walkStacks;
  // Each walk cuts the stacks back to where it found them, also when it is left by an
  // exception; the outermost one then releases what the walks buried, last first, so a
  // destructor run then is out of any walk.
  struct Scope {
    WalkStacks& stacks;
    std::size_t behaviours, pending;
    explicit Scope(WalkStacks& s) : stacks(s), behaviours(s.behaviours.size), pending(s.pending.size) {
      ++stacks.depth;
    }
    ~Scope() {
      stacks.behaviours.size = behaviours;
      stacks.pending.size = pending;
      if (--stacks.depth > 0) return;
      while (!stacks.graveyard.empty()) {
        auto last = std::move(stacks.graveyard.back());
        stacks.graveyard.pop_back();
      }
    }
  } scope{stacks};
  Engine* engine = Engine::CurrentOrNull();
  // Depth first, without recursion: an object's behaviours, then its children as they are
  // after the behaviours' callbacks (put on the stack last first), each with its subtree
  // before the next.
  auto& pending = stacks.pending;
  GameObject* go = this;
  bool active = activeInHierarchy_;
  for (;;) {
    RunBehaviours(*go, active, engine);
    const std::size_t children = go->children_.size();
    if (children > 0) {
      pending.Reserve(pending.size + children);
      WalkStacks::Pending* top = pending.data.get() + pending.size + children;
      for (const auto& child : go->children_) *--top = {child.get(), go};
      pending.size += children;
    }
    // The next child to walk. A child that is inactive itself stays inactive in the
    // hierarchy, and so does its subtree: nothing of it changes. A live child still under
    // the object it was copied from takes that object's state as it is now; one moved
    // elsewhere by a callback is walked on its own.
    go = nullptr;
    while (pending.size > scope.pending) {
      const WalkStacks::Pending next = pending.data[--pending.size];
      GameObject* child = next.child;
      if (!child->activeSelf_ || !child->IsAlive()) continue;
      if (child->parent_ != next.parent) {
        child->RefreshActivation();
        continue;
      }
      go = child;
      active = next.parent->activeInHierarchy_;
      break;
    }
    if (!go) break;
  }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (isTemplate_ || (newParent && newParent->isTemplate_)) throw std::logic_error("templates cannot be re-parented");
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) throw std::invalid_argument("cannot parent an object under its own descendant");
  }
  const glm::mat4 world = transform_->localToWorldMatrix();
  Scene* targetScene = scene();
  auto self = SharedFromThis();
  DetachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(self);
  } else {
    scene_ = targetScene ? targetScene : &Engine::Current().scenes().GetActiveScene();
    scene_->AddRoot(self);
  }
  RefreshHierarchyState();
  if (worldPositionStays) {
    const glm::mat4 parentWorld = newParent ? newParent->transform_->localToWorldMatrix() : glm::mat4(1.0f);
    const glm::mat4 local = glm::inverse(parentWorld) * world;
    transform_->set_localPosition(glm::vec3(local[3]));
    transform_->set_localScale(glm::vec3(glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                                         glm::length(glm::vec3(local[2]))));
    const glm::mat3 rot(glm::vec3(local[0]) / transform_->localScale().x, glm::vec3(local[1]) / transform_->localScale().y,
                        glm::vec3(local[2]) / transform_->localScale().z);
    transform_->set_localRotation(glm::quat_cast(rot));
  }
  RefreshActivation();
}

void GameObject::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    std::erase_if(siblings, [this](const auto& c) { return c.get() == this; });
    parent_ = nullptr;
  } else if (scene_) {
    scene_->RemoveRoot(this);
    scene_ = nullptr;
  }
}

void GameObject::DestroyComponent(Component* component) {
  if (component == transform_) throw std::logic_error("a transform is destroyed with its object");
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  auto strong = *it;
  if (auto* b = component->behaviour_) {
    if (b->running_) {
      b->running_ = false;
      NoteStopped(*b);
      Engine::RunGuarded([&] { b->OnDisable(); });
    }
    if (b->awoken_) Engine::RunGuarded([&] { b->OnDestroy(); });
  }
  component->MarkDestroyed();
  std::erase_if(components_, [&](const auto& c) { return c.get() == component; });
  std::erase(behaviours_, component->behaviour_);
  component->gameObject_ = nullptr;
  Bury(std::move(strong));
}

void GameObject::DestroyNow() {
  if (!IsAlive()) return;
  auto keep = SharedFromThis();
  // Collect the subtree in pre-order.
  std::vector<std::shared_ptr<GameObject>> tree;
  tree.push_back(keep);
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (const auto& child : tree[i]->children_) tree.push_back(child);
  }
  for (auto& go : tree) {
    for (const auto& c : std::vector(go->components_)) {
      auto* b = c->behaviour_;
      if (b && b->running_) {
        b->running_ = false;
        NoteStopped(*b);
        Engine::RunGuarded([&] { b->OnDisable(); });
      }
    }
  }
  for (auto& go : tree) {
    for (const auto& c : std::vector(go->components_)) {
      auto* b = c->behaviour_;
      if (b && b->awoken_ && b->IsAlive()) Engine::RunGuarded([&] { b->OnDestroy(); });
      c->MarkDestroyed();
    }
    go->MarkDestroyed();
    go->RefreshHierarchyState();
  }
  DetachFromParent();
  const bool walking = t_walkStacks.depth > 0;
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject& go = **it;
    for (auto& child : go.children_) child->parent_ = nullptr;
    go.children_.clear();
    for (auto& c : go.components_) {
      c->gameObject_ = nullptr;
      if (walking) Bury(c);
    }
    go.components_.clear();
    go.behaviours_.clear();
    go.SetTransform(nullptr);
  }
  if (walking)
    for (auto& go : tree) Bury(std::move(go));
}

std::shared_ptr<GameObject> GameObject::CloneTree(const GameObject& original, bool asTemplate) {
  const bool rect = dynamic_cast<const RectTransform*>(original.transform_) != nullptr;
  auto copy = MakeObject<GameObject>(original.name(), rect);
  copy->activeSelf_ = original.activeSelf_;
  copy->layer_ = original.layer_;
  copy->tag_ = original.tag_;
  copy->isTemplate_ = asTemplate;
  auto t = std::static_pointer_cast<Transform>(original.transform_->Clone());
  t->gameObject_ = copy.get();
  copy->components_.front() = t;
  copy->SetTransform(t.get());
  for (std::size_t i = 1; i < original.components_.size(); ++i) {
    auto c = original.components_[i]->Clone();
    c->gameObject_ = copy.get();
    if (Behaviour* b = c->behaviour_) {
      NoteOwnCallbacks(*b);
      copy->behaviours_.push_back(b);
    }
    copy->components_.push_back(std::move(c));
  }
  for (const auto& child : original.children_) {
    auto childCopy = CloneTree(*child, false);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

std::shared_ptr<GameObject> GameObject::Instantiate(const GameObject& original, Transform* parent,
                                                    bool worldPositionStays) {
  if (!original.IsAlive()) throw MissingReferenceException("cannot instantiate a destroyed object");
  auto copy = CloneTree(original, false);
  copy->set_name(original.name() + "(Clone)");
  GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
  if (parentObject && worldPositionStays) {
    const glm::mat4 world = original.transform_->localToWorldMatrix();
    const glm::mat4 local = glm::inverse(parentObject->transform_->localToWorldMatrix()) * world;
    copy->transform_->set_localPosition(glm::vec3(local[3]));
  }
  copy->AttachToScene(parentObject ? nullptr : &Engine::Current().scenes().GetActiveScene(), parentObject);
  return copy;
}

}  // namespace plat
