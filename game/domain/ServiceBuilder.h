#pragma once
// ServiceBuilder: registers the domain services and their static facades in the game's
// root scope, each a singleton of that scope, in a fixed order of 21 types and three
// build callbacks. The callbacks make the tips and version facades as soon as the scope
// is built, so that feature questions are answered from then on.
//
// Every place of the order is named. A place whose type lives outside this layer, or
// whose service is not written yet, is open: ContainerBuild skips it until it is filled,
// either in the table of ServiceBuilder.cpp (one line) or by an installer through Fill.
//
// The services read the scope's ProjectSettings (registered as ProjectSettings).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Container.h"

namespace plat {
class GameObject;
}

namespace nerolu {

class ServiceBuilder {
 public:
  using Registration = std::function<void(plat::di::ContainerBuilder&)>;

  /// Adds the filled places to `builder`, in order. The scene object is not used.
  static void ContainerBuild(plat::GameObject* sceneObject, plat::di::ContainerBuilder& builder);

  /// The place names in registration order; the build callbacks are named "callback:<what>".
  [[nodiscard]] static std::vector<std::string> PlaceNames();
  /// The places nothing fills yet, in order.
  [[nodiscard]] static std::vector<std::string> OpenPlaces();
  /// Fills an open place; throws std::logic_error for an unknown name or a filled place.
  static void Fill(std::string_view name, Registration registration);
  /// Empties the places filled through Fill (a test's clean-up).
  static void ClearFilled();
};

}  // namespace nerolu
