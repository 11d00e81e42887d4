// The components the deck's templates name: a land template's water mask is read with its
// sprite, cut-off and sorting range.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "game/deck/FishingDeckRegistrations.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/Time.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

// Creates a SpriteMask from JSON through the component registry and compares it field by field
// with a mask filled in by hand. The sorting layers and the deck's component types are registered
// first, because the JSON names layers by text while the component holds their ids. A table of
// cases then runs through one loop, each on a game object of its own that is destroyed at the end
// of the pass.
class DeckTemplateComponentsTest : public kiv::testing::PresentationEventFixture {};

TEST_F(DeckTemplateComponentsTest, ASpriteMaskIsReadFromItsTemplateFields) {
  // An id of 0 is taken to mean that the name is not registered yet, so a layer that is already
  // there is not added a second time.
  for (const char* layer : {"Land", "Tackle"})
    if (plat::SortingLayer::NameToID(layer) == 0) (void)plat::SortingLayer::Add(layer);
  FishingDeckRegistrations::RegisterComponents();
  ASSERT_TRUE(plat::ComponentRegistry::Contains("SpriteMask"));
  struct Case {
    const char* name;
    nlohmann::json fields;
    plat::SpriteMask expected;
  };
  plat::SpriteMask defaults;
  plat::SpriteMask ranged;
  ranged.sprite = "land_mask";
  ranged.alphaCutoff = 0.5f;
  ranged.isCustomRangeActive = true;
  // Looked up by name, so the case holds whatever id the layer was given; this must come after the
  // loop that adds the layers.
  ranged.frontSortingLayerID = plat::SortingLayer::NameToID("Tackle");
  ranged.frontSortingOrder = 7;
  ranged.backSortingLayerID = plat::SortingLayer::NameToID("Land");
  ranged.backSortingOrder = -1;
  plat::SpriteMask off;
  off.enabled = false;
  off.sprite = "m";
  const Case cases[] = {
      {"no fields keep the defaults", nlohmann::json::object(), defaults},
      {"a sorting range by layer names",
       {{"sprite", "land_mask"}, {"alphaCutoff", 0.5}, {"isCustomRangeActive", true}, {"frontSortingLayer", "Tackle"},
        {"frontSortingOrder", 7}, {"backSortingLayer", "Land"}, {"backSortingOrder", -1}},
       ranged},
      {"switched off", {{"enabled", false}, {"sprite", "m"}}, off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = plat::GameObject::Create("LandMask");
    nlohmann::json j = c.fields;
    j["$type"] = "SpriteMask";
    const auto created = std::dynamic_pointer_cast<plat::SpriteMask>(plat::ComponentRegistry::Create(*object, j));
    // The cast yields null for a missing component and for one of another type alike; stopping
    // here keeps the reads below from dereferencing it.
    ASSERT_TRUE(created);
    EXPECT_EQ(object->GetComponent<plat::SpriteMask>(), created);
    EXPECT_EQ(created->enabled, c.expected.enabled);
    EXPECT_EQ(created->sprite, c.expected.sprite);
    EXPECT_FLOAT_EQ(created->alphaCutoff, c.expected.alphaCutoff);
    EXPECT_EQ(created->isCustomRangeActive, c.expected.isCustomRangeActive);
    EXPECT_EQ(created->frontSortingLayerID, c.expected.frontSortingLayerID);
    EXPECT_EQ(created->frontSortingOrder, c.expected.frontSortingOrder);
    EXPECT_EQ(created->backSortingLayerID, c.expected.backSortingLayerID);
    EXPECT_EQ(created->backSortingOrder, c.expected.backSortingOrder);
    plat::Object::Destroy(object);
  }
}

}  // namespace
}  // namespace nerolu
