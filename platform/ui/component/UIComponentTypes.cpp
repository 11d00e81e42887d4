/*
 * Teaches the component registry how to fill UI components from JSON. Each registration pairs a
 * type name with a reader, which receives the component and its JSON object and copies the
 * recognised fields across. Most optional fields keep the component's present value when they are
 * absent or null. Readers may also reach beyond their own component: some look up or add
 * neighbours on the same object, create a child or build a detached object tree. Because of that,
 * the order in which components are listed on an object can matter.
 */
#include "platform/ui/component/UIComponentTypes.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/control/Slider.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/list/VirtualList.h"
#include "platform/ui/render/Light.h"
#include "platform/ui/render/Volume.h"
#include "platform/ui/text/RichText.h"

namespace plat {
namespace {

// An absent or null field leaves `value` as it was, so callers load it with the present setting
// first. A value that cannot be converted throws the JSON library's type error.
template <class T>
void Value(const nlohmann::json& j, const char* key, T& value) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) value = it->get<T>();
}

void Number(const nlohmann::json& j, const char* key, float& value) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  // The explicit test also turns away booleans, which the JSON library would convert to a float,
  // `true` becoming 1. The message names the field.
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  value = it->get<float>();
}

void ReadImage(Image& image, const nlohmann::json& j) {
  if (const auto it = j.find("sprite"); it != j.end() && it->is_string()) image.set_spriteName(it->get<std::string>());
}

void ReadClipAnimation(ClipAnimation& clips, const nlohmann::json& j) {
  const auto it = j.find("states");
  if (it == j.end() || !it->is_array()) return;
  for (const auto& entry : *it) {
    if (!entry.is_object()) continue;
    // `loop` gives only the starting choice; a `wrapMode` that is present and not null replaces
    // it. An entry with `loop` true and `wrapMode` 0 therefore plays once.
    ClipWrapMode wrap = entry.value("loop", false) ? ClipWrapMode::Loop : ClipWrapMode::Once;
    if (const auto mode = entry.find("wrapMode"); mode != entry.end() && !mode->is_null())
      wrap = static_cast<ClipWrapMode>(mode->get<int>());
    clips.AddState(entry.value("name", std::string()), entry.value("length", 1.0f), wrap);
  }
}

ScrollRect::MovementType MovementTypeOf(const nlohmann::json& j) {
  const auto it = j.find("movementType");
  // Without the field the result is Elastic, whatever the scroll had before; the other scroll
  // settings keep their present values instead.
  if (it == j.end() || it->is_null()) return ScrollRect::MovementType::Elastic;
  const std::string name = it->get<std::string>();
  if (name == "Unrestricted") return ScrollRect::MovementType::Unrestricted;
  if (name == "Elastic") return ScrollRect::MovementType::Elastic;
  if (name == "Clamped") return ScrollRect::MovementType::Clamped;
  throw std::invalid_argument("movementType \"" + name + "\" is not Unrestricted, Elastic or Clamped");
}

/// The rectangle child `name` of `object`, made first among its children when there is none.
std::shared_ptr<RectTransform> ContentChild(GameObject& object, const std::string& name) {
  // Only direct children are compared, and the first with the name wins. If that child has no
  // RectTransform the result is null, and no second child is made.
  for (const auto& child : object.children())
    if (child->name() == name) return child->GetComponent<RectTransform>();
  auto made = GameObject::CreateUI(name, &object);
  made->transform().SetAsFirstSibling();
  return made->GetComponent<RectTransform>();
}

void ReadScrollRect(ScrollRect& scroll, const nlohmann::json& j) {
  // These five are read into locals before any setter runs, so a wrong type among them throws
  // while the scroll is still unchanged.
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

void ReadVirtualList(VirtualList& list, const nlohmann::json& j) {
  Value(j, "rowHeight", list.rowHeight);
  Value(j, "viewHeight", list.viewHeight);
  // Written as a negated comparison so that NaN is refused along with zero and negative heights.
  if (!(list.rowHeight > 0.0f)) throw std::invalid_argument("rowHeight must be above 0");
  // The lookup happens while this component is being read, so the ScrollRect must already be on
  // the object by then.
  const auto scroll = list.gameObject().GetComponent<ScrollRect>();
  if (!scroll) throw std::invalid_argument("a VirtualList needs a ScrollRect listed before it on its object");
  list.set_scrollRect(scroll);
  if (const auto it = j.find("rowTemplate"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) throw std::invalid_argument("rowTemplate is an object written inline");
    // The tree reader's errors are thrown again with the field's name in front, so that a failure
    // deep in the row's tree can be traced to this template. Whatever standard exception it was,
    // callers receive std::invalid_argument.
    try {
      list.rowTemplate = ObjectTreeReader::ReadDetached(*it);
    } catch (const std::exception& e) {
      throw std::invalid_argument(std::string("rowTemplate: ") + e.what());
    }
  }
}

void ReadVolume(Volume& volume, const nlohmann::json& j) {
  Value(j, "isGlobal", volume.isGlobal);
  Number(j, "weight", volume.weight);
  // A fresh profile is made for each read, so two volumes read from the same JSON do not share
  // one. Without the field the volume keeps the profile it has.
  if (const auto it = j.find("profile"); it != j.end() && !it->is_null())
    volume.profile = std::make_shared<VolumeProfile>(it->get<VolumeProfile>());
}

// Gives types without template fields the same reader signature as the rest; whatever their JSON
// holds is ignored.
template <class T>
void NoFields(T&, const nlohmann::json&) {}

void ReadButton(Button& button, const nlohmann::json& j) {
  const auto it = j.find("onClick");
  if (it == j.end() || it->is_null()) return;
  // The type test must come first, because `get_ref` throws on a value that is not a string.
  if (!it->is_string() || it->get_ref<const std::string&>().empty())
    throw std::invalid_argument("onClick names a handler (a non-empty text)");
  // A name component already on the object is reused, so reading again replaces the handler's name
  // and does not add a second component.
  auto name = button.gameObject().GetComponent<ClickHandlerName>();
  if (!name) name = button.gameObject().AddComponent<ClickHandlerName>();
  name->handlerName = it->get<std::string>();
}

// The limits before the value, which they clamp.
void ReadSlider(Slider& slider, const nlohmann::json& j) {
  float minValue = slider.minValue();
  float maxValue = slider.maxValue();
  // Taken before the limits change and set again at the end even when the JSON has no `value`,
  // which brings it inside the new limits: a present 0 under limits of 5 to 10 ends as 5.
  float value = slider.value();
  bool wholeNumbers = slider.wholeNumbers();
  Number(j, "minValue", minValue);
  Number(j, "maxValue", maxValue);
  Number(j, "value", value);
  Value(j, "wholeNumbers", wholeNumbers);
  slider.set_maxValue(maxValue);
  slider.set_minValue(minValue);
  slider.set_wholeNumbers(wholeNumbers);
  slider.SetValueWithoutNotify(value);
}

}  // namespace

// The strings are the keys by which templates refer to these types, so changing one breaks the
// templates that use it.
void UIComponentTypes::RegisterAll() {
  ComponentRegistry::Register<Button>("Button", ReadButton);
  ComponentRegistry::Register<RichText>("RichText", [](RichText& label, const nlohmann::json& j) {
    if (const auto it = j.find("text"); it != j.end() && it->is_string()) label.set_text(it->get<std::string>());
  });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", NoFields<CanvasGroup>);
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", NoFields<HorizontalLayoutGroup>);
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup", NoFields<VerticalLayoutGroup>);
  ComponentRegistry::Register<Image>("Image", ReadImage);
  ComponentRegistry::Register<RawImage>("RawImage", NoFields<RawImage>);
  ComponentRegistry::Register<InputField>("InputField", NoFields<InputField>);
  ComponentRegistry::Register<ClipAnimation>("ClipAnimation", ReadClipAnimation);
  ComponentRegistry::Register<ScrollRect>("ScrollRect", ReadScrollRect);
  ComponentRegistry::Register<VirtualList>("VirtualList", ReadVirtualList);
  ComponentRegistry::Register<Light>("Light", [](Light& light, const nlohmann::json& j) { Number(j, "intensity", light.intensity); });
  ComponentRegistry::Register<Volume>("Volume", ReadVolume);
  ComponentRegistry::Register<Slider>("Slider", ReadSlider);
}

}  // namespace plat
