#pragma once
// The game's root scope's registrations and its start list, as ordered named places.
//
// The order is fixed here; the types registered belong mostly to layers above this one,
// whose installers fill their places by name at start-up (so nothing here includes
// them). The root scope's Configure runs the filled places in this order; a place left
// empty registers nothing. The same holds for the root services started by the game's
// start sequence: RootServices lists the 19 names in start order, each filled with a
// function that resolves the service from the built root container.
//
// Registration order of the root scope:
//   RandomGenerator, ProjectSettings, the six root scene services, ServiceBuilder,
//   DialogBuilder, UINewsDialogViewModel, the five overlay builders, the seven shared
//   view models, the nine static facades (each followed by its build callback, which
//   run in this order), ProjectAsyncStartEntryPoint.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "framework/core/service/IService.h"
#include "game/app/boot/OrderedSlots.h"
#include "platform/di/Container.h"

namespace nerolu {

class ProjectRegistrations {
 public:
  /// One registration step: adds to the root scope's builder.
  using Registration = std::function<void(plat::di::ContainerBuilder&)>;
  /// One root service: resolved from the built root container when the start lists it.
  using ServiceResolver = std::function<std::shared_ptr<kiv::IService>(plat::di::IObjectResolver&)>;

  /// The root scope's registration places, in registration order.
  [[nodiscard]] static OrderedSlots<Registration>& RootScope();
  /// The 19 root services of the start, in start order.
  [[nodiscard]] static OrderedSlots<ServiceResolver>& RootServices();

  /// Runs the filled registration places into `builder`, in order.
  static void Configure(plat::di::ContainerBuilder& builder);
  /// The filled root services, resolved from `resolver`, in start order.
  [[nodiscard]] static std::vector<std::shared_ptr<kiv::IService>> ResolveRootServices(
      plat::di::IObjectResolver& resolver);

  /// Fills the places this layer owns unless they are filled already: the random
  /// generator, and over the framework's scope (`overFramework`) also the settings, the
  /// root service, the local user data, the dialog view models, the layer's facades, the
  /// start entry point and the root service's start place.
  static void InstallOwnRegistrations(bool overFramework);
  /// Fills the places of the layers the start brings together (the domain services and
  /// the 14 of them the start runs, the presentation helpers, the style, music and local
  /// notification scene services) unless they are filled already.
  static void InstallLayerRegistrations();
};

/// The root scope's seeded random generator.
struct ProjectRandom {
  explicit ProjectRandom(std::int32_t seed) : seed(seed), engine(static_cast<std::uint32_t>(seed)) {}
  std::int32_t seed;
  std::mt19937 engine;
};

/// The generator's seed: the low 32 bits of a UTC tick count (100 ns since 0001-01-01),
/// read as a signed value, so it can be negative.
[[nodiscard]] constexpr std::int32_t RandomSeedFromTicks(std::int64_t ticks) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xffffffffu));
}
/// The current UTC time in ticks.
[[nodiscard]] std::int64_t UtcNowTicks() noexcept;

}  // namespace nerolu
