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
// Counts the changes that can change an object's state in the hierarchy: activation,
// parenting and destruction. A state read when the count was the same is still true, so the
// activation walk reads it again only after a callback that changed the hierarchy.
thread_local std::uint64_t g_hierarchyEpoch = 0;

void NoteHierarchyChange() noexcept { ++g_hierarchyEpoch; }

// What one activation walk (and the walks nested in its callbacks) shares: the copies of
// the behaviour and child lists it goes through, on one stack per kind, so that a warm
// toggle allocates nothing; a nested walk may grow them, so entries are reached by index.
// The copies hold plain pointers: while a walk runs, nothing it may reach is freed (see
// the graveyard), so a pointer copied at the start of a list is still safe to read when
// the walk gets to it, whatever the callbacks did meanwhile.
struct WalkStacks {
  std::vector<Behaviour*> behaviours;
  std::vector<GameObject*> children;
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

// A copy of one object's list as a walk takes it: a few entries in place, more on the
// walk's stack (a nested walk may grow the stack, so those are reached by index). The
// stack is cut back when the node is done; a walk left by an exception leaves entries above
// its start, which the outermost walk's end clears.
template <class T>
struct ListCopy {
  static constexpr std::size_t kInPlace = 4;
  std::vector<T*>& stack;
  std::size_t base = 0;
  std::size_t count = 0;
  T* inPlace[kInPlace];
  explicit ListCopy(std::vector<T*>& s) : stack(s) {}
  ListCopy(const ListCopy&) = delete;
  ListCopy& operator=(const ListCopy&) = delete;
  ~ListCopy() {
    if (count > kInPlace) stack.resize(base);
  }
  void Add(T* item) {
    if (count < kInPlace) {
      inPlace[count++] = item;
      return;
    }
    if (count == kInPlace) {
      base = stack.size();
      stack.insert(stack.end(), inPlace, inPlace + kInPlace);
    }
    stack.push_back(item);
    ++count;
  }
  T* operator[](std::size_t i) const { return count > kInPlace ? stack[base + i] : inPlace[i]; }
};
}  // namespace

GameObject::GameObject(std::string name, bool rectTransform) : Object(std::move(name)) {
  std::shared_ptr<Transform> t;
  if (rectTransform) {
    t = MakeObject<RectTransform>();
  } else {
    t = MakeObject<Transform>();
  }
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  if (!children_.empty()) NoteHierarchyChange();
  for (auto& child : children_) child->parent_ = nullptr;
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
  NoteHierarchyChange();
  RefreshActivation();
}

bool GameObject::activeInHierarchy() const noexcept {
  for (const GameObject* go = this;; go = go->parent_) {
    if (!go->activeSelf_ || !go->IsAlive()) return false;
    if (!go->parent_) return !go->isTemplate_ && go->scene_ != nullptr;
  }
}

Scene* GameObject::scene() const noexcept {
  const GameObject* go = this;
  while (go->parent_) go = go->parent_;
  return go->scene_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  NoteHierarchyChange();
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
    transform_ = t.get();
    return;
  }
  component->gameObject_ = this;
  components_.push_back(component);
  RefreshActivation();
}


void GameObject::RefreshActivation() {
  if (!IsAlive()) return;
  // The walk proper: `active` is the object's state in the hierarchy as just read.
  struct Walk {
    static void Run(GameObject& go, bool active, Engine* engine, WalkStacks& stacks) {
      // The object's state in the hierarchy, read again after any hierarchy change (which a
      // callback may make) before it is used.
      bool activeNow = active;
      std::uint64_t readAt = g_hierarchyEpoch;
      // Go over the behaviours as they were at the start: a callback may add or remove
      // components. Only behaviours have callbacks, so only they are taken.
      {
        ListCopy<Behaviour> behaviours(stacks.behaviours);
        for (const auto& c : go.components_)
          if (Behaviour* b = c->behaviour_) behaviours.Add(b);
        for (std::size_t i = 0; i < behaviours.count; ++i) {
          Behaviour* b = behaviours[i];
          if (!b->IsAlive() || b->gameObject_ != &go) continue;
          if (active && !b->awoken_) {
            b->awoken_ = true;
            Engine::RunGuarded([&] { b->Awake(); });
          }
          if (readAt != g_hierarchyEpoch) {
            activeNow = go.activeInHierarchy();
            readAt = g_hierarchyEpoch;
          }
          const bool shouldRun = b->enabled_ && activeNow && b->IsAlive();
          if (shouldRun && !b->running_) {
            b->running_ = true;
            if (engine) Queue(*engine, *b);
            Engine::RunGuarded([&] { b->OnEnable(); });
          } else if (!shouldRun && b->running_) {
            b->running_ = false;
            if (Engine* stopping = Engine::CurrentOrNull()) stopping->NoteBehaviourStopped();
            Engine::RunGuarded([&] { b->OnDisable(); });
          }
        }
      }
      if (go.children_.empty()) return;
      // The children as they were after the behaviours' callbacks, by the same rule.
      ListCopy<GameObject> children(stacks.children);
      for (const auto& child : go.children_) children.Add(child.get());
      // A child that is inactive itself stays inactive in the hierarchy, and so does its
      // subtree: nothing of it changes. A live child still under this object takes this
      // object's state, read again only when the hierarchy changed since.
      for (std::size_t i = 0; i < children.count; ++i) {
        GameObject* child = children[i];
        if (!child->activeSelf_ || !child->IsAlive()) continue;
        if (child->parent_ != &go) {
          child->RefreshActivation();
          continue;
        }
        if (readAt != g_hierarchyEpoch) {
          activeNow = go.activeInHierarchy();
          readAt = g_hierarchyEpoch;
        }
        Run(*child, activeNow, engine, stacks);
      }
    }

    // A behaviour starting to run joins the passes it uses, the engine's list and the
    // starts, where it is not there already (stopped and running again within a frame, it is).
    static void Queue(Engine& engine, Behaviour& b) {
      constexpr unsigned char kAllPasses = Behaviour::kFixedUpdatePass | Behaviour::kUpdatePass | Behaviour::kLateUpdatePass;
      if (b.queued_ && b.started_ && static_cast<unsigned char>(b.inPasses_ | b.unusedPasses_) == kAllPasses) return;
      auto strong = std::static_pointer_cast<Behaviour>(b.SharedSelf());
      if (!strong) return;
      engine.QueueBehaviour(strong);
      if (!b.started_) engine.QueueStart(strong);
    }
  };
  WalkStacks& stacks = t_walkStacks;
  // The outermost walk releases what the walks buried, last first, once all have ended;
  // a destructor run then is out of any walk.
  struct Depth {
    WalkStacks& stacks;
    explicit Depth(WalkStacks& s) : stacks(s) { ++stacks.depth; }
    ~Depth() {
      if (--stacks.depth > 0) return;
      stacks.behaviours.clear();
      stacks.children.clear();
      while (!stacks.graveyard.empty()) {
        auto last = std::move(stacks.graveyard.back());
        stacks.graveyard.pop_back();
      }
    }
  } depth{stacks};
  Walk::Run(*this, activeInHierarchy(), Engine::CurrentOrNull(), stacks);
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
  NoteHierarchyChange();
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
  NoteHierarchyChange();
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
      if (Engine* stopping = Engine::CurrentOrNull()) stopping->NoteBehaviourStopped();
      Engine::RunGuarded([&] { b->OnDisable(); });
    }
    if (b->awoken_) Engine::RunGuarded([&] { b->OnDestroy(); });
  }
  component->MarkDestroyed();
  std::erase_if(components_, [&](const auto& c) { return c.get() == component; });
  component->gameObject_ = nullptr;
  Bury(std::move(strong));
}

void GameObject::DestroyNow() {
  if (!IsAlive()) return;
  auto keep = SharedFromThis();
  NoteHierarchyChange();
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
      if (Engine* stopping = Engine::CurrentOrNull()) stopping->NoteBehaviourStopped();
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
    go.transform_ = nullptr;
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
  copy->transform_ = t.get();
  for (std::size_t i = 1; i < original.components_.size(); ++i) {
    auto c = original.components_[i]->Clone();
    c->gameObject_ = copy.get();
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
