#pragma once
// ObjectTreeReader: builds scene-object trees from their JSON description, the form in
// which template (".prefab") and scene (".scene") assets are stored.
//
// One object:
//   {"name": "Dialog", "active": true, "layer": 5, "tag": "Untagged", "rect": true,
//    "transform": {"localPosition": [0, 0, 0], "localScale": [1, 1, 1],
//                  "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                  "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
//    "components": [{"$type": "Button", "interactable": false}],
//    "children": [ ...objects... ]}
// Every member is optional: the name defaults to "New Game Object", "rect" (a
// RectTransform, whose five rectangle members are then allowed) to false, the rest to
// the engine's defaults. Components are made by the ComponentRegistry. Unknown
// members are ignored.
//
// A scene: {"name": "Title", "roots": [ ...objects... ]}.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"

namespace plat {

class ObjectTreeReader {
 public:
  /// Builds the tree `node` describes outside every scene: like a template it is
  /// inert (no life-cycle calls) and Instantiate copies it, and it may hold children.
  /// Throws std::invalid_argument naming the JSON location of the first problem; the
  /// part built so far is destroyed.
  [[nodiscard]] static std::shared_ptr<GameObject> ReadDetached(const nlohmann::json& node);

  /// Builds the root objects of a scene description, each as ReadDetached does.
  [[nodiscard]] static std::vector<std::shared_ptr<GameObject>> ReadSceneRoots(const nlohmann::json& scene);

  /// Throws std::invalid_argument naming the first object of the tree whose
  /// components cannot be copied into a clone.
  static void CheckCloneable(const GameObject& root);
};

}  // namespace plat
