/*
 * Builds the framework container when its scene object wakes and makes that object resident. Awake
 * runs the base class's build, which calls Configure to put all registrations on one builder; the
 * facade step receives boundFacades_ to record what was bound. An exception from the build becomes
 * a boot failure record and does not leave Awake.
 */
#include "framework/boot/KivFrameworkLifeTimeScope.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/boot/FrameworkScopeParts.h"
#include "framework/page/boot/KivBootController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace kiv {

namespace {

// Walks the whole tree below the object, including children just switched off, and compares exact
// names. Every match at any depth is switched off; the object itself is not tested.
void SwitchOffByName(plat::GameObject& object, const std::vector<std::string>& names) {
  for (const auto& child : object.children()) {
    for (const auto& name : names) {
      if (child->name() == name) child->SetActive(false);
    }
    SwitchOffByName(*child, names);
  }
}

}  // namespace

const std::vector<std::string>& KivFrameworkLifeTimeScope::FacadeNames() {
  static const std::vector<std::string> names = {
      "KivConfig", "KivView",       "KivUpdate",      "KivUI",       "KivInput",   "KivDataApi", "KivCache",
      "KivDevice", "KivEvent",      "KivSound",       "KivLocalize", "KivVibration", "KivPage",  "KivFlag",
      "KivSave",   "KivDataModel",  "KivHttp",        "KivError",    "KivWebTexture", "KivActionState",
      "KivVariable", "KivGraphQL",  "KivGraphic",     "KivThread",   "KivEffect",  "KivAnalytics", "KivWallet"};
  return names;
}

KivFrameworkLifeTimeScope::KivFrameworkLifeTimeScope() { verifyOnBuild = true; }

// boundFacades_ is left out, so a copy starts with none bound. A new scene field must be added to
// this list, or copies lose it.
KivFrameworkLifeTimeScope::KivFrameworkLifeTimeScope(const KivFrameworkLifeTimeScope& other)
    : Cloneable(other),
      frameworkSettings(other.frameworkSettings),
      forceDisableObjectList(other.forceDisableObjectList) {
  verifyOnBuild = true;
}

void KivFrameworkLifeTimeScope::ReadSceneFields(KivFrameworkLifeTimeScope& scope, const nlohmann::json& j) {
  if (const auto it = j.find("frameworkSettings"); it != j.end()) scope.frameworkSettings = it->get<FrameworkSettings>();
  if (const auto it = j.find("forceDisableObjectList"); it != j.end())
    scope.forceDisableObjectList = it->get<std::vector<std::string>>();
}

void KivFrameworkLifeTimeScope::Awake() {
  // Keeps names from an earlier wake out of this build's list.
  boundFacades_.clear();
  try {
    LifetimeScope::Awake();
  } catch (...) {
    std::string cause = "an unknown failure";
    try {
      // Rethrowing inside the handler recovers the exception's type: standard ones supply what(),
      // others keep the default text.
      throw;
    } catch (const std::exception& e) {
      cause = e.what();
    } catch (...) {
    }
    KivBootController::SetBootFailure("the framework scope could not be built: " + cause);
    // Skips the switch-off below, which applies only to a scope that was built.
    return;
  }
  if (KivBootController::IsAssetDownloadAfterBootCheckOnly()) SwitchOffByName(gameObject(), forceDisableObjectList);
}

void KivFrameworkLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  plat::GameObject& host = gameObject();

  // Settings, services, facades and entry points, in registration order.
  framework_scope::RegisterServices(builder, host, frameworkSettings);
  framework_scope::RegisterUIServices(builder, host);
  framework_scope::RegisterSceneServices(builder, host);
  framework_scope::RegisterFacades(builder, boundFacades_);
  framework_scope::RegisterEntryPoints(builder,
                                       std::static_pointer_cast<plat::di::LifetimeScope>(SharedSelf()));

  // The scope's object is resident: it survives scene changes until a reboot.
  plat::Object::DontDestroyOnLoad(&host);
  // Reached only when every registration above succeeded, so an exception there leaves the object
  // off the list that a reboot destroys.
  KivBootController::RootLifeTimeList().push_back(
      std::static_pointer_cast<plat::GameObject>(host.SharedSelf()));
}

}  // namespace kiv
