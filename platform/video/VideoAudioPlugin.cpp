#include "platform/video/VideoAudioPlugin.h"

#include <memory>
#include <stdexcept>

#include "platform/async/PlayerLoop.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/DeviceState.h"

namespace plat {

namespace {

GameObject* FindActive(const std::vector<std::shared_ptr<GameObject>>& objects, std::string_view name) {
  for (const auto& object : objects) {
    if (!object || !object->activeInHierarchy()) continue;
    if (object->name() == name) return object.get();
    if (GameObject* found = FindActive(object->children(), name)) return found;
  }
  return nullptr;
}

}  // namespace

bool SendNativeMessage(std::string_view objectName, std::string_view method, const std::string& text) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return false;
  SceneManager& scenes = engine->scenes();
  GameObject* target = nullptr;
  for (int i = 0; i < scenes.sceneCount() && target == nullptr; ++i) {
    target = FindActive(scenes.GetSceneAt(i).GetRootGameObjects(), objectName);
  }
  if (target == nullptr) target = FindActive(scenes.DontDestroyOnLoadScene().GetRootGameObjects(), objectName);
  if (target == nullptr) return false;
  for (const auto& component : target->GetComponents<Component>()) {
    if (auto* receiver = dynamic_cast<NativeMessageReceiver*>(component.get())) receiver->OnNativeMessage(method, text);
  }
  return true;
}

void VideoAudioPlugin::Install() {
  native::NativeBridge::SetHandler(std::string(ClassName), [](const native::NativeCall& call) -> std::string {
    if (call.method != IsSilentModeMethod) throw std::invalid_argument("AudioPlugin has no method " + call.method);
    if (call.arguments.size() != 2) throw std::invalid_argument("IsSilentMode takes (activity, objectName)");
    const bool silent = DeviceState::ringerMode() != RingerMode::Normal;
    PlayerLoop::Require().Post([name = call.arguments[1], silent] {
      SendNativeMessage(name, "OnChangeSilentMode", silent ? "true" : "false");
    });
    return {};
  });
}

}  // namespace plat
