// The cell's visibility after a confirmed deck edit: the store bubble and the tackle are
// shown or hidden only while the cell has a tackle loaded, and the tackle comes back on its
// default sorting layers with its neutral tint.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

using Mode = FishingDeckCellDisplayMode;

// Returns a pointer to the object's transform that shares ownership of the object, so a cell part
// set from it refers to the transform without owning it separately.
std::shared_ptr<plat::Transform> ConfirmPartOf(const std::shared_ptr<plat::GameObject>& object) {
  return std::shared_ptr<plat::Transform>(object, &object->transform());
}

// Builds one cell by hand, with a land, a tackle holding a thumbnail, and a bubble, and binds it
// to a view model per test. Whether ActiveBubble and ActiveTackle do anything depends on the
// tackle id which that binding loaded, so a test binds first, then puts the parts in a state the
// calls would change, and only then makes the calls.
class DeckCellConfirmVisibilityTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    framework.AddUpdater();
    framework.Start(engine);
    // An id of 0 is taken as "not registered", so a layer that already exists is not added a
    // second time.
    for (const char* layer : {"Land", "Tackle", "DeckIcon", "DeckSelected"})
      if (plat::SortingLayer::NameToID(layer) == 0) (void)plat::SortingLayer::Add(layer);
    object = plat::GameObject::Create("Cell");
    cell = object->AddComponent<FishingDeckCell>();
    cell->deckSettings = FishingDeckSettings::FromJson(R"({"baseLandImageSize": 1024, "deckSortingOrder": [10, 20, 30]})");
    cell->deckPosition = 2;
    auto land = plat::GameObject::Create("Land", object.get());
    cell->land.Set(ConfirmPartOf(land));
    landRenderer = land->AddComponent<plat::SpriteRenderer>();
    landRenderer->material = std::make_shared<plat::Material>("LandTemplate");
    landRenderer->set_sortingLayerName("Land");
    landRenderer->sortingOrder = 4;
    cell->landSprite.Set(landRenderer);
    tackle = plat::GameObject::Create("Tackle", object.get());
    cell->tackle.Set(ConfirmPartOf(tackle));
    thumb = plat::GameObject::Create("Thumb", tackle.get())->AddComponent<plat::SpriteRenderer>();
    cell->tackleThumbnail.Set(thumb);
    bubble = plat::GameObject::Create("Bubble", object.get());
    cell->bubble.Set(ConfirmPartOf(bubble));
    cell->outGameDefaultMaterial = std::make_shared<plat::Material>("OutGameDefault");
    cell->landSpriteSelectedMaterial = std::make_shared<plat::Material>("LandSpriteSelected");
    cell->tackleSpriteDefaultMaterial = std::make_shared<plat::Material>("TackleSpriteDefault");
  }
  // Runs the initialisation to its end, so the loaded tackle id and the sorting layers can be read
  // as soon as this returns.
  void Bind(Mode mode, const std::string& tackleId) {
    auto vm = std::make_shared<FishingDeckCellViewModel>();
    vm->DeckPosition = DeckPosition(2);
    vm->DisplayMode = mode;
    vm->LandId = LandId(OptionalText("77"));
    vm->TackleId = TackleId(OptionalText(tackleId));
    auto init = cell->InitializeAsync(vm, {});
    engine.RunUntilComplete(init);
  }

  test_support::FrameworkScope framework;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<FishingDeckCell> cell;
  std::shared_ptr<plat::SpriteRenderer> landRenderer;
  std::shared_ptr<plat::GameObject> tackle;
  std::shared_ptr<plat::SpriteRenderer> thumb;
  std::shared_ptr<plat::GameObject> bubble;
};

TEST_F(DeckCellConfirmVisibilityTest, ALoadedTackleComesBackOnItsDefaultLayersWithItsNeutralTint) {
  Bind(Mode::Thumbnail, "5");
  ASSERT_EQ(cell->LoadedTackleId(), "5");
  ASSERT_EQ(thumb->sortingLayerName(), "Tackle");
  // Raises the cell off its default layers first; otherwise the return to "Land" below could not
  // be told from no change at all.
  cell->SetSortingLayer(EProjectSortLayerConst::DeckSelected);
  ASSERT_EQ(landRenderer->sortingLayerName(), "DeckSelected");
  // Both orders are taken after the raise, so the later comparisons show that ActiveTackle leaves
  // the raised orders alone.
  const int landOrder = landRenderer->sortingOrder;
  const int thumbOrder = thumb->sortingOrder;
  // Any colour other than opaque black would do here: it makes the reset to the neutral tint
  // visible.
  thumb->color = glm::vec4(0.3f, 0.6f, 0.9f, 1.0f);
  bubble->SetActive(true);

  cell->ActiveBubble(false);
  cell->ActiveTackle(true);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_TRUE(tackle->activeSelf());
  EXPECT_EQ(landRenderer->sortingLayerName(), "Land");
  EXPECT_EQ(landRenderer->sortingOrder, landOrder) << "only the layer goes back, the order stays";
  EXPECT_EQ(thumb->color, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(thumb->sortingOrder, thumbOrder);

  // The opposite pair of calls, now on a cell whose parts have just been switched the other way.
  cell->ActiveTackle(false);
  cell->ActiveBubble(true);
  EXPECT_FALSE(tackle->activeSelf());
  EXPECT_TRUE(bubble->activeSelf());
}

// Covers three ways to end up without a tackle. The add-cell button is the telling one: its view
// model carries tackle id "5", yet nothing is loaded, so the display mode counts as well as the
// id.
TEST_F(DeckCellConfirmVisibilityTest, WithoutALoadedTackleNothingChanges) {
  struct Case {
    const char* name;
    Mode mode;
    const char* tackleId;
  };
  for (const Case& c : {Case{"a land without tackle", Mode::NoTackle, "-1"},
                        Case{"the add-cell button", Mode::AddButton, "5"},
                        Case{"an unbound cell", Mode::Thumbnail, ""}}) {
    SCOPED_TRACE(c.name);
    // An empty id marks the unbound case, which passes a null view model; the mode in that row is
    // not used.
    if (std::string(c.tackleId).empty()) {
      auto init = cell->InitializeAsync(nullptr, {});
      engine.RunUntilComplete(init);
    } else {
      Bind(c.mode, c.tackleId);
    }
    // "-1" is what the cell reports when no tackle is loaded, and it is the precondition for the
    // checks below.
    ASSERT_EQ(cell->LoadedTackleId(), "-1");
    // Each part starts in the state opposite to the one requested, so a call that got through
    // would flip the bubble, the tackle, the layer or the tint. The same cell serves all three
    // cases, which is why this is set again in every pass.
    tackle->SetActive(false);
    bubble->SetActive(true);
    landRenderer->set_sortingLayerName("DeckSelected");
    thumb->color = glm::vec4(0.5f);
    cell->ActiveBubble(false);
    cell->ActiveTackle(true);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_FALSE(tackle->activeSelf());
    EXPECT_EQ(landRenderer->sortingLayerName(), "DeckSelected");
    EXPECT_EQ(thumb->color, glm::vec4(0.5f));
  }
}

}  // namespace
}  // namespace nerolu
