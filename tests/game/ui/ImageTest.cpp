// The image views against a loopback HTTP server serving PNG pictures: one download for
// two views of one address, the loading marker, cancellation, failure, a destroyed view,
// the newer address winning; asset addresses through the asset controller; token icons
// from the view model, the shared cache or one load.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/ui/controls/image/UIAnimatableComponent.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"

namespace nerolu::test {
namespace {

// Encodes a picture whose bytes are 0x7F in all four channels, so two pictures made here differ in
// size only. The buffer needs four bytes per pixel: 4 by 3 gives 48. Tests therefore recognise a
// picture by its width, and pictures that compete for one view need different widths.
std::string Png(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0x7F);
  const auto png = plat::EncodePng(width, height, rgba);
  return {png.begin(), png.end()};
}

/// A URL image whose picture, marker and failure text are siblings of the view, so that
/// they outlive it.
struct ImageRig {
  std::shared_ptr<plat::GameObject> view;
  std::shared_ptr<UIUrlImage> image;
  std::shared_ptr<plat::RawImage> item;
  std::shared_ptr<plat::GameObject> loading;
  std::shared_ptr<plat::GameObject> failed;

  // Reduces the three siblings to one word. The order of the checks decides: an active loading
  // marker hides whatever else is on, and the failure text hides the picture. A picture counts
  // only if its object is active and it has a texture, so an active but empty image reads as
  // "nothing".
  [[nodiscard]] std::string State() const {
    if (loading->activeSelf()) return "loading";
    if (failed->activeSelf()) return "failed";
    if (item->gameObject().activeSelf() && item->texture()) return "picture";
    return "nothing";
  }
  // Gives 0 both for no texture and for a texture that is not a Texture2D, since the cast yields
  // null in either case.
  [[nodiscard]] int Width() const {
    const auto texture = std::dynamic_pointer_cast<plat::Texture2D>(item->texture());
    return texture ? texture->width() : 0;
  }
};

class UrlImageTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    cacheObject = plat::GameObject::Create("Cache");
    cache = cacheObject->AddComponent<kiv::CacheContainer>();
    // The cache gets its settings before it starts, and it has started before the loader is built
    // on it. Keep this order when adding a service.
    cache->set_CacheSettings({"ImageCache", 600});
    auto cacheStart = cache->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(cacheStart);
    loader = std::make_shared<kiv::WebTextureLoader>(cache);
    auto start = loader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(start);
    // The facade comes last because it takes the started loader. The tests then ask KivWebTexture
    // through its static functions and hold no loader of their own.
    facade.emplace(loader);
    server.ServeFile("small.png", Png(4, 3), "image/png");
    server.ServeFile("large.png", Png(8, 6), "image/png");
    // The last argument puts this file behind the server's gate: its body is held until OpenGate,
    // which lets a test act while the load is still running. Its width of 5 differs from the 4 and
    // 8 of the other two.
    server.ServeFile("slow.png", Png(5, 5), "image/png", true);
  }
  void TearDown() override {
    // A test that stops early at a failed ASSERT can leave the slow transfer held, so the gate
    // opens before anything is taken down.
    server.OpenGate();
    facade.reset();
    // The controller's handles are reached through static functions and do not belong to this
    // fixture, so they are released here; otherwise sprites of one test could still be held in the
    // next.
    kiv::AddressableController::UnloadAll();
    engine.StepFrames(2);
  }

  // Builds a view with its three parts linked before any draw. The parts get no parent, so
  // destroying the view does not take them along, and the rig's shared pointers keep them readable
  // afterwards.
  ImageRig Make(const std::string& name) {
    ImageRig rig;
    rig.view = plat::GameObject::CreateUI(name);
    rig.image = rig.view->AddComponent<UIUrlImage>();
    rig.item = plat::GameObject::CreateUI(name + "Picture")->AddComponent<plat::RawImage>();
    rig.loading = plat::GameObject::CreateUI(name + "Loading");
    rig.failed = plat::GameObject::CreateUI(name + "Failed");
    rig.image->itemImage.Set(rig.item);
    rig.image->loadingImage.Set(rig.loading->GetComponent<plat::RectTransform>());
    rig.image->failedText.Set(rig.failed->GetComponent<plat::RectTransform>());
    return rig;
  }
  // Every call makes a new model with its own Page lifetime handle. Two draws of one address
  // therefore share the address text but not the model, which matters to the tests that expect a
  // redraw to recognise the address.
  std::shared_ptr<UIUrlImageViewModel> Model(const std::string& url) {
    return std::make_shared<UIUrlImageViewModel>(url, std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page));
  }
  // Binds a new model and requires the task to be complete before a frame has run. Completion
  // means bound, not drawn: the picture may still be loading, so callers look at State() or wait
  // for it. The ASSERT leaves only this helper when it fails; the calling test continues.
  void Show(ImageRig& rig, const std::string& url, plat::CancellationToken token = {}) {
    auto init = rig.image->InitializeAsync(Model(url), token);
    ASSERT_TRUE(init.IsCompleted()) << "returns once bound";
    engine.RunUntilComplete(init);
  }
  // Counts the requests the server saw for exactly this path. It takes the path alone, such as
  // "/file/small.png", not the full address that Url() returns.
  [[nodiscard]] std::size_t Requests(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& seen : server.Seen()) n += seen.path == path ? 1 : 0;
    return n;
  }

  plat::test::LocalHttpServer server;
  // Members are built in this order and destroyed in reverse. The model facade and the data facade
  // are each initialised from the container or executor declared just before them, so those pairs
  // must not be swapped.
  std::shared_ptr<kiv::DataModelContainer> models = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade{models};
  std::shared_ptr<kiv::DataApiExecutor> executor = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi{executor};
  test_support::ScopedEncryptKey key{"UrlImageTestKey32LettersAndDigit"};
  std::shared_ptr<plat::GameObject> cacheObject;
  std::shared_ptr<kiv::CacheContainer> cache;
  std::shared_ptr<kiv::WebTextureLoader> loader;
  // Optional because it can be built only once SetUp has a started loader, and because TearDown
  // has to end it before the members above are destroyed.
  std::optional<kiv::KivWebTexture> facade;
};

TEST_F(UrlImageTest, TwoViewsOfOneAddressShareOneDownloadAndALaterViewNeedsNone) {
  ImageRig first = Make("First");
  ImageRig second = Make("Second");
  const std::string url = server.Url("/file/small.png");
  // Both draws are made before a frame runs, so the second one meets a download still in progress
  // instead of a finished picture.
  Show(first, url);
  Show(second, url);
  EXPECT_EQ(first.State(), "loading");
  EXPECT_EQ(second.State(), "loading");
  // Waits for the end of loading rather than for a picture, so that a failed load shows up as a
  // wrong state in the checks below and not as a timeout.
  ASSERT_TRUE(engine.RunUntil([&] { return first.State() != "loading" && second.State() != "loading"; }));
  EXPECT_EQ(first.State(), "picture");
  EXPECT_EQ(second.State(), "picture");
  EXPECT_EQ(first.item->texture(), second.item->texture()) << "one shared texture";
  EXPECT_EQ(first.Width(), 4);
  EXPECT_EQ(Requests("/file/small.png"), 1u);
  EXPECT_TRUE(first.image->IsInitialized());

  ImageRig later = Make("Later");
  Show(later, url);
  ASSERT_TRUE(engine.RunUntil([&] { return later.State() != "loading"; }));
  EXPECT_EQ(later.State(), "picture");
  EXPECT_EQ(Requests("/file/small.png"), 1u) << "served from the cache";
}

TEST_F(UrlImageTest, ACancelledLoadShowsNothingAndAFailedOneTheFailureText) {
  // The slow picture's body waits at the gate, so its load is still running when the
  // caller cancels. Frames are stepped one by one: RunUntil would wait for the transfer.
  ImageRig cancelled = Make("Cancelled");
  plat::CancellationTokenSource source;
  Show(cancelled, server.Url("/file/slow.png"), source.Token());
  engine.StepFrames(3);
  EXPECT_EQ(cancelled.State(), "loading");
  // The gate is still closed here, so only the cancellation can take the marker away. The loop
  // stops after 100 frames, which turns a view that ignores its token into a failed check instead
  // of an endless wait.
  source.Cancel();
  for (int i = 0; i < 100 && cancelled.State() == "loading"; ++i) engine.StepFrame();
  EXPECT_EQ(cancelled.State(), "nothing") << "neither picture nor failure text";
  // Lets the abandoned transfer end before the next part, which uses RunUntil.
  server.OpenGate();

  // Unlike a cancelled load, a load that ends in an error status brings up the failure text and
  // leaves the picture object off.
  ImageRig failed = Make("Failed");
  Show(failed, server.Url("/status/404"));
  ASSERT_TRUE(engine.RunUntil([&] { return failed.State() != "loading"; }, 100000));
  EXPECT_EQ(failed.State(), "failed");
  EXPECT_FALSE(failed.item->gameObject().activeSelf());

  ImageRig empty = Make("Empty");
  Show(empty, "");
  // The state is not expected to change, so there is no condition to wait for; a few frames give a
  // wrong change the chance to appear.
  engine.StepFrames(3);
  EXPECT_EQ(empty.State(), "loading") << "no address: the marker stays";
}

TEST_F(UrlImageTest, ADestroyedViewChangesNothingOnceItsPictureArrives) {
  ImageRig rig = Make("Doomed");
  Show(rig, server.Url("/file/slow.png"));
  engine.StepFrames(3);
  plat::Object::Destroy(rig.view);
  // This frame runs between the destruction and the gate, so the picture's body arrives when the
  // view is already gone.
  engine.StepFrame();
  server.OpenGate();
  // Waits on the loader, because the rig's own state must not change here and so cannot tell when
  // the load has ended.
  ASSERT_TRUE(engine.RunUntil([&] { return !kiv::KivWebTexture::IsLoading(server.Url("/file/slow.png")); }));
  engine.StepFrames(3);
  EXPECT_EQ(rig.State(), "loading") << "the screen stays as the view left it";
  EXPECT_EQ(rig.item->texture(), nullptr);
}

TEST_F(UrlImageTest, TheNewerAddressWinsWhicheverLoadEndsLast) {
  // The large picture is in the cache already, so the newer update ends first and the
  // older, slow one last.
  ImageRig warm = Make("Warm");
  Show(warm, server.Url("/file/large.png"));
  ASSERT_TRUE(engine.RunUntil([&] { return warm.State() == "picture"; }));
  ImageRig rig = Make("Swapped");
  Show(rig, server.Url("/file/slow.png"));
  engine.StepFrames(2);
  Show(rig, server.Url("/file/large.png"));
  for (int i = 0; i < 100 && rig.State() == "loading"; ++i) engine.StepFrame();
  EXPECT_EQ(rig.State(), "picture");
  EXPECT_EQ(rig.Width(), 8);
  // Proves that the case is the intended one: the slow load is still pending although the newer
  // picture is shown. Without this check the width test below could pass with no late result to
  // fend off.
  EXPECT_TRUE(kiv::KivWebTexture::IsLoading(server.Url("/file/slow.png"))) << "the older load still runs";
  server.OpenGate();
  ASSERT_TRUE(engine.RunUntil([&] { return !kiv::KivWebTexture::IsLoading(server.Url("/file/slow.png")); }));
  engine.StepFrames(3);
  EXPECT_EQ(rig.State(), "picture");
  EXPECT_EQ(rig.Width(), 8) << "the current address's picture, not the slow one's";

  // The other order: the older load ends first and is overdrawn by the newer one.
  ImageRig other = Make("Other");
  Show(other, server.Url("/file/small.png"));
  Show(other, server.Url("/file/large.png"));
  ASSERT_TRUE(engine.RunUntil([&] { return other.State() != "loading"; }));
  // The extra frames let a late result show itself before the width is read: 8 is the newer
  // picture, 4 would be the older one.
  engine.StepFrames(3);
  EXPECT_EQ(other.Width(), 8);
}

TEST_F(UrlImageTest, APictureTheLoaderHoldsShowsAtOnceAndACancelledDrawStillShowsNone) {
  const std::string url = server.Url("/file/small.png");
  ImageRig warm = Make("Warm");
  Show(warm, url);
  ASSERT_TRUE(engine.RunUntil([&] { return warm.State() == "picture"; }));

  // The row's case: the caller's own token, no frame run.
  ImageRig rig = Make("AtOnce");
  plat::CancellationTokenSource caller;
  // Calls the view directly instead of through Show, whose RunUntilComplete could run frames. The
  // checks that follow hold only if the held picture is set within this very call.
  auto init = rig.image->InitializeAsync(Model(url), caller.Token());
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  EXPECT_EQ(rig.State(), "picture") << "shown before any frame";
  EXPECT_EQ(rig.item->texture(), warm.item->texture());
  EXPECT_FALSE(rig.failed->activeSelf());

  // Drawn again with an address still loading, then with the held one: the held picture
  // stays when the older load ends.
  Show(rig, server.Url("/file/slow.png"));
  EXPECT_EQ(rig.State(), "loading");
  // The slow load is still held at the gate when the address changes back, so its picture, 5 wide,
  // arrives after the current one, 4 wide, is on screen.
  Show(rig, url);
  EXPECT_EQ(rig.State(), "picture");
  server.OpenGate();
  ASSERT_TRUE(engine.RunUntil([&] { return !kiv::KivWebTexture::IsLoading(server.Url("/file/slow.png")); }));
  engine.StepFrames(3);
  EXPECT_EQ(rig.Width(), 4) << "the current address's picture";

  // A draw whose token is cancelled already shows nothing, held or not.
  ImageRig cancelled = Make("Cancelled");
  plat::CancellationTokenSource source;
  // Cancelled before the token is handed over, so the draw starts with a token that is already
  // cancelled. The check accepts the marker as well as an empty view; what matters is that no
  // picture and no texture appear.
  source.Cancel();
  Show(cancelled, url, source.Token());
  engine.StepFrames(3);
  EXPECT_NE(cancelled.State(), "picture");
  EXPECT_EQ(cancelled.item->texture(), nullptr);
  // One request covers the three rigs and their repeated draws of this address.
  EXPECT_EQ(Requests("/file/small.png"), 1u);
}

TEST_F(UrlImageTest, AnAssetAddressShowsItsSpriteAndAnUnknownOneNothing) {
  // Writes the file under the asset root. The address has no scheme or host, so it names an asset
  // and not a file of the HTTP server.
  Put("Sprites/fish.png", Png(6, 2));
  ImageRig rig = Make("Asset");
  auto model = Model("Sprites/fish.png");
  // Set on the model before the draw, and expected on the picture once the sprite is shown.
  model->WrapMode = plat::TextureWrapMode::Repeat;
  auto init = rig.image->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  ASSERT_TRUE(engine.RunUntil([&] { return rig.State() != "loading"; }));
  EXPECT_EQ(rig.State(), "picture");
  EXPECT_EQ(rig.Width(), 6);
  EXPECT_EQ(rig.item->wrapMode(), plat::TextureWrapMode::Repeat);

  ImageRig unknown = Make("Unknown");
  // A missing asset ends differently from a web address that answers 404: the marker goes, but no
  // failure text comes.
  Show(unknown, "Sprites/none.png");
  ASSERT_TRUE(engine.RunUntil([&] { return unknown.State() != "loading"; }));
  EXPECT_EQ(unknown.State(), "nothing") << "an empty image without failure text";
}

TEST_F(UrlImageTest, TheSpriteShownForAnAssetAddressIsKeptForThatAddressUntilAnotherOrAnUnloadComes) {
  Put("Sprites/fish.png", Png(6, 2));
  Put("Sprites/crab.png", Png(3, 3));
  ImageRig rig = Make("Kept");
  Show(rig, "Sprites/fish.png");
  ASSERT_TRUE(engine.RunUntil([&] { return rig.State() != "loading"; }));
  const auto shown = rig.item->texture();
  ASSERT_NE(shown, nullptr);
  // The number of load records after the first draw is the baseline. The same number after the
  // redraw shows that the sprite was reused and not loaded once more.
  const std::size_t records = kiv::AddressableController::HandleAssetCache().size();

  Show(rig, "Sprites/fish.png");
  EXPECT_EQ(rig.State(), "picture") << "no loading marker for the picture already shown";
  engine.StepFrames(2);
  EXPECT_EQ(rig.item->texture(), shown);
  EXPECT_EQ(kiv::AddressableController::HandleAssetCache().size(), records) << "nothing is loaded again";

  // The crab load is left unfinished when the fish address returns. The view no longer counts as
  // showing fish, so fish is taken anew and arrives as another texture object, while the crab
  // picture, 3 wide, must not be drawn.
  Show(rig, "Sprites/crab.png");
  EXPECT_EQ(rig.State(), "loading");
  Show(rig, "Sprites/fish.png");
  ASSERT_TRUE(engine.RunUntil([&] { return rig.State() != "loading"; }));
  engine.StepFrames(3);
  EXPECT_EQ(rig.Width(), 6) << "the older crab load does not draw";
  EXPECT_NE(rig.item->texture(), shown) << "the address changed in between, so the sprite was taken again";

  kiv::AddressableController::UnloadAll();
  // The file changes size under the same address, so the width tells where the sprite came from: 4
  // means it was read again after the unload, 6 would be the old sprite.
  Put("Sprites/fish.png", Png(4, 4));
  Show(rig, "Sprites/fish.png");
  EXPECT_EQ(rig.State(), "loading") << "the sprite's load was released";
  ASSERT_TRUE(engine.RunUntil([&] { return rig.State() != "loading"; }));
  EXPECT_EQ(rig.Width(), 4);
}

TEST_F(UrlImageTest, TokenIconsComeFromTheModelTheSharedCacheOrOneLoad) {
  // The path is built from the loader's own root constant, so it has to stay equal to the one
  // removed further down; otherwise the file would survive and the shared cache would go untested.
  Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/common_icon_coin_nrlu.png", Png(3, 3));
  auto host = plat::GameObject::Create("Loader");
  auto assetLoader = host->AddComponent<AssetLoader>();
  auto started = assetLoader->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(started);
  AssetUtil assets(assetLoader);
  // One cache object goes into both models, and that is the only thing the two icons have in
  // common.
  const auto shared = std::make_shared<TokenSpriteCache>();
  auto makeIcon = [](const char* name) {
    auto object = plat::GameObject::CreateUI(name);
    auto icon = object->AddComponent<UITokenImg>();
    icon->drawingImage.Set(object->AddComponent<plat::Image>());
    return icon;
  };
  auto first = makeIcon("First");
  auto firstModel = std::make_shared<UITokenImgViewModel>(ETokenType::GT, shared);
  auto init = first->InitializeAsync(firstModel, {});
  engine.RunUntilComplete(init);
  // Drawing the view fills the model: the sprite is written back to CachedSprite, where the checks
  // below read it.
  ASSERT_NE(firstModel->CachedSprite, nullptr);
  EXPECT_EQ(first->drawingImage.Get(*first)->spriteName(), firstModel->CachedSprite->name());

  // The file is gone: a second icon of the type can only come from the shared cache.
  std::filesystem::remove(root() / (std::string(AssetLoader::LocalAssetRootDir) +
                                    "/Common/Texture/Common/common_icon_coin_nrlu.png"));
  auto second = makeIcon("Second");
  auto secondModel = std::make_shared<UITokenImgViewModel>(ETokenType::GT, shared);
  auto again = second->InitializeAsync(secondModel, {});
  engine.RunUntilComplete(again);
  EXPECT_EQ(secondModel->CachedSprite, firstModel->CachedSprite);

  // The cached sprite belongs to a token type. Setting the type it already has keeps the sprite;
  // GT to NT drops it, so that the next draw cannot show the old type's icon.
  secondModel->SetTokenType(ETokenType::GT);
  EXPECT_NE(secondModel->CachedSprite, nullptr) << "the same type keeps the icon";
  secondModel->SetTokenType(ETokenType::NT);
  EXPECT_EQ(secondModel->CachedSprite, nullptr) << "another type forgets it";
  assetLoader->Dispose();
}

TEST(UIAnimatableComponentTest, PlaysItsStateFromTheStartAndTellsWhenItEnded) {
  plat::Engine engine;
  auto object = plat::GameObject::CreateUI("Panel");
  auto clips = object->AddComponent<plat::ClipAnimation>();
  // The state lasts 0.2 seconds. The first step of 0.1 stops about halfway, and the second of 0.3
  // goes well past the end.
  clips->AddState("Open", 0.2f);
  auto view = object->AddComponent<UIAnimatableComponent>();
  EXPECT_TRUE(view->IsAnimationEnd()) << "no player";
  view->simpleAnimation.Set(clips);
  view->CurrentAnimState = "Open";
  view->PlayAnimation();
  EXPECT_TRUE(clips->IsPlaying("Open"));
  EXPECT_FALSE(view->IsAnimationEnd());
  engine.FastForward(0.1);
  // Playing again midway must leave the time where it is. A restart would put the normalized time
  // back to 0, which the next check would catch.
  view->PlayAnimation();
  EXPECT_GT(clips->GetState("Open")->normalizedTime(), 0.0f) << "a playing state is not restarted";
  engine.FastForward(0.3);
  EXPECT_TRUE(view->IsAnimationEnd());
  // A state name the player does not know counts as ended, just like a missing player, so a caller
  // waiting for the end is not stuck. Opening and closing therefore complete at once below,
  // without a frame.
  view->CurrentAnimState = "Missing";
  EXPECT_TRUE(view->IsAnimationEnd()) << "no such state";
  auto open = view->OpenAsync(nullptr, {});
  auto close = view->BackCloseAsync(true, nullptr, {});
  EXPECT_TRUE(open.IsCompletedSuccessfully());
  EXPECT_TRUE(close.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace nerolu::test
