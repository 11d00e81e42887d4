// The framework scope's scene-object services from the effect player on, and what the
// container injects into the scene-object services (FrameworkScopeParts.h).

#include "framework/boot/FrameworkScopeParts.h"
#include "framework/chain/EvmChainController.h"
#include "framework/core/variable/VariableService.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/AppAnalyticsController.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/analytics/CrashlyticsController.h"
#include "framework/device/analytics/GoogleAnalyticsController.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "framework/presentation/vibration/VibrationPlayer.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "platform/engine/GameObject.h"

namespace kiv::framework_scope {

void RegisterSceneServices(plat::di::ContainerBuilder& builder, plat::GameObject& host) {
  ChildServices children{builder, host};
  children.Add<EffectPlayer>("EffectPlayer");
  children.Add<EffectEventPlayer>("EffectEventPlayer");
  children.Add<SoundPlayer>("SoundPlayer");
  children.Add<SoundEventPlayer>("SoundEventPlayer");
  children.Add<AnalyticsController>("AnalyticsController");
  children.Add<GoogleDriveController>("GoogleDriveController");
  children.Add<PasskeyController>("PasskeyController");
  children.Add<AppsFlyerController>("AppsFlyerController");
  children.Add<GoogleAnalyticsController>("GoogleAnalyticsController");
  children.Add<AppAnalyticsController>("AppAnalyticsController");
  children.Add<MailAppController>("MailAppController");
  children.Add<LocalizeController>("LocalizeController");
  children.Add<VibrationPlayer>("VibrationPlayer");
  children.Add<VibrationEventPlayer>("VibrationEventPlayer");
  children.Add<PostFilterController>("PostFilterController");
  children.Add<BiometricChecker>("BiometricChecker");
  children.Add<EvmChainController>("EvmChainController");
  children.Add<VariableService>("VariableService");
  children.Add<CrashlyticsController>("CrashlyticsController");

  // What the container injects into the scene-object services: the page changer's
  // collaborators, the UI layer of the UI providers and the players behind the event
  // players.
  builder.RegisterBuildCallback([](Resolver& r) {
    auto layer = r.Resolve<UILayer>();
    r.Resolve<PageChanger>()->Construct(r.Resolve<TaskContainer>(), r.Resolve<UIMainProvider>(), layer);
    r.Resolve<UIDialogProvider>()->SetUILayer(layer);
    r.Resolve<UIPageCommonProvider>()->SetUILayer(layer);
    r.Resolve<UILoadingProvider>()->SetUILayer(layer);
    r.Resolve<UIFadeProvider>()->SetUILayer(layer);
    r.Resolve<UINotificationProvider>()->SetUILayer(layer);
    r.Resolve<UICutSceneProvider>()->SetUILayer(layer);
    r.Resolve<EffectEventPlayer>()->SetEffectPlayer(r.Resolve<EffectPlayer>());
    r.Resolve<SoundEventPlayer>()->SetSoundPlayer(r.Resolve<SoundPlayer>());
    r.Resolve<VibrationEventPlayer>()->SetVibrationPlayer(r.Resolve<VibrationPlayer>());
  });
}

}  // namespace kiv::framework_scope
