#pragma once
// A screen-overlay canvas with a raycaster, an event system with pointer input, and
// helpers that place rectangles in screen pixels, for the pointer-driven UI tests.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/event/PointerInput.h"
#include "platform/ui/graphic/Image.h"

namespace plat::testing {

struct UiTestScene {
  UiTestScene() {
    auto canvasObject = GameObject::CreateUI("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    auto systemObject = GameObject::Create("EventSystem");
    system = systemObject->AddComponent<EventSystem>();
    input = systemObject->AddComponent<PointerInput>();
  }

  /// A UI object with an image covering `size` pixels from `lowerLeft` (screen pixels).
  std::shared_ptr<GameObject> MakeRect(const std::string& name, GameObject* parent, glm::vec2 lowerLeft,
                                       glm::vec2 size) const {
    auto go = GameObject::CreateUI(name, parent ? parent : &canvas->gameObject());
    auto& rect = static_cast<RectTransform&>(go->transform());
    rect.sizeDelta = size;
    rect.pivot = {0.0f, 0.0f};
    rect.set_position(glm::vec3(lowerLeft, 0.0f));
    go->AddComponent<Image>();
    return go;
  }

  std::shared_ptr<Canvas> canvas;
  std::shared_ptr<EventSystem> system;
  std::shared_ptr<PointerInput> input;
};

}  // namespace plat::testing
