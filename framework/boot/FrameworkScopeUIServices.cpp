// The framework scope's scene-object services from the boot controller to the task
// container: the page changer, the camera and light, and the UI layer and its providers
// (FrameworkScopeParts.h).

#include "framework/boot/FrameworkScopeParts.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/ui/camera/UICameraProvider.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "framework/ui/splash/UISplashProvider.h"

namespace kiv::framework_scope {

// Registers the page, camera, light and UI services as components on children of the host, each
// under a child name equal to its type name. It runs after RegisterServices and before
// RegisterSceneServices, on the same builder and host, so its lines continue one registration
// order. A renamed type needs its string changed too, or the scene's child of that name is no
// longer matched.
void RegisterUIServices(plat::di::ContainerBuilder& builder, plat::GameObject& host) {
  ChildServices children{builder, host};
  // The start calls SetBootEnd on this instance, whereas failures go through the static
  // SetBootFailure, which can therefore record a container build that did not finish.
  children.Add<KivBootController>("KivBootController");
  children.Add<PageChanger>("PageChanger");
  children.Add<CameraProvider>("CameraProvider");
  children.Add<LightProvider>("LightProvider");
  children.Add<UILayer>("UILayer");
  children.Add<UISplashProvider>("UISplashProvider");
  children.Add<UIDialogProvider>("UIDialogProvider");
  children.Add<UIPageCommonProvider>("UIPageCommonProvider");
  children.Add<UILoadingProvider>("UILoadingProvider");
  children.Add<UIFadeProvider>("UIFadeProvider");
  children.Add<UINotificationProvider>("UINotificationProvider");
  children.Add<UICutSceneProvider>("UICutSceneProvider");
  children.Add<UICameraProvider>("UICameraProvider");
  children.Add<TaskContainer>("TaskContainer");
}

}  // namespace kiv::framework_scope
