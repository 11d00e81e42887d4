/*
 * Hands registration functions to the shared root scope and tells the component registry how to
 * build view classes named in templates. InstallRootRegistrations works on named places and tests
 * each one before filling it, so calling it twice changes nothing the second time.
 * RegisterComponents is separate and touches no container: it pairs a class name with the function
 * that reads that class's JSON fields. Neither method keeps state here.
 */
#include "game/ui/facade/UIUtilRegistrations.h"

#include <memory>
#include <utility>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/ui/cutscene/GameCutSceneViews.h"
#include "game/ui/dialog/CutSceneBuilder.h"
#include "game/ui/dialog/DialogBuilder.h"
#include "game/ui/dialog/FadeBuilder.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "game/ui/dialog/LoadingBuilder.h"
#include "game/ui/dialog/NotificationBuilder.h"
#include "game/ui/dialog/PageCommonBuilder.h"
#include "game/ui/dialog/overlay/GameOverlayViews.h"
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
      // The factory runs inside the container, so the four providers come from the resolver it is
      // given and not from this scope.
      builder.Register<UIUtil>([](plat::di::IObjectResolver& r) {
        return std::make_shared<UIUtil>(r.TryResolve<kiv::UIDialogProvider>(), r.TryResolve<kiv::UIFadeProvider>(),
                                        r.TryResolve<kiv::UICutSceneProvider>(), r.TryResolve<kiv::UILoadingProvider>());
      });
      builder.RegisterBuildCallback([](plat::di::IObjectResolver& r) { (void)r.Resolve<UIUtil>(); });
    });
  }
  // Capturing root by reference is fine because the lambda is used only within this call. The
  // registration is moved only when the place is free.
  const auto fill = [&root](const char* name, ProjectRegistrations::Registration registration) {
    if (!root.IsFilled(name)) root.Fill(name, std::move(registration));
  };
  fill("DialogBuilder", &DialogBuilder::ContainerBuild);
  // This place has no builder function: the type is registered directly, without a factory.
  fill("UINewsDialogViewModel", [](plat::di::ContainerBuilder& builder) { builder.Register<UINewsDialogViewModel>(); });
  fill("CutSceneBuilder", &CutSceneBuilder::ContainerBuild);
  fill("LoadingBuilder", &LoadingBuilder::ContainerBuild);
  fill("PageCommonBuilder", &PageCommonBuilder::ContainerBuild);
  fill("FadeBuilder", &FadeBuilder::ContainerBuild);
  fill("NotificationBuilder", &NotificationBuilder::ContainerBuild);
}

void UIUtilRegistrations::RegisterComponents() {
  using plat::ComponentRegistry;
  // The quoted name must match the one used in the templates.
  ComponentRegistry::Register<UITipsFade>("UITipsFade", &UITipsFade::ReadTemplateFields);
  ComponentRegistry::Register<UICloudFade>("UICloudFade", &UICloudFade::ReadTemplateFields);
  ComponentRegistry::Register<UISeagullFade>("UISeagullFade", &UISeagullFade::ReadTemplateFields);
  GameDialogViews::RegisterComponents();
  GameCutSceneViews::RegisterComponents();
  GameOverlayViews::RegisterComponents();
}

}  // namespace nerolu
