/*
 * Plays two project-wide actions, a camera move (zoom or shake) and a post-effect profile, and
 * registers them with the action world. For both, CreateSetup turns the entry's text into set-up
 * data, InitializeData wraps the slot's completion callback with the clean-up, and UpdateData
 * starts the effect. The wrapping must come before the slot completes, or the clean-up is skipped.
 * The camera or filter is reached through an injected object that may be absent, in which case the
 * action changes nothing on screen.
 */
#include "game/ingame/frame/action/ProjectActionStateSystems.h"

#include <string>
#include <utility>

#include "framework/core/ease/EaseCurve.h"
#include "framework/core/log/KivLog.h"
#include "framework/logic/actionsystem/DefaultActionStateSystemFactory.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/timeline/Tween.h"
#include "platform/ui/render/Volume.h"

namespace nerolu {

namespace {

// Directions per shake, whatever its length: a shake of 0.6 s with a linear ease changes direction
// every 0.04 s.
constexpr int kShakeVibrato = 15;
constexpr float kShakeReturnSec = 0.25f;

plat::EaseFunction CameraEaseOf(std::int32_t easeType) {
  return [ease = static_cast<kiv::Ease>(easeType)](float t) { return kiv::EaseCurve::Evaluate(ease, t); };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Camera

std::shared_ptr<kiv::ActionStateSystemBase> CameraActionStateSystem::Create() {
  return std::make_shared<CameraActionStateSystem>();
}

// Exceptions from a malformed text pass through to the caller. A blank text is valid and gives the
// defaults, a zoom to orthographic size 1 without a move.
std::shared_ptr<CameraActionStateSystem::SetupData> CameraActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  setup->Data = CameraActionSetupData::Read(entry.StringParam());
  return setup;
}

// A failed resolve leaves the member as it was; UpdateData and EndWork both cope with a null
// provider.
void CameraActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  if (auto provider = resolver.TryResolve<kiv::CameraProvider>()) cameraProvider_ = std::move(provider);
}

// Clears the tweens of an earlier use of the slot, so that EndWork cannot act on them, and notes
// the kind because EndWork chooses its clean-up by it.
void CameraActionStateSystem::InitializeData(Slot& slot) {
  slot.Tweener.reset();
  slot.CameraSizeTweener.reset();
  slot.Kind = slot.ActionSetup ? slot.ActionSetup->Data.kind : CameraActionKind::Zoom;
  // The end work runs when the slot completes, before the player hears of it.
  slot.OnComplete = [this, index = static_cast<std::size_t>(slot.DataIndex),
                     inner = std::move(slot.OnComplete)] {
    // The slot is looked up by index at completion instead of being captured by reference, so the
    // callback relies on DataIndex still naming the same entry of actionData_.
    EndWork(actionData_[index]);
    if (inner) inner();
  };
}

// One call starts the tweens, which then move the camera on their own over the slot's lifetime.
// The setters hold the camera weakly, so a running tween neither keeps it alive nor touches it
// once it is gone.
void CameraActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  UpdateEnd(slot);
  const std::shared_ptr<kiv::KivCamera> camera = cameraProvider_ ? cameraProvider_->GetDefaultCamera() : nullptr;
  if (!camera) {
    kiv::KivLog::WarningLog([] { return std::string("camera action without a default camera; nothing moves"); });
    return;
  }
  const CameraActionSetupData setup = slot.ActionSetup ? slot.ActionSetup->Data : CameraActionSetupData{};
  const std::weak_ptr<kiv::KivCamera> weakCamera = camera;
  // Must be read before any tween moves the camera: it is the centre of the shake, the start of
  // the zoom and the place EndWork returns to.
  slot.defaultPosition = camera->transform().localPosition();
  const float duration = slot.LifeTimeSec > 0.0f ? slot.LifeTimeSec : 0.0f;
  if (setup.kind == CameraActionKind::Shake) {
    // A random direction per vibration, its strength fading to nothing at the end.
    const glm::vec3 start = slot.defaultPosition;
    auto directions = std::make_shared<std::vector<glm::vec3>>();
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < kShakeVibrato; ++i) {
      glm::vec3 direction{unit(shakeRandom_), unit(shakeRandom_), unit(shakeRandom_)};
      const float length = glm::length(direction);
      // A zero vector cannot be normalised, as dividing by its length would give NaN positions, so
      // a fixed unit direction stands in.
      directions->push_back(length > 0.0f ? direction / length : glm::vec3(1.0f, 0.0f, 0.0f));
    }
    const float power = setup.power;
    slot.Tweener = plat::TweenRunner::To<float>(
        [weakCamera, start, directions, power](const float& t) {
          const auto held = weakCamera.lock();
          if (!held) return;
          // With power 2, t = 0.5 gives step 7 (0.5 * 15 = 7.5, cut down) and a distance of 1 from
          // the start. At t = 1 the product is 15, one past the end, hence the clamp to 14; the
          // factor 1 - t is then 0 and the camera is at its start.
          const std::size_t step = std::min(directions->size() - 1, static_cast<std::size_t>(t * directions->size()));
          held->transform().set_localPosition(start + (*directions)[step] * power * (1.0f - t));
        },
        0.0f, 1.0f, duration);
    slot.Tweener->SetEase(CameraEaseOf(setup.easeType)).SetLink(camera);
  } else if (setup.kind == CameraActionKind::Zoom) {
    // Size and position are tweened separately, so without an engine camera the move below still
    // runs.
    if (const std::shared_ptr<plat::Camera> engineCamera = camera->EngineCamera()) {
      const std::weak_ptr<plat::Camera> weakEngine = engineCamera;
      slot.CameraSizeTweener = plat::TweenRunner::To<float>(
          [weakEngine](const float& size) {
            if (const auto held = weakEngine.lock()) held->set_orthographicSize(size);
          },
          engineCamera->orthographicSize(), setup.power, duration);
      slot.CameraSizeTweener->SetEase(CameraEaseOf(setup.easeType)).SetLink(engineCamera);
    }
    // The offset is relative to where the camera is now, so zooms add up: offset (1, 0, 0) played
    // twice from x = 0 ends at x = 2.
    const glm::vec3 target = slot.defaultPosition + glm::vec3(setup.offsetX, setup.offsetY, setup.offsetZ);
    slot.Tweener = plat::TweenRunner::To<glm::vec3>(
        [weakCamera](const glm::vec3& position) {
          if (const auto held = weakCamera.lock()) held->transform().set_localPosition(position);
        },
        slot.defaultPosition, target, duration);
    slot.Tweener->SetEase(CameraEaseOf(setup.easeType)).SetLink(camera);
  }
}

// Called from the slot's completion callback. A cancelled slot only has its tweens killed, with no
// return move. A finished shake glides back to its centre. A finished zoom needs nothing here, so
// the camera keeps its new size and position.
void CameraActionStateSystem::EndWork(Slot& slot) {
  if (slot.IsCanceled) {
    if (slot.Tweener) slot.Tweener->Kill(false);
    if (slot.CameraSizeTweener) slot.CameraSizeTweener->Kill(false);
  } else if (slot.Kind == CameraActionKind::Shake) {
    // The shake tween has to stop first, or it and the return tween could both write the position.
    if (slot.Tweener) slot.Tweener->Kill(false);
    const std::shared_ptr<kiv::KivCamera> camera = cameraProvider_ ? cameraProvider_->GetDefaultCamera() : nullptr;
    if (camera) {
      const std::weak_ptr<kiv::KivCamera> weakCamera = camera;
      // Starts from the camera's present position, which may still be off centre. The completion
      // callback does not wait for this tween, so the camera can still be moving for 0.25 s after
      // the action has been reported complete.
      slot.Tweener = plat::TweenRunner::To<glm::vec3>(
          [weakCamera](const glm::vec3& position) {
            if (const auto held = weakCamera.lock()) held->transform().set_localPosition(position);
          },
          camera->transform().localPosition(), slot.defaultPosition, kShakeReturnSec);
      slot.Tweener->SetEase(&plat::TweenEase::Linear).SetLink(camera);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Post effect

std::shared_ptr<kiv::ActionStateSystemBase> PostEffectActionStateSystem::Create() {
  return std::make_shared<PostEffectActionStateSystem>();
}

// An empty address or a failed load still yields a set-up, with no profile in it; only the failed
// load is logged.
std::shared_ptr<PostEffectActionStateSystem::SetupData> PostEffectActionStateSystem::CreateSetup(
    const kiv::IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  const std::string address = PostEffectActionSetupData::Read(entry.StringParam()).volumeProfileAddress;
  if (address.empty()) return setup;
  const auto handle = kiv::AddressableController::LoadAsset<plat::VolumeProfile>(address);
  if (handle.Status() == plat::AsyncOperationStatus::Succeeded) {
    setup->VolumeProfile = handle.Result();
  } else {
    kiv::KivLog::WarningLog([address] { return "post effect profile " + address + " does not load"; });
  }
  return setup;
}

void PostEffectActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  if (auto controller = resolver.TryResolve<kiv::PostFilterController>()) postFilterController_ = std::move(controller);
}

void PostEffectActionStateSystem::InitializeData(Slot& slot) {
  // Back to the default profile and off whenever a request ends.
  slot.OnComplete = [this, inner = std::move(slot.OnComplete)] {
    if (postFilterController_) {
      postFilterController_->SetDefaultVolumeProfile();
      postFilterController_->ActivePostFilter(false);
    }
    if (inner) inner();
  };
}

void PostEffectActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  UpdateEnd(slot);
  if (!postFilterController_) return;
  // A missing profile is handed on as null, and the filter is switched on all the same. The
  // profile is set first so that the filter does not come on with the previous one.
  postFilterController_->SetVolumeProfile(slot.ActionSetup ? slot.ActionSetup->VolumeProfile : nullptr);
  postFilterController_->ActivePostFilter(true);
}

// ---------------------------------------------------------------------------------------------
// Factory and world

ProjectActionStateSystemFactory::ProjectActionStateSystemFactory()
    : ActionStateSystemFactoryBase(
          typeid(ProjectActionStateSystemFactory), std::make_shared<kiv::DefaultActionStateSystemFactory>(),
          {kiv::ActionSystemFactoryData{CameraActionStateSystem::Const::ActionId, &CameraActionStateSystem::Create},
           kiv::ActionSystemFactoryData{PostEffectActionStateSystem::Const::ActionId,
                                        &PostEffectActionStateSystem::Create}},
          std::nullopt) {}

// An action world whose factory is the project's own, which brings in the camera and post-effect
// action ids.
ProjectActionWorld::ProjectActionWorld() : kiv::ActionWorld(std::make_shared<ProjectActionStateSystemFactory>()) {}

}  // namespace nerolu
