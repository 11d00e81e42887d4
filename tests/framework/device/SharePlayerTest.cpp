// Screenshots and sharing: the cameras drawn into the picture by depth (a later camera
// over the earlier ones, their own clear modes and targets kept), excluded objects culled
// only for the picture, the crop rectangle (half-to-even heights, clamping, whole screen
// for a thin area), the PNG file decoded by libspng and compared pixel by pixel, and the
// texts handed to the share sheet and to X.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/device/share/SharePlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/SharePlugin.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/render/Camera.h"

namespace kiv {
namespace {

using plat::native::SharePlugin;

constexpr int kWidth = 8;
constexpr int kHeight = 6;

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class SharePlayerTest : public ::testing::Test {
 protected:
  SharePlayerTest() : engine(Settings()) {}
  static plat::EngineSettings Settings() {
    plat::EngineSettings settings;
    settings.screenWidth = kWidth;
    settings.screenHeight = kHeight;
    return settings;
  }
  void SetUp() override {
    plat::native::NativeBridge::Reset();
    SharePlugin::Reset();
  }
  void TearDown() override {
    for (auto& o : objects) plat::Object::DestroyImmediate(o.get());
    plat::native::NativeBridge::Reset();
    SharePlugin::Reset();
  }

  /// An orthographic camera that maps world (x, y) to screen (x + 4, y + 3).
  std::shared_ptr<plat::Camera> MakeCamera(float depth, plat::CameraClearFlags clear, plat::Color background) {
    auto object = plat::GameObject::Create("Camera");
    objects.push_back(object);
    auto camera = object->AddComponent<plat::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(kHeight / 2.0f);
    camera->set_depth(depth);
    camera->set_clearFlags(clear);
    camera->set_backgroundColor(background);
    return camera;
  }
  /// A world-space canvas of `camera` with one image covering screen pixels
  /// [x0, x0 + w) × [y0, y0 + h).
  std::shared_ptr<plat::Image> MakeImage(const std::shared_ptr<plat::Camera>& camera, int x0, int y0, int w, int h,
                                         plat::Color color) {
    auto root = plat::GameObject::CreateUI("Canvas");
    objects.push_back(root);
    auto canvas = root->AddComponent<plat::Canvas>();
    canvas->set_renderMode(plat::RenderMode::WorldSpace);
    canvas->set_worldCamera(camera);
    root->transform().set_localPosition({0, 0, 10});
    auto child = plat::GameObject::CreateUI("Image", root.get());
    auto& rect = static_cast<plat::RectTransform&>(child->transform());
    rect.sizeDelta = {static_cast<float>(w), static_cast<float>(h)};
    rect.set_localPosition({x0 + w / 2.0f - kWidth / 2.0f, y0 + h / 2.0f - kHeight / 2.0f, 0});
    auto image = child->AddComponent<plat::Image>();
    image->set_color(color);
    return image;
  }
  /// The written PNG, decoded; pixels [y][x] with y counted from the bottom.
  static std::vector<std::vector<Rgb>> ReadPng(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = plat::DecodeImage(bytes);
    width = image.width;
    height = image.height;
    std::vector<std::vector<Rgb>> rows(static_cast<std::size_t>(height), std::vector<Rgb>(static_cast<std::size_t>(width)));
    for (int top = 0; top < height; ++top) {
      for (int x = 0; x < width; ++x) {
        const auto at = (static_cast<std::size_t>(top) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        rows[static_cast<std::size_t>(height - 1 - top)][static_cast<std::size_t>(x)] =
            Rgb{image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
      }
    }
    return rows;
  }
  std::string Take(std::vector<std::weak_ptr<plat::GameObject>> exclude = {},
                   std::weak_ptr<ScreenshotCropArea> area = {}) {
    auto shot = SharePlayer::TakeScreenshot(std::move(exclude), std::move(area), {});
    return engine.RunUntilComplete(shot);
  }

  plat::Engine engine;
  std::vector<std::shared_ptr<plat::GameObject>> objects;
};

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

TEST_F(SharePlayerTest, CamerasDrawByDepthIntoThePngAndKeepTheirOwnSettings) {
  auto back = MakeCamera(0, plat::CameraClearFlags::SolidColor, {1, 0, 0, 1});
  auto front = MakeCamera(1, plat::CameraClearFlags::SolidColor, {0, 1, 0, 1});  // its clear is switched off
  MakeImage(front, 2, 1, 3, 2, {0, 0, 1, 1});
  const std::string path = Take();
  EXPECT_EQ(path, (std::filesystem::path(plat::Application::temporaryCachePath()) / "screenshot.png").string());
  int w = 0, h = 0;
  const auto pixels = ReadPng(path, w, h);
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inImage = x >= 2 && x < 5 && y >= 1 && y < 3;
      EXPECT_EQ(pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], inImage ? kBlue : kRed)
          << x << "," << y;
    }
  }
  EXPECT_EQ(front->clearFlags(), plat::CameraClearFlags::SolidColor);
  EXPECT_EQ(front->targetTexture(), nullptr);
  EXPECT_EQ(back->targetTexture(), nullptr);
  EXPECT_EQ(plat::RenderTexture::active(), nullptr);
}

TEST_F(SharePlayerTest, ExcludedObjectsAreAbsentFromThePictureOnlyAndKeepTheirCullFlags) {
  auto camera = MakeCamera(0, plat::CameraClearFlags::SolidColor, {1, 0, 0, 1});
  auto shown = MakeImage(camera, 0, 0, 2, 2, {0, 0, 1, 1});
  auto excluded = MakeImage(camera, 4, 4, 2, 2, {0, 0, 1, 1});
  auto alreadyCulled = MakeImage(camera, 6, 0, 2, 2, {0, 0, 1, 1});
  alreadyCulled->set_cull(true);
  auto rootOf = [](const std::shared_ptr<plat::Image>& image) {
    return std::static_pointer_cast<plat::GameObject>(image->gameObject().parent()->SharedSelf());
  };
  const std::string path = Take({rootOf(excluded), rootOf(alreadyCulled)});
  int w = 0, h = 0;
  const auto pixels = ReadPng(path, w, h);
  EXPECT_EQ(pixels[0][0], kBlue);
  EXPECT_EQ(pixels[4][4], kRed) << "the excluded image is not in the picture";
  EXPECT_EQ(pixels[0][6], kRed) << "a culled renderer draws nothing";
  EXPECT_FALSE(excluded->cull()) << "visible again right after";
  EXPECT_TRUE(alreadyCulled->cull()) << "a renderer culled before stays culled";
  EXPECT_FALSE(shown->cull());
  const auto again = ReadPng(Take(), w, h);
  EXPECT_EQ(again[4][4], kBlue);
}

TEST_F(SharePlayerTest, WithoutCamerasThePictureIsBlackAndSharingTwiceOverwritesTheFile) {
  const std::string first = Take();
  const std::string second = Take();
  EXPECT_EQ(first, second);
  int w = 0, h = 0;
  EXPECT_EQ(ReadPng(second, w, h)[0][0], kBlack);
}

TEST_F(SharePlayerTest, TheCropRectangleRoundsHeightsHalfToEvenAndClampsThem) {
  auto lines = plat::GameObject::CreateUI("Lines");  // no canvas above: positions are screen pixels
  objects.push_back(lines);
  auto area = lines->AddComponent<ScreenshotCropArea>();
  auto line = [&](const char* name, float y) {
    auto object = plat::GameObject::CreateUI(name, lines.get());
    object->transform().set_position({0, y, 0});
    return std::static_pointer_cast<plat::RectTransform>(object->transform().SharedSelf());
  };
  struct Case {
    std::optional<float> bottom, top;
    plat::ScreenRect expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {0, 0, kWidth, kHeight}},
      {1.5f, 4.5f, {0, 2, kWidth, 2}},   // 1.5 -> 2, 4.5 -> 4
      {0.5f, 3.5f, {0, 0, kWidth, 4}},   // 0.5 -> 0, 3.5 -> 4
      {-3.0f, 99.0f, {0, 0, kWidth, kHeight}},
      {2.0f, std::nullopt, {0, 2, kWidth, 4}},
      {4.0f, 4.4f, {0, 0, kWidth, kHeight}},  // less than one pixel between them
      {5.0f, 2.0f, {0, 0, kWidth, kHeight}},
  };
  for (const auto& c : cases) {
    area->bottomLine = c.bottom ? line("bottom", *c.bottom) : nullptr;
    area->topLine = c.top ? line("top", *c.top) : nullptr;
    const auto r = SharePlayer::GetScreenshotReadRect(area.get());
    EXPECT_EQ(r.y, c.expected.y) << c.bottom.value_or(-1) << " " << c.top.value_or(-1);
    EXPECT_EQ(r.height, c.expected.height) << c.bottom.value_or(-1) << " " << c.top.value_or(-1);
    EXPECT_EQ(r.width, kWidth);
  }
  // 10.5 counts as 10 and 11.5 as 12 (halves to even), as on a taller screen.
  plat::Screen::SetResolution(kWidth, 20);
  area->bottomLine = line("bottom", 10.5f);
  area->topLine = line("top", 11.5f);
  const auto r = SharePlayer::GetScreenshotReadRect(area.get());
  EXPECT_EQ(r.y, 10);
  EXPECT_EQ(r.height, 2);
  plat::Screen::SetResolution(kWidth, kHeight);
}

TEST_F(SharePlayerTest, ACroppedShotKeepsTheRowsBetweenTheLines) {
  auto camera = MakeCamera(0, plat::CameraClearFlags::SolidColor, {1, 0, 0, 1});
  MakeImage(camera, 0, 2, kWidth, 1, {0, 0, 1, 1});
  auto lines = plat::GameObject::CreateUI("Lines");
  objects.push_back(lines);
  auto area = lines->AddComponent<ScreenshotCropArea>();
  auto bottom = plat::GameObject::CreateUI("bottom", lines.get());
  bottom->transform().set_position({0, 2, 0});
  auto top = plat::GameObject::CreateUI("top", lines.get());
  top->transform().set_position({0, 4, 0});
  area->bottomLine = std::static_pointer_cast<plat::RectTransform>(bottom->transform().SharedSelf());
  area->topLine = std::static_pointer_cast<plat::RectTransform>(top->transform().SharedSelf());
  int w = 0, h = 0;
  const auto pixels = ReadPng(Take({}, area), w, h);
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, 2);
  EXPECT_EQ(pixels[0][3], kBlue);
  EXPECT_EQ(pixels[1][3], kRed);
}

TEST_F(SharePlayerTest, TheShareSheetAndXReceiveTheTextAndThePicture) {
  SharePlayer::Share("Caught 3 zavo! #nerolu");
  ASSERT_TRUE(engine.RunUntil([] { return !SharePlugin::Requests().empty(); }));
  ASSERT_EQ(SharePlugin::Requests().size(), 1U);
  EXPECT_FALSE(SharePlugin::Requests()[0].toX);
  EXPECT_EQ(SharePlugin::Requests()[0].text, "Caught 3 zavo! #nerolu");
  EXPECT_TRUE(SharePlugin::Requests()[0].url.empty());
  EXPECT_TRUE(std::filesystem::exists(SharePlugin::Requests()[0].imagePath));

  std::vector<bool> outcomes;
  SharePlayer::ShareToX("To X", {}, {}, [&outcomes](bool ok) { outcomes.push_back(ok); });
  ASSERT_TRUE(engine.RunUntil([&outcomes] { return outcomes.size() == 1; }));
  SharePlugin::set_xAppInstalled(false);
  SharePlayer::ShareToX("No app", {}, {}, [&outcomes](bool ok) { outcomes.push_back(ok); });
  ASSERT_TRUE(engine.RunUntil([&outcomes] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
  ASSERT_EQ(SharePlugin::Requests().size(), 2U);
  EXPECT_TRUE(SharePlugin::Requests()[1].toX);
  EXPECT_EQ(SharePlugin::Requests()[1].text, "To X");
}

TEST_F(SharePlayerTest, AnXAnswerAfterItsWaitEndedIsIgnored) {
  plat::native::NativeBridge::SetAnswer(std::string(SharePlugin::ClassName), "ShareToX", std::nullopt);  // silent
  std::vector<bool> outcomes;
  SharePlayer::SharePostToX("none.png", "late", [&outcomes](bool ok) { outcomes.push_back(ok); });
  engine.FastForward(SharePlayer::XAnswerTimeoutSeconds + 1);
  const auto calls = plat::native::NativeBridge::CallsOf(std::string(SharePlugin::ClassName), "ShareToX");
  ASSERT_EQ(calls.size(), 1U);
  plat::native::NativeBridge::SendMessage(calls[0].arguments.at(3), std::string(SharePlugin::XResultMessage), "true");
  engine.StepFrames(2);
  EXPECT_TRUE(outcomes.empty());
}

}  // namespace
}  // namespace kiv
