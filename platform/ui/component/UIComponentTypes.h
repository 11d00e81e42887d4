#pragma once
// UIComponentTypes: names the UI toolkit's component types for templates and scenes
// (plat::ComponentRegistry), each with the fields a template may give it:
//   "Button"         {"onClick": the name of its handler, kept in a ClickHandlerName on
//                     the same object for the view that binds it}
//   "RichText"       {"text": the label's text as the layout gives it}
//   "CanvasGroup", "HorizontalLayoutGroup"     no fields
//   "Image"          {"sprite": name}
//   "ClipAnimation"  {"states": [{"name", "length" (seconds, 1 unless given),
//                     "wrapMode" (0 once, 1 loop) or "loop": true}]}
//   "ScrollRect"     {"horizontal", "vertical", "movementType" ("Unrestricted", "Elastic",
//                     "Clamped"), "elasticity", "inertia", "decelerationRate", "content":
//                     the name of its content child, made first among its children when missing}
//   "VirtualList"    {"rowHeight" (above 0), "viewHeight", "rowTemplate": an object tree
//                     written inline}; a ScrollRect listed before it on its object
//   "Light"          {"intensity"}
//   "Volume"         {"isGlobal", "weight", "profile": a VolumeProfile}
//   "Slider"         {"minValue", "maxValue", "wholeNumbers", "value" (set without notice,
//                     clamped to the limits)}
// The framework's start calls it (kiv::FrameworkComponentRegistry), as does the lowest
// framework registry whose templates hold these types; registering again replaces the
// entries with the same ones. A field of the wrong kind fails the template's read with
// std::invalid_argument or the JSON library's type error. Main thread only.

namespace plat {

class UIComponentTypes {
 public:
  static void RegisterAll();
};

}  // namespace plat
