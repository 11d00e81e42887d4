#pragma once
// UIComponentRegistry: registers the framework's UI component types with
// plat::ComponentRegistry by their class names, so that template assets can hold them:
// "UITouchGuard", "UIPartsBase", "UIPartsDisableAnimationBase", "UISplashBase",
// "UISimpleSplash", "UICamera", "UILoading", the framework dialogs "UIAlertDialog",
// "UIConfirmDialog", "UIFatalErrorDialog", the fade "UIColorFade", the banner
// "UINotification" and the cut scenes "UIActiveCutScene", "UITimeLineCutScene", each
// with its own template fields. Other UI types read UIBase::ReadTemplateFields
// ("simpleAnimation", "parentView"); game UI types register the same way:
//   plat::ComponentRegistry::Register<UIHome>("UIHome", &UIBase::ReadTemplateFields);

namespace kiv {

class UIComponentRegistry {
 public:
  /// Registers (or re-registers) every framework UI component type.
  static void RegisterAll();
};

}  // namespace kiv
