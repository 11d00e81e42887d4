#pragma once
// The signed-in game's scope, until the wallet, deck and purchase layers give it its
// services: building registers nothing and the start runs an empty service list.

#include "game/app/boot/GamePlayServiceList.h"
#include "game/app/boot/ProjectService.h"

namespace nerolu {

class EmptyGamePlayScope final : public IGamePlayScope {
 public:
  void Build() override {}
  plat::Task<> InitializeAsync(plat::CancellationToken token) override {
    plat::Task<> start = services_.InitializeServiceAsync(std::move(token));
    co_await start;
  }

 private:
  GamePlayServiceList services_;
};

}  // namespace nerolu
