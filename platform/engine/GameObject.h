#pragma once
// GameObject: a node of a scene: name, active flag, layer, tag, children in order, and
// the components attached to it (a Transform first).
//
// A GameObject belongs to the scene it was created in (or to whoever holds it, for a
// template that is in no scene). Children belong to their parent. Everyone else keeps
// std::weak_ptr.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace plat {

class Engine;
class Scene;

class GameObject final : public Object {
 public:
  /// Use Create(); public only for the engine's allocation.
  GameObject(std::string name, bool rectTransform);
  ~GameObject() override;

  /// A new active object at the root of the active scene, or under `parent` (under a
  /// template it becomes part of the template).
  static std::shared_ptr<GameObject> Create(std::string name = "New Game Object", GameObject* parent = nullptr);
  /// The same with a RectTransform in place of the Transform (a UI element).
  static std::shared_ptr<GameObject> CreateUI(std::string name = "New Game Object", GameObject* parent = nullptr);
  /// A new object in no scene: a template that Instantiate copies. It and the children
  /// created under it get no life-cycle calls.
  static std::shared_ptr<GameObject> CreateTemplate(std::string name, bool rectTransform = false);

  /// A copy of `original` and its children, named with "(Clone)", under `parent` or
  /// at the root of the active scene. Components are copied through Component::Clone;
  /// the copies are awoken and enabled after the whole tree exists.
  static std::shared_ptr<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr,
                                                 bool worldPositionStays = false);

  // --- state ---------------------------------------------------------------------------
  [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
  /// Active itself and under active parents, alive, in a scene (templates never are).
  [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
  void SetActive(bool value);
  [[nodiscard]] int layer() const noexcept { return layer_; }
  void set_layer(int layer) noexcept { layer_ = layer; }
  [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool IsTemplate() const noexcept { return isTemplate_; }
  /// The scene this object's root belongs to; null for templates and destroyed objects.
  [[nodiscard]] Scene* scene() const noexcept;

  // --- hierarchy -----------------------------------------------------------------------
  [[nodiscard]] Transform& transform() const noexcept { return *transform_; }
  /// The transform as a UI element's rectangle, or null for a plain Transform.
  [[nodiscard]] RectTransform* rectTransformOrNull() const noexcept { return rectTransform_; }
  [[nodiscard]] GameObject* parent() const noexcept { return parent_; }
  [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& children() const noexcept { return children_; }
  /// Re-parents this object (null: to the root of its scene).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  [[nodiscard]] std::shared_ptr<GameObject> SharedFromThis() const {
    return std::static_pointer_cast<GameObject>(SharedSelf());
  }

  // --- components ----------------------------------------------------------------------
  /// Attaches a new component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  std::shared_ptr<T> AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive plat::Component");
    auto component = MakeObject<T>(std::forward<Args>(args)...);
    Attach(component);
    return component;
  }
  /// The first component of type T (or derived from it), or null.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> GetComponent() const {
    for (const auto& c : components_) {
      if (auto typed = std::dynamic_pointer_cast<T>(c)) return typed;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<std::shared_ptr<T>> GetComponents() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& c : components_) {
      if (auto typed = std::dynamic_pointer_cast<T>(c)) out.push_back(std::move(typed));
    }
    return out;
  }
  /// The first T on this object or its descendants, depth first.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (auto found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<std::shared_ptr<T>> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  [[nodiscard]] const std::vector<std::shared_ptr<Component>>& components() const noexcept { return components_; }

 private:
  friend class Object;
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Behaviour;

  template <class T>
  void CollectInChildren(std::vector<std::shared_ptr<T>>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : GetComponents<T>()) out.push_back(std::move(c));
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  void Attach(const std::shared_ptr<Component>& component);
  void AttachToScene(Scene* scene, GameObject* parent);
  void DetachFromParent();
  // Calls Awake/OnEnable or OnDisable on behaviours whose running state changed.
  void RefreshActivation();
  // The walk's step for one object: its behaviours' Awake/OnEnable/OnDisable, with
  // `active` its state when the walk reached it. Behaviours whose change calls nothing of
  // their own only change state; from the first one that makes a call, the rest are taken
  // from a copy (RunBehavioursFrom).
  static void RunBehaviours(GameObject& go, bool active, Engine* engine);
  static void RunBehavioursFrom(GameObject& go, bool active, Engine* engine, std::size_t first);
  // A behaviour starting to run joins the passes it uses, the engine's list and the starts,
  // where it is not there already (stopped and running again within a frame, it is).
  static void QueueRunning(Engine& engine, Behaviour& b);
  static bool StillQueued(const Behaviour& b) noexcept {
    constexpr unsigned char kAllPasses =
        Behaviour::kFixedUpdatePass | Behaviour::kUpdatePass | Behaviour::kLateUpdatePass;
    return b.queued_ && b.started_ && static_cast<unsigned char>(b.inPasses_ | b.unusedPasses_) == kAllPasses;
  }
  // A behaviour stopped running: the running engine looks at it again at the frame's end.
  static void NoteStopped(Behaviour& b);
  // Takes the callbacks the component's class defines itself, once attached.
  static void NoteOwnCallbacks(Component& component) noexcept;
  // Sets activeInHierarchy_ again from this object's own state and its parent's, and
  // passes a change down the subtree. Called by every change of activation, parenting or
  // destruction, before any callback runs, so the flag is always exact.
  void RefreshHierarchyState() noexcept;
  void SetTransform(Transform* transform) noexcept;
  void DestroyComponent(Component* component);
  // Runs OnDisable then OnDestroy through the subtree and releases it.
  void DestroyNow();
  static std::shared_ptr<GameObject> CloneTree(const GameObject& original, bool asTemplate);

  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  Transform* transform_ = nullptr;
  RectTransform* rectTransform_ = nullptr;  // transform_ when it is a RectTransform
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  // The behaviours among components_, in the same order: what the activation walk visits.
  std::vector<Behaviour*> behaviours_;
};

}  // namespace plat
