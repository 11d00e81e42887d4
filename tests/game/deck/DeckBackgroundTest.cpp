// The deck backgrounds: the home background painted with the theme of the player's best
// rarity (DEFAULT without tackles) read from the named material properties, its theme
// released once when it is destroyed; the in-game wave strip's cycle step by step on the
// stepped clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/presentation/asset/AddressableController.h"
#include "game/deck/background/FishingDeckHomeBg.h"
#include "game/deck/background/FishingDeckInGameBgWave.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/image/ImageCodec.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

// Starts the framework with six small images and two theme entries; each test then creates the
// background it needs. A theme holds three sprites (home, font and in-game), so the count of held
// handles shows whether one is loaded: 3 while it is, 0 after its release. The first two tests
// take their theme through the view model, while the wave test uses neither and is driven by frame
// time alone.
class DeckBackgroundTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    framework.AddUpdater();
    framework.Start(engine);
    for (const char* name : {"def_home", "def_font", "def_ingame", "common_home", "common_font", "common_ingame"}) {
      // A 2 by 2 RGBA image needs 2 * 2 * 4 = 16 bytes.
      const std::vector<std::uint8_t> rgba(16, 255);
      const auto png = plat::EncodePng(2, 2, rgba);
      Put(std::string("Bg/") + name + ".png", std::string(png.begin(), png.end()));
    }
    // The two entries differ in every field, so a value read back tells which one was chosen.
    // Alpha is given on a 0 to 255 scale: 128 reaches the renderer as 128 / 255, about 0.502.
    settings = FishingDeckSettings::FromJson(R"({"bgColorInfoList": [
      {"tackleRarity": "COMMON", "homeBgSprite": "Bg/common_home.png", "homeBgFontSprite": "Bg/common_font.png",
       "inGameBgSprite": "Bg/common_ingame.png", "homeBgMaterialIntensity": 0.3, "homeBgSpriteAlphaValue": 51},
      {"tackleRarity": "DEFAULT", "homeBgSprite": "Bg/def_home.png", "homeBgFontSprite": "Bg/def_font.png",
       "inGameBgSprite": "Bg/def_ingame.png", "homeBgMaterialIntensity": 0.75, "homeBgSpriteAlphaValue": 128}]})");
    vm = std::make_shared<FishingDeckViewModel>();
    vm->deckSettings = settings;
  }
  // Handles that failed or are still loading are not counted, so run a load to completion before
  // reading this.
  static std::size_t BgHeldSprites() {
    std::size_t n = 0;
    for (const auto& h : kiv::AddressableController::HandleAssetCache())
      if (h.IsValid() && h.Status() == plat::AsyncOperationStatus::Succeeded) ++n;
    return n;
  }

  test_support::FrameworkScope framework;
  std::shared_ptr<FishingDeckSettings> settings;
  std::shared_ptr<FishingDeckViewModel> vm;
};

TEST_F(DeckBackgroundTest, TheHomeBackgroundTakesTheBestRarityThemeAndReleasesItOnce) {
  auto object = plat::GameObject::Create("HomeBg");
  auto renderer = object->AddComponent<plat::SpriteRenderer>();
  auto bg = object->AddComponent<FishingDeckHomeBg>();
  bg->_spriteRenderer.Set(renderer);
  bg->_material = std::make_shared<plat::Material>("HomeBgMaterial");
  // The theme does not set this property; finding 2.0 on the renderer's material shows that the
  // copy kept the template's values.
  bg->_material->SetFloat("_Other", 2.0f);
  bg->fishingDeckViewModel = vm;
  auto init = bg->InitializeAsync({});
  engine.RunUntilComplete(init);
  // No tackle service: no tackles loaded, so the stored rarity is DEFAULT.
  ASSERT_TRUE(renderer->material);
  EXPECT_NE(renderer->material, bg->_material) << "a copy, not the template";
  EXPECT_EQ(renderer->sprite, "def_home");
  EXPECT_EQ(renderer->material->GetTexture("_AllTex"), "def_font");
  EXPECT_FLOAT_EQ(renderer->material->GetFloat("_intensity"), 0.75f);
  EXPECT_FLOAT_EQ(renderer->material->GetFloat("_Other"), 2.0f);
  EXPECT_FALSE(bg->_material->HasProperty("_AllTex"));
  EXPECT_FLOAT_EQ(renderer->color.a, 128.0f / 255.0f);
  EXPECT_EQ(BgHeldSprites(), 3u);
  // A second initialisation releases the first theme before loading the next.
  auto again = bg->InitializeAsync({});
  engine.RunUntilComplete(again);
  EXPECT_EQ(BgHeldSprites(), 3u);
  plat::Object::Destroy(object);
  // The count is read one frame after Destroy, so the clean-up has had a frame to run.
  engine.StepFrames(1);
  EXPECT_EQ(BgHeldSprites(), 0u);
}

TEST_F(DeckBackgroundTest, TheStoredRarityChoosesTheInGameTheme) {
  auto stored = vm->GetCurrentMaxRarityBgColorInfoAsync(true, {});  // nothing stored: COMMON
  engine.RunUntilComplete(stored);
  const auto theme = stored.Result();
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->inGameBgSprite, "common_ingame");
  // The theme belongs to whoever requested it: its sprites stay held until this Release.
  theme->Release();
  EXPECT_EQ(BgHeldSprites(), 0u);
  // Without settings the operation still completes, with a null theme, so a caller has to check
  // the result.
  vm->deckSettings = nullptr;
  auto none = vm->GetCurrentMaxRarityBgColorInfoAsync(true, {});
  engine.RunUntilComplete(none);
  EXPECT_EQ(none.Result(), nullptr);
}

TEST_F(DeckBackgroundTest, TheWaveStripCyclesOneStepASecond) {
  auto object = plat::GameObject::Create("Wave");
  // Kept inactive until the sprites and the start position are in place, because activation is
  // what subscribes the strip to updates.
  object->SetActive(false);
  std::vector<std::shared_ptr<plat::GameObject>> sprites;
  auto wave = object->AddComponent<FishingDeckInGameBgWave>();
  for (int i = 0; i < 4; ++i) {
    sprites.push_back(plat::GameObject::Create("Sprite" + std::to_string(i), object.get()));
    sprites.back()->transform().set_localPosition({static_cast<float>(i) * 3.0f, 0, 0});
    wave->waveSpriteArray.emplace_back();
    // The pointer refers to the transform but shares ownership of the whole game object.
    wave->waveSpriteArray.back().Set(std::shared_ptr<plat::Transform>(sprites.back(), &sprites.back()->transform()));
  }
  object->transform().set_localPosition({10, 1, 0});
  object->SetActive(true);
  EXPECT_TRUE(wave->IsSubscribed());
  wave->Initialize();
  auto shown = [&] {
    std::string s;
    for (const auto& o : sprites) s += o->activeSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "0001");
  // Steps of 0.25 s: the timer reaches exactly 1.0 after four frames (no step) and
  // passes it on the fifth.
  const std::vector<std::string> expected{
      "0011", "0111", "1111", "1111", "1111", "1111", "1111", "1111", "1111", "1111", "1111",
      "1111", "1111", "1111", "1110", "1100", "1000", "0000", "0001"};
  // Each step takes five frames, 1.25 s. The timer restarts from zero instead of keeping the 0.25
  // s excess, or the next step would already come on the fourth frame.
  for (std::size_t step = 0; step < expected.size(); ++step) {
    for (int f = 0; f < 4; ++f) engine.RunFrame(0.25f);
    EXPECT_EQ(wave->wavePosition, static_cast<int>(step)) << "no step when the timer is exactly 1";
    engine.RunFrame(0.25f);
    // There are 19 positions, 0 to 18, so the last pass (step 18) wraps to 0 and the strip is back
    // at x = 10.
    const int p = (static_cast<int>(step) + 1) % 19;
    EXPECT_EQ(wave->wavePosition, p);
    EXPECT_EQ(shown(), expected[step]) << "step " << p;
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f - 3.0f * static_cast<float>(p));
  }
  object->SetActive(false);
  EXPECT_FALSE(wave->IsSubscribed());
}

}  // namespace
}  // namespace nerolu
