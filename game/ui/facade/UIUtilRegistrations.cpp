#include "game/ui/facade/UIUtilRegistrations.h"

#include <memory>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/ui/cutscene/GameCutSceneViews.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/fade/UIGameFades.h"
#include "platform/assets/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace nerolu {

void UIUtilRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled("UIUtil")) {
    root.Fill("UIUtil", [](plat::di::ContainerBuilder& builder) {
      builder.Register<UIUtil>([](plat::di::IObjectResolver& r) {
        return std::make_shared<UIUtil>(r.TryResolve<kiv::UIDialogProvider>(), r.TryResolve<kiv::UIFadeProvider>(),
                                        r.TryResolve<kiv::UICutSceneProvider>(), r.TryResolve<kiv::UILoadingProvider>());
      });
      builder.RegisterBuildCallback([](plat::di::IObjectResolver& r) { (void)r.Resolve<UIUtil>(); });
    });
  }
  if (!root.IsFilled("DialogBuilder")) {
    root.Fill("DialogBuilder", [](plat::di::ContainerBuilder& builder) { GameDialogViews::RegisterViewModels(builder); });
  }
  if (!root.IsFilled("UINewsDialogViewModel")) {
    root.Fill("UINewsDialogViewModel", [](plat::di::ContainerBuilder& builder) { builder.Register<UINewsDialogViewModel>(); });
  }
  if (!root.IsFilled("FadeBuilder")) {
    root.Fill("FadeBuilder", [](plat::di::ContainerBuilder& builder) {
      builder.Register<UITipsFadeViewModel>();
      builder.Register<UICloudFadeViewModel>();
      builder.Register<UISeagullFadeViewModel>();
    });
  }
}

void UIUtilRegistrations::RegisterComponents() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UITipsFade>("UITipsFade", [](UITipsFade& f, const nlohmann::json& j) {
    kiv::UITimeLineFadeBase::ReadTemplateFields(f, j);
  });
  ComponentRegistry::Register<UICloudFade>("UICloudFade", &UICloudFade::ReadTemplateFields);
  ComponentRegistry::Register<UISeagullFade>("UISeagullFade", &UISeagullFade::ReadTemplateFields);
  GameDialogViews::RegisterComponents();
  GameCutSceneViews::RegisterComponents();
}

}  // namespace nerolu
