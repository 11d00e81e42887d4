#pragma once
// The signed-in game's scope, until the wallet, deck and purchase layers give it their
// services. Building makes its container under the root scope's from the filled places
// of GamePlayPlaces (in their fixed order; a place left empty registers nothing); the
// start runs an empty service list. While a scope's container lives it is the current
// one, from which parts created in the scene take their view models and services
// (without one they are not injected).

#include <functional>
#include <memory>

#include "game/app/boot/GamePlayServiceList.h"
#include "game/app/boot/OrderedSlots.h"
#include "game/app/boot/ProjectService.h"
#include "platform/di/Container.h"

namespace nerolu {

class GamePlayPlaces {
 public:
  using Registration = std::function<void(plat::di::ContainerBuilder&)>;
  /// The game-play scope's registration places, in registration order.
  [[nodiscard]] static OrderedSlots<Registration>& Places();
};

class EmptyGamePlayScope final : public IGamePlayScope {
 public:
  EmptyGamePlayScope() = default;
  ~EmptyGamePlayScope() override;
  EmptyGamePlayScope(const EmptyGamePlayScope&) = delete;
  EmptyGamePlayScope& operator=(const EmptyGamePlayScope&) = delete;

  /// Builds the container anew (disposing an earlier one) under the root scope's.
  void Build() override;
  plat::Task<> InitializeAsync(plat::CancellationToken token) override {
    plat::Task<> start = services_.InitializeServiceAsync(std::move(token));
    co_await start;
  }
  [[nodiscard]] const std::shared_ptr<plat::di::Container>& Container() const noexcept { return container_; }

  /// The container of the game-play scope that lives now, or null.
  [[nodiscard]] static std::shared_ptr<plat::di::Container> CurrentContainer();

 private:
  void DisposeContainer();

  GamePlayServiceList services_;
  std::shared_ptr<plat::di::Container> container_;
};

}  // namespace nerolu
