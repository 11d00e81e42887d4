/*
 * Turns JSON descriptions into trees of game objects. Read makes a detached root and Fill sets it
 * up, recursing into the children. A JSON path is passed down alongside the node, so that an error
 * deep in the tree names its exact location. When anything throws, the roots made so far are
 * destroyed before the exception goes on.
 */
#include "platform/assets/ObjectTreeReader.h"

#include <stdexcept>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace plat {

namespace {

// A failure at a JSON location ("/children/0/components/1").
class TreeError : public std::invalid_argument {
 public:
  TreeError(const std::string& where, const std::string& what) : std::invalid_argument(Compose(where, what)) {}

 private:
  // Static because it runs before the base class is constructed. An empty path means the top node
  // and is shown as "/".
  static std::string Compose(const std::string& where, const std::string& what) {
    return "at " + (where.empty() ? std::string("/") : where) + ": " + what;
  }
};

// The length must match exactly; a shorter array is refused rather than padded.
template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() != N) throw TreeError(where, "expected an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> v{};
  for (int i = 0; i < N; ++i) {
    if (!j[static_cast<std::size_t>(i)].is_number()) throw TreeError(where, "expected numbers");
    v[i] = j[static_cast<std::size_t>(i)].get<float>();
  }
  return v;
}

void ReadTransform(Transform& t, const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) throw TreeError(where, "the transform is a JSON object");
  if (auto it = j.find("localPosition"); it != j.end()) t.set_localPosition(ReadVector<3>(*it, where + "/localPosition"));
  if (auto it = j.find("localScale"); it != j.end()) t.set_localScale(ReadVector<3>(*it, where + "/localScale"));
  // Null when the object has a plain Transform. That is an error only if the JSON names one of the
  // rectangle members below, so a plain object may still have a "transform".
  auto* rect = dynamic_cast<RectTransform*>(&t);
  const std::pair<const char*, glm::vec2 RectTransform::*> rectMembers[] = {
      {"anchorMin", &RectTransform::anchorMin},
      {"anchorMax", &RectTransform::anchorMax},
      {"pivot", &RectTransform::pivot},
      {"sizeDelta", &RectTransform::sizeDelta},
      {"anchoredPosition", &RectTransform::anchoredPosition},
  };
  for (const auto& [key, member] : rectMembers) {
    const auto it = j.find(key);
    if (it == j.end()) continue;
    if (!rect) throw TreeError(where + "/" + key, "a rectangle member needs \"rect\": true");
    rect->*member = ReadVector<2>(*it, where + "/" + key);
  }
}

// Only an absent key gives the fallback; an explicit null fails as the wrong type. The library's
// exception is replaced by one that carries the path.
template <class T>
T Member(const nlohmann::json& node, const char* key, T fallback, const std::string& where) {
  const auto it = node.find(key);
  if (it == node.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const nlohmann::json::exception&) {
    throw TreeError(where + "/" + key, "has the wrong JSON type");
  }
}

void CheckNode(const nlohmann::json& node, const std::string& where) {
  if (!node.is_object()) throw TreeError(where, "a scene object is a JSON object");
}

// Fills `go` (already made with the node's name and transform kind) from `node`.
void Fill(GameObject& go, const nlohmann::json& node, const std::string& where) {
  go.set_layer(Member<int>(node, "layer", 0, where));
  go.set_tag(Member<std::string>(node, "tag", "Untagged", where));
  if (auto it = node.find("transform"); it != node.end()) ReadTransform(go.transform(), *it, where + "/transform");
  // Components are created in array order and before any child exists.
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) throw TreeError(where + "/components", "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string at = where + "/components/" + std::to_string(i);
      try {
        ComponentRegistry::Create(go, (*it)[i]);
      } catch (const TreeError&) {
        throw;
      } catch (const std::exception& e) {
        throw TreeError(at, e.what());
      }
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) throw TreeError(where + "/children", "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string at = where + "/children/" + std::to_string(i);
      const nlohmann::json& child = (*it)[i];
      // Must come before the member reads: looking up a key in a non-object finds nothing, so a
      // stray number would otherwise become an object made of defaults.
      CheckNode(child, at);
      const auto name = Member<std::string>(child, "name", "New Game Object", at);
      // The child is attached to its parent before it is filled, so a failure further down leaves
      // it within the tree that Read destroys from the root.
      auto made = Member<bool>(child, "rect", false, at) ? GameObject::CreateUI(name, &go) : GameObject::Create(name, &go);
      Fill(*made, child, at);
    }
  }
  // Set last, when the object's components and children are already in place.
  go.SetActive(Member<bool>(node, "active", true, where));
}

std::shared_ptr<GameObject> Read(const nlohmann::json& node, const std::string& where) {
  CheckNode(node, where);
  auto root = GameObject::CreateTemplate(Member<std::string>(node, "name", "New Game Object", where),
                                        Member<bool>(node, "rect", false, where));
  try {
    Fill(*root, node, where);
  } catch (...) {
    // Dropping the pointer is not relied on to dispose of the half-built tree; it is destroyed
    // explicitly, and the original exception continues.
    Object::DestroyImmediate(root.get());
    throw;
  }
  return root;
}

// Tests by doing: each component from the second on is cloned and the copy thrown away, and a
// throw marks it as not cloneable. The path is built from object names, such as
// "Dialog/Panel/Button", not from JSON positions. An object is checked before its children, so the
// outermost offender on a branch is reported.
void CheckCloneableAt(const GameObject& go, const std::string& path) {
  for (std::size_t i = 1; i < go.components().size(); ++i) {
    try {
      (void)go.components()[i]->Clone();
    } catch (const std::exception&) {
      throw std::invalid_argument("a component of \"" + path + "\" cannot be copied into a clone");
    }
  }
  for (const auto& child : go.children()) CheckCloneableAt(*child, path + "/" + child->name());
}

}  // namespace

std::shared_ptr<GameObject> ObjectTreeReader::ReadDetached(const nlohmann::json& node) { return Read(node, ""); }

std::vector<std::shared_ptr<GameObject>> ObjectTreeReader::ReadSceneRoots(const nlohmann::json& scene) {
  if (!scene.is_object()) throw TreeError("", "a scene is a JSON object");
  std::vector<std::shared_ptr<GameObject>> roots;
  const auto it = scene.find("roots");
  // A scene without "roots" is valid and empty.
  if (it == scene.end()) return roots;
  if (!it->is_array()) throw TreeError("/roots", "expected an array");
  try {
    for (std::size_t i = 0; i < it->size(); ++i) roots.push_back(Read((*it)[i], "/roots/" + std::to_string(i)));
  } catch (...) {
    // Read has already destroyed the root that failed; this destroys the finished ones before it,
    // so the caller gets all the roots or none.
    for (auto& root : roots) Object::DestroyImmediate(root.get());
    throw;
  }
  return roots;
}

void ObjectTreeReader::CheckCloneable(const GameObject& root) { CheckCloneableAt(root, root.name()); }

}  // namespace plat
