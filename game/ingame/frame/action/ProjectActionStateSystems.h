#pragma once
// The game-wide action-state systems and their factory.
//
// CameraActionStateSystem ("Project.CameraActionStateSystem"): for an action's life time
// zooms (orthographic size to "power", local position moved by "offset") or shakes
// (strength "power", fading, 15 vibrations) the camera provider's default camera. A
// completed shake moves the camera back to where it started in 0.25 s; a completed zoom
// stays; a cancelled action stops its tweens where they stand.
//
// PostEffectActionStateSystem ("Project.PostEffectActionStateSystem"): switches the post
// filter on with the profile at the action's set-up address, and back to the default
// profile and off when the action ends (by life time, completion or cancel).
//
// Both have 32 request slots; a request that finds them all in use is logged and ends at
// once. An action object of another system's kind fails its request (std::bad_cast).
//
// ProjectActionStateSystemFactory: these two over the framework's default factory; the
// in-game factory takes it as its parent. ProjectActionWorld: a world over it.

#include <cstdint>
#include <memory>
#include <random>

#include <glm/glm.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemFactoryBase.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "framework/logic/actionstate/ActionWorld.h"
#include "game/ingame/frame/action/CameraActionSetup.h"

namespace plat {
class Tween;
struct VolumeProfile;
}  // namespace plat
namespace kiv {
class CameraProvider;
class PostFilterController;
}  // namespace kiv

namespace nerolu {

class ICameraActionData {
 public:
  virtual ~ICameraActionData() = default;
};
class IPostEffectActionData {
 public:
  virtual ~IPostEffectActionData() = default;
};

struct CameraActionStateSystemSetup : kiv::IActionSetup {
  CameraActionSetupData Data;
};
struct PostEffectActionStateSystemSetup : kiv::IActionSetup {
  /// Null when the address is empty or names no loadable profile.
  std::shared_ptr<plat::VolumeProfile> VolumeProfile;
};

struct CameraActionSlotFields {
  std::shared_ptr<plat::Tween> Tweener;
  std::shared_ptr<plat::Tween> CameraSizeTweener;
  glm::vec3 defaultPosition{0.0f};
  /// The request's kind, kept for the end work after the slot is freed.
  CameraActionKind Kind = CameraActionKind::Zoom;
};

class CameraActionStateSystem
    : public kiv::ActionStateSystemSlots<CameraActionStateSystem, ICameraActionData, CameraActionStateSystemSetup,
                                         CameraActionSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.CameraActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.CameraActionStateSystem");
  };
  using SetupData = CameraActionStateSystemSetup;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void SetCameraProvider(std::shared_ptr<kiv::CameraProvider> provider) { cameraProvider_ = std::move(provider); }

  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);

 private:
  void EndWork(Slot& slot);

  std::shared_ptr<kiv::CameraProvider> cameraProvider_;
  std::minstd_rand shakeRandom_{0x5eed};
};

class PostEffectActionStateSystem
    : public kiv::ActionStateSystemSlots<PostEffectActionStateSystem, IPostEffectActionData,
                                         PostEffectActionStateSystemSetup> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.PostEffectActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.PostEffectActionStateSystem");
  };
  using SetupData = PostEffectActionStateSystemSetup;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void SetPostFilterController(std::shared_ptr<kiv::PostFilterController> controller) {
    postFilterController_ = std::move(controller);
  }

  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);

 private:
  std::shared_ptr<kiv::PostFilterController> postFilterController_;
};

class ProjectActionStateSystemFactory : public kiv::ActionStateSystemFactoryBase {
 public:
  ProjectActionStateSystemFactory();
};

class ProjectActionWorld : public kiv::ActionWorld {
 public:
  ProjectActionWorld();
};

}  // namespace nerolu
