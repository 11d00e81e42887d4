#include "game/ui/list/scroll/ScrollListComponentRegistry.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/list/scroll/UICardSelectButton.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VirtualList.h"

namespace nerolu {
namespace {

template <class T>
void Value(const nlohmann::json& j, const char* key, T& value) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) value = it->get<T>();
}

plat::ScrollRect::MovementType MovementTypeOf(const nlohmann::json& j) {
  const auto it = j.find("movementType");
  if (it == j.end() || it->is_null()) return plat::ScrollRect::MovementType::Elastic;
  const std::string name = it->get<std::string>();
  if (name == "Unrestricted") return plat::ScrollRect::MovementType::Unrestricted;
  if (name == "Elastic") return plat::ScrollRect::MovementType::Elastic;
  if (name == "Clamped") return plat::ScrollRect::MovementType::Clamped;
  throw std::invalid_argument("movementType \"" + name + "\" is not Unrestricted, Elastic or Clamped");
}

/// The rectangle child `name` of `object`, made first among its children when there is none.
std::shared_ptr<plat::RectTransform> ContentChild(plat::GameObject& object, const std::string& name) {
  for (const auto& child : object.children())
    if (child->name() == name) return child->GetComponent<plat::RectTransform>();
  auto made = plat::GameObject::CreateUI(name, &object);
  made->transform().SetAsFirstSibling();
  return made->GetComponent<plat::RectTransform>();
}

void ReadScrollRect(plat::ScrollRect& scroll, const nlohmann::json& j) {
  bool horizontal = scroll.horizontal();
  bool vertical = scroll.vertical();
  float elasticity = scroll.elasticity();
  bool inertia = scroll.inertia();
  float deceleration = scroll.decelerationRate();
  Value(j, "horizontal", horizontal);
  Value(j, "vertical", vertical);
  Value(j, "elasticity", elasticity);
  Value(j, "inertia", inertia);
  Value(j, "decelerationRate", deceleration);
  scroll.set_horizontal(horizontal);
  scroll.set_vertical(vertical);
  scroll.set_movementType(MovementTypeOf(j));
  scroll.set_elasticity(elasticity);
  scroll.set_inertia(inertia);
  scroll.set_decelerationRate(deceleration);
  if (const auto it = j.find("content"); it != j.end() && !it->is_null())
    scroll.set_content(ContentChild(scroll.gameObject(), it->get<std::string>()));
}

void ReadVirtualList(plat::VirtualList& list, const nlohmann::json& j) {
  Value(j, "rowHeight", list.rowHeight);
  Value(j, "viewHeight", list.viewHeight);
  if (!(list.rowHeight > 0.0f)) throw std::invalid_argument("rowHeight must be above 0");
  const auto scroll = list.gameObject().GetComponent<plat::ScrollRect>();
  if (!scroll) throw std::invalid_argument("a VirtualList needs a ScrollRect listed before it on its object");
  list.set_scrollRect(scroll);
  if (const auto it = j.find("rowTemplate"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) throw std::invalid_argument("rowTemplate is an object written inline");
    try {
      list.rowTemplate = plat::ObjectTreeReader::ReadDetached(*it);
    } catch (const std::exception& e) {
      throw std::invalid_argument(std::string("rowTemplate: ") + e.what());
    }
  }
}

}  // namespace

void ScrollListComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  if (!ComponentRegistry::Contains("ScrollRect")) ComponentRegistry::Register<plat::ScrollRect>("ScrollRect", ReadScrollRect);
  if (!ComponentRegistry::Contains("VirtualList"))
    ComponentRegistry::Register<plat::VirtualList>("VirtualList", ReadVirtualList);
  if (!ComponentRegistry::Contains("UICardSelectButton"))
    ComponentRegistry::Register<UICardSelectButton>("UICardSelectButton", [](UICardSelectButton&, const nlohmann::json&) {});
}

}  // namespace nerolu
