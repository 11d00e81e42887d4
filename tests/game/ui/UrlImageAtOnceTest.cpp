// The URL image's draws that need no load: a web picture the loader holds, found by the
// handle the view keeps for its address, and an asset sprite the view shows already. Each
// must show what a finished load would show, and fall back to a load whenever the shown
// picture is no longer the one the address gave.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"

namespace nerolu::test {
namespace {

std::string Png(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0x40);
  const auto png = plat::EncodePng(width, height, rgba);
  return {png.begin(), png.end()};
}

class UrlImageAtOnceTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    cacheObject = plat::GameObject::Create("Cache");
    cache = cacheObject->AddComponent<kiv::CacheContainer>();
    cache->set_CacheSettings({"ImageCache", 600});
    auto cacheStart = cache->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(cacheStart);
    loader = std::make_shared<kiv::WebTextureLoader>(cache);
    auto start = loader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(start);
    facade.emplace(loader);
    server.ServeFile("wide.png", Png(7, 2), "image/png");
    server.ServeFile("tall.png", Png(2, 9), "image/png");
    Put("Sprites/fish.png", Png(6, 2));

    view = plat::GameObject::CreateUI("View");
    image = view->AddComponent<UIUrlImage>();
    item = plat::GameObject::CreateUI("Picture", view.get())->AddComponent<plat::RawImage>();
    loading = plat::GameObject::CreateUI("Loading", view.get());
    failed = plat::GameObject::CreateUI("Failed", view.get());
    image->itemImage.Set(item);
    image->loadingImage.Set(loading->GetComponent<plat::RectTransform>());
    image->failedText.Set(failed->GetComponent<plat::RectTransform>());
  }
  void TearDown() override {
    facade.reset();
    kiv::AddressableController::UnloadAll();
    engine.StepFrames(2);
  }

  /// Draws `url` and answers whether the picture was there before any frame ran.
  bool DrawAtOnce(const std::string& url, std::optional<plat::TextureWrapMode> wrap = std::nullopt) {
    auto model = std::make_shared<UIUrlImageViewModel>(url, std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page), wrap);
    auto init = image->InitializeAsync(model, {});
    const bool atOnce = State() == "picture";
    engine.RunUntilComplete(init);
    return atOnce;
  }
  void DrawAndLoad(const std::string& url) {
    DrawAtOnce(url);
    ASSERT_TRUE(engine.RunUntil([&] { return State() != "loading"; }, 100000));
  }
  [[nodiscard]] std::string State() const {
    if (loading->activeSelf()) return "loading";
    if (failed->activeSelf()) return "failed";
    if (item->gameObject().activeSelf() && item->texture()) return "picture";
    return "nothing";
  }
  [[nodiscard]] int Width() const {
    const auto texture = std::dynamic_pointer_cast<plat::Texture2D>(item->texture());
    return texture ? texture->width() : 0;
  }
  [[nodiscard]] std::size_t Requests() const { return server.Seen().size(); }

  plat::test::LocalHttpServer server;
  std::shared_ptr<kiv::DataModelContainer> models = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade{models};
  std::shared_ptr<kiv::DataApiExecutor> executor = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi{executor};
  test_support::ScopedEncryptKey key{"UrlImageAtOnceKey32LettersDigits"};
  std::shared_ptr<plat::GameObject> cacheObject;
  std::shared_ptr<kiv::CacheContainer> cache;
  std::shared_ptr<kiv::WebTextureLoader> loader;
  std::optional<kiv::KivWebTexture> facade;
  std::shared_ptr<plat::GameObject> view;
  std::shared_ptr<UIUrlImage> image;
  std::shared_ptr<plat::RawImage> item;
  std::shared_ptr<plat::GameObject> loading, failed;
};

TEST_F(UrlImageAtOnceTest, HeldWebPicturesFollowTheAddressWhicheverWasHashedBefore) {
  const std::string wide = server.Url("/file/wide.png");
  const std::string tall = server.Url("/file/tall.png");
  DrawAndLoad(wide);
  DrawAndLoad(tall);
  ASSERT_EQ(Width(), 2);
  const std::size_t requests = Requests();

  // Each address in turn, every one held: the picture is always the current address's.
  const struct {
    const std::string& url;
    int width;
  } draws[] = {{wide, 7}, {wide, 7}, {tall, 2}, {wide, 7}, {tall, 2}, {tall, 2}};
  for (const auto& draw : draws) {
    EXPECT_TRUE(DrawAtOnce(draw.url)) << draw.url;
    EXPECT_EQ(Width(), draw.width) << draw.url;
    EXPECT_EQ(item->texture(), kiv::KivWebTexture::Get(kiv::Kiv::H(draw.url))) << "the loader's own texture";
    EXPECT_FALSE(failed->activeSelf());
  }
  EXPECT_EQ(Requests(), requests) << "nothing downloaded again";

  // An address the loader no longer holds loads again, even though the view hashed it.
  EXPECT_TRUE(DrawAtOnce(wide));
  const auto deleted = item->texture();
  kiv::KivWebTexture::Delete(wide);
  DrawAtOnce(wide);
  ASSERT_TRUE(engine.RunUntil([&] { return State() != "loading"; }, 100000));
  EXPECT_EQ(Width(), 7);
  EXPECT_NE(item->texture(), deleted) << "not the destroyed texture";
  EXPECT_EQ(item->texture(), kiv::KivWebTexture::Get(kiv::Kiv::H(wide)));
}

TEST_F(UrlImageAtOnceTest, HeldByHandleIsHeldByAddressAndPromotesTheLifetime) {
  const std::string wide = server.Url("/file/wide.png");
  DrawAndLoad(wide);
  const auto viewLifeTime = std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page);
  const auto byHandle = kiv::KivWebTexture::TakeHeld(kiv::Kiv::H(wide), viewLifeTime);
  ASSERT_NE(byHandle, nullptr);
  EXPECT_EQ(byHandle, kiv::KivWebTexture::TakeHeld(wide, viewLifeTime));
  EXPECT_EQ(kiv::KivWebTexture::TakeHeld(kiv::Kiv::H(server.Url("/file/tall.png")), viewLifeTime), nullptr)
      << "not loaded";
  EXPECT_EQ(kiv::KivWebTexture::TakeHeld(kiv::Kiv::H(""), viewLifeTime), nullptr);
}

TEST_F(UrlImageAtOnceTest, AnAssetSpriteIsKeptOnlyWhileTheViewStillShowsIt) {
  DrawAndLoad("Sprites/fish.png");
  ASSERT_EQ(State(), "picture");
  const auto shown = item->texture();

  // Kept: the same texture, the wrap mode of the new draw, nothing loaded again.
  const std::size_t records = kiv::AddressableController::HandleAssetCache().size();
  EXPECT_TRUE(DrawAtOnce("Sprites/fish.png", plat::TextureWrapMode::Repeat));
  EXPECT_EQ(item->texture(), shown);
  EXPECT_EQ(item->wrapMode(), plat::TextureWrapMode::Repeat);
  EXPECT_EQ(kiv::AddressableController::HandleAssetCache().size(), records);

  // Whatever else changed the picture since, the sprite is taken again (a load of a held
  // sprite may end at once, so the picture itself tells).
  const struct {
    const char* change;
    void (*apply)(plat::RawImage& item);
  } changes[] = {
      {"another texture", [](plat::RawImage& i) { i.set_texture(plat::MakeObject<plat::Texture2D>(3, 3)); }},
      {"no texture", [](plat::RawImage& i) { i.set_texture(nullptr); }},
      {"the picture hidden", [](plat::RawImage& i) { i.gameObject().SetActive(false); }},
      {"the sprite's load released", [](plat::RawImage&) { kiv::AddressableController::UnloadAll(); }},
  };
  for (const auto& change : changes) {
    change.apply(*item);
    const auto before = item->texture();
    DrawAtOnce("Sprites/fish.png");
    ASSERT_TRUE(engine.RunUntil([&] { return State() != "loading"; })) << change.change;
    EXPECT_EQ(State(), "picture") << change.change;
    EXPECT_EQ(Width(), 6) << change.change;
    EXPECT_NE(item->texture(), before) << change.change;
  }
}

// The loader downloads one picture at a time. A picture that a newer one replaces before
// its turn comes is dropped from the queue, not downloaded for nothing once the slot frees
// (a quick run of arrow steps or a fast scroll would otherwise leave a growing backlog).
TEST_F(UrlImageAtOnceTest, APictureReplacedWhileItWaitsForTheLoaderIsNeverDownloaded) {
  server.ServeFile("third.png", Png(5, 5), "image/png");
  const std::string wide = server.Url("/file/wide.png");
  const std::string tall = server.Url("/file/tall.png");
  const std::string third = server.Url("/file/third.png");
  // Another view's download holds the loader's slot.
  auto otherView = plat::GameObject::CreateUI("OtherView");
  auto other = otherView->AddComponent<UIUrlImage>();
  auto otherItem = plat::GameObject::CreateUI("Picture", otherView.get())->AddComponent<plat::RawImage>();
  auto otherLoading = plat::GameObject::CreateUI("Loading", otherView.get());
  other->itemImage.Set(otherItem);
  other->loadingImage.Set(otherLoading->GetComponent<plat::RectTransform>());
  auto otherInit = other->InitializeAsync(
      std::make_shared<UIUrlImageViewModel>(wide, std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page)), {});
  engine.RunUntilComplete(otherInit);

  // This view asks for one picture, then for another before the first had its turn.
  EXPECT_FALSE(DrawAtOnce(tall));
  EXPECT_FALSE(DrawAtOnce(third));
  ASSERT_TRUE(engine.RunUntil([&] { return State() != "loading" && !otherLoading->activeSelf(); }, 100000));
  EXPECT_EQ(State(), "picture");
  EXPECT_EQ(Width(), 5) << "the newest picture";
  std::vector<std::string> paths;
  for (const auto& seen : server.Seen()) paths.push_back(seen.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/file/wide.png", "/file/third.png"}));
}

/// A view model type derived from the card's: the card still finds and draws it.
class DerivedItemModel : public UIItemDetailInfoViewModel {};
class DerivedBoxModel : public UITackleBoxDetailInfoViewModel {};

TEST_F(UrlImageAtOnceTest, CardsFindAViewModelOfADerivedTypeAsTheirOwn) {
  auto itemObject = plat::GameObject::CreateUI("Item");
  auto itemCard = itemObject->AddComponent<UIItemDetailInfo>();
  auto itemModel = std::make_shared<DerivedItemModel>();
  itemModel->ItemName = "Lure Booster";
  auto drawItem = itemCard->InitializeAsync(itemModel, {});
  engine.RunUntilComplete(drawItem);
  EXPECT_EQ(itemCard->CurrentViewModel(), itemModel);
  EXPECT_EQ(itemCard->UpdateViewAsyncToken(), 1) << "drawn";

  auto boxObject = plat::GameObject::CreateUI("Box");
  auto boxCard = boxObject->AddComponent<UITackleBoxDetailInfo>();
  auto mark = plat::GameObject::CreateUI("New", boxObject.get());
  boxCard->imgNewIcon.Set(mark->GetComponent<plat::Transform>());
  auto boxModel = std::make_shared<DerivedBoxModel>();
  boxModel->IsDisplayNewIcon = false;
  auto drawBox = boxCard->InitializeAsync(boxModel, {});
  engine.RunUntilComplete(drawBox);
  EXPECT_EQ(boxCard->CurrentViewModel(), boxModel);
  EXPECT_FALSE(mark->activeSelf()) << "the new mark follows the derived model";
}

}  // namespace
}  // namespace nerolu::test
