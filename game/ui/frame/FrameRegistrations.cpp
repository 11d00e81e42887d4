/*
 * Puts the page frame's view models and settings into the dependency containers, the player icon's
 * in the root scope and the rest in the game-play scope. Only factories are handed over here; no
 * model is created by the call itself. Each place is filled only if IsFilled denies it, so a
 * second call changes nothing.
 */
#include "game/ui/frame/FrameRegistrations.h"

#include <memory>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/settings/InGameSettings.h"
#include "game/app/gameplay/GamePlayPlaces.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/ui/frame/background/FishingDeckBgColorInfo.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"

namespace nerolu {

void FrameRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled("UIPlayerIconBtnViewModel")) {
    root.Fill("UIPlayerIconBtnViewModel", [](plat::di::ContainerBuilder& builder) {
      builder.Register<UIPlayerIconBtnViewModel>(
          [](plat::di::IObjectResolver&) { return std::make_shared<UIPlayerIconBtnViewModel>(); });
    });
  }
  auto& gamePlay = GamePlayPlaces::Places();
  // The reference capture is enough because this lambda is used only inside the function; the
  // registrations it passes on capture nothing.
  auto fill = [&gamePlay](const char* name, GamePlayPlaces::Registration registration) {
    if (!gamePlay.IsFilled(name)) gamePlay.Fill(name, std::move(registration));
  };
  fill("UIPageHeaderViewModel", [](plat::di::ContainerBuilder& builder) {
    builder.Register<UIPageHeaderViewModel>([](plat::di::IObjectResolver& r) {
      // A scope that lacks the service or the icon model does not stop the factory here: Create
      // gets whatever TryResolve gives.
      return UIPageHeaderViewModel::Create(r.TryResolve<PageCommonInfoService>(), r.TryResolve<UIPlayerIconBtnViewModel>());
    });
  });
  fill("UIPageFooterViewModel", [](plat::di::ContainerBuilder& builder) {
    builder.Register<UIPageFooterViewModel>(
        [](plat::di::IObjectResolver& r) { return UIPageFooterViewModel::Create(r.TryResolve<UIPlayerIconBtnViewModel>()); });
  });
  fill("InGameSettings", [](plat::di::ContainerBuilder& builder) {
    builder.Register<InGameSettings>([](plat::di::IObjectResolver&) { return std::make_shared<InGameSettings>(); });
  });
  // The type registered is the interface, so users resolve IFishingDeckViewModel and do not depend
  // on the fixed class behind it.
  fill("FishingDeckViewModel", [](plat::di::ContainerBuilder& builder) {
    builder.Register<IFishingDeckViewModel>(
        [](plat::di::IObjectResolver&) { return std::make_shared<FixedFishingDeckViewModel>(); });
  });
}

}  // namespace nerolu
