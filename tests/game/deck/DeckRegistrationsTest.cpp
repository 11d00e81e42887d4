// The deck's places in the game-play scope: filled before the page frame's, so the real
// deck view model answers the frame's colour interface; the facade lives as long as the
// scope, and the service's scene object goes with it.

#include <gtest/gtest.h>

#include <memory>

#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/deck/FishingDeckRegistrations.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ui/frame/FrameRegistrations.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

class DeckRegistrationsTest : public kiv::testing::PresentationEventFixture {};

TEST_F(DeckRegistrationsTest, TheDeckFillsItsPlacesBeforeTheFrameAndEndsWithTheScope) {
  FishingDeckRegistrations::Install();
  FrameRegistrations::InstallRootRegistrations();
  FishingDeckRegistrations::Install();  // a second call changes nothing
  auto scope = std::make_unique<GamePlayLifeTimeScope>();
  scope->Build();
  const auto container = scope->Container();
  const auto vm = container->Resolve<FishingDeckViewModel>();
  ASSERT_TRUE(vm);
  EXPECT_EQ(std::dynamic_pointer_cast<FishingDeckViewModel>(container->Resolve<IFishingDeckViewModel>()), vm);
  EXPECT_EQ(vm->deckSettings, container->Resolve<FishingDeckSettings>());
  const auto service = container->Resolve<FishingDeckService>();
  ASSERT_TRUE(service);
  EXPECT_EQ(service->GetFishingDeck()->_viewModel, vm) << "the deck is injected when the scope is built";
  EXPECT_TRUE(FishingDeckUtil::IsRegistered());
  const std::weak_ptr<plat::Object> object = service->gameObject().SharedSelf();
  scope.reset();
  engine.StepFrames(1);
  EXPECT_FALSE(FishingDeckUtil::IsRegistered());
  EXPECT_FALSE(plat::IsAlive(object));
}

}  // namespace
}  // namespace nerolu
