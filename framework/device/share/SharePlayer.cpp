/*
 * Turns what the game's cameras draw into a PNG and passes it on with a text. Share and ShareToX
 * start a coroutine and drop its result; the coroutine awaits TakeScreenshot, returns to the main
 * thread and hands the path to SharePost or SharePostToX. TakeScreenshot chains the other steps:
 * find the rectangle, render and crop off screen, encode, then write on a pool thread. The X
 * answer comes back separately, through a scene object whose name travels with the request, so
 * several requests can wait side by side.
 */
#include "framework/device/share/SharePlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/RenderTexture.h"
#include "platform/image/Texture2D.h"
#include "platform/native/SharePlugin.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

namespace {

using plat::native::SharePlugin;

/// Receives the X plug-in's answer on its own scene object, once, then goes. Without an
/// answer within SharePlayer::XAnswerTimeoutSeconds of real time it goes too, and a later
/// answer finds nobody.
class XShareCallback final : public plat::Cloneable<XShareCallback>, public plat::NativeMessageReceiver {
 public:
  // May be empty. It is moved out by the first matching message or cleared by the timeout, so it
  // runs at most once.
  SharePlayer::OnComplete onComplete;
  // A point on the realtimeSinceStartup clock, not a duration. SharePostToX sets it right after
  // adding the component; left at 0, the first Update would end the wait.
  double deadline = 0;
  // Destruction is only pending after Destroy, so the second check drops a repeated message that
  // arrives before the object is really gone.
  void OnNativeMessage(std::string_view method, const std::string& text) override {
    if (method != SharePlugin::XResultMessage || gameObject().IsDestroyPending()) return;
    // Taken out of the component before Destroy and called last, so the call does not depend on
    // the component's state. Only the exact text "true" reports success; "True" or an error text
    // reports false.
    auto complete = std::move(onComplete);
    plat::Object::Destroy(&gameObject());
    if (complete) complete(text == "true");
  }

 protected:
  // On timeout the callback is dropped without being called, not even with false.
  void Update() override {
    if (plat::Time::realtimeSinceStartup() < deadline || gameObject().IsDestroyPending()) return;
    onComplete = nullptr;
    plat::Object::Destroy(&gameObject());
  }
};

// Counts 1, 2, 3 and so on for the life of the process, so that two waiting callback objects never
// share a name. The counter has no lock and relies on main-thread calls.
int NextCallbackNumber() {
  static int n = 0;
  return ++n;
}

// Depth first: the object's own graphics, then those of its children. The shared pointers keep the
// graphics alive until the caller has finished with them.
void CollectGraphics(plat::GameObject& object, std::vector<std::shared_ptr<plat::Graphic>>& out) {
  for (auto& graphic : object.GetComponents<plat::Graphic>()) out.push_back(std::move(graphic));
  for (const auto& child : object.children()) {
    if (child) CollectGraphics(*child, out);
  }
}

// The search starts at the object itself, so the nearest canvas wins. The returned pointer does
// not own the canvas; null means there is none up to the root.
plat::Canvas* CanvasAbove(plat::GameObject& object) {
  for (plat::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (auto canvas = o->GetComponent<plat::Canvas>()) return canvas.get();
  }
  return nullptr;
}

// The line's position is projected with its canvas's camera. An overlay canvas, or a line under no
// canvas, is projected with a null camera.
int LineHeight(const plat::RectTransform& line) {
  plat::Canvas* canvas = CanvasAbove(line.gameObject());
  std::shared_ptr<plat::Camera> camera;
  if (canvas != nullptr && canvas->renderMode() != plat::RenderMode::ScreenSpaceOverlay) camera = canvas->worldCamera();
  const glm::vec2 point = plat::WorldToScreenPoint(camera.get(), line.position());
  const double rounded = std::rint(static_cast<double>(point.y));  // halves to even
  // Keeps the result within the screen. On a screen 1920 high, 2000.3 becomes 1920 and -12 becomes
  // 0, while 100.5 rounds to 100 and 101.5 to 102.
  return static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(plat::Screen::height())));
}

// Runs on a pool thread, so it touches only its arguments. An existing file is replaced, and a
// failure is thrown to whoever awaits the write.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test because buffered bytes may fail only when they are flushed.
  out.close();
  if (!out) throw std::runtime_error("could not write " + path);
}

}  // namespace

// On a 1080 by 1920 screen, lines at 400 and 1500 give x 0, y 400, width 1080, height 1100. A
// missing line leaves its edge at the screen's border.
plat::ScreenRect SharePlayer::GetScreenshotReadRect(const ScreenshotCropArea* cropArea) {
  const int width = plat::Screen::width();
  const int height = plat::Screen::height();
  int bottom = 0;
  int top = height;
  if (cropArea != nullptr) {
    if (auto line = cropArea->bottomLine.lock()) bottom = LineHeight(*line);
    if (auto line = cropArea->topLine.lock()) top = LineHeight(*line);
  }
  // Lines that meet or are swapped leave no row to read, so the whole screen is used instead.
  if (top - bottom < 1) return plat::ScreenRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
  return plat::ScreenRect{0, static_cast<float>(bottom), static_cast<float>(width), static_cast<float>(top - bottom)};
}

std::shared_ptr<plat::Texture2D> SharePlayer::RenderScreenToTexture(const plat::ScreenRect& cropRect) {
  const int width = plat::Screen::width();
  const int height = plat::Screen::height();
  auto target = plat::MakeObject<plat::RenderTexture>(width, height, 24, plat::RenderTextureFormat::ARGB32);
  const auto previous = plat::RenderTexture::active();
  plat::RenderTexture::set_active(target);
  // Runs on return and on a throw alike. The previous target becomes active again before this one
  // is released and destroyed.
  struct Restore {
    std::shared_ptr<plat::RenderTexture> previous, target;
    ~Restore() {
      plat::RenderTexture::set_active(previous);
      target->Release();
      plat::Object::DestroyImmediate(target.get());
    }
  } restore{previous, target};

  std::vector<std::shared_ptr<plat::Camera>> cameras;
  for (auto& camera : plat::Camera::allCameras()) {
    // A camera with its own target texture does not draw to the screen and is left out.
    if (!camera->targetTexture()) cameras.push_back(std::move(camera));
  }
  // Stable, so cameras of equal depth keep the order in which the engine listed them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
  // With no camera nothing would clear the new target, so it is filled with opaque black.
  if (cameras.empty()) {
    plat::GL::Clear(true, true, plat::RenderColor{0, 0, 0, 1});
  }
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    auto& camera = *cameras[i];
    const auto ownTarget = camera.targetTexture();
    const auto ownClear = camera.clearFlags();
    camera.set_targetTexture(target);
    // Only the first camera clears by its own setting; a later one that cleared would wipe what is
    // already drawn.
    if (i > 0) camera.set_clearFlags(plat::CameraClearFlags::Nothing);
    try {
      camera.Render();
    } catch (...) {
      camera.set_targetTexture(ownTarget);
      camera.set_clearFlags(ownClear);
      throw;
    }
    camera.set_targetTexture(ownTarget);
    camera.set_clearFlags(ownClear);
  }

  auto full = plat::MakeObject<plat::Texture2D>(width, height);
  auto pixels = full->GetRawTextureData();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto c = target->GetPixel(x, y);
      // Four bytes a pixel, row by row: at width 1080, pixel (2, 1) starts at (1 * 1080 + 2) * 4 =
      // 4328.
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      // Clamped first, since 1.2 would give 306, which does not fit a byte. 0.5 gives 127.5 and
      // rounds to 128.
      pixels[at + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
      pixels[at + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
      pixels[at + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
      pixels[at + 3] = 255;  // 24-bit colour: no alpha
    }
  }
  // The casts drop fractions and the copy below checks no range, so the rectangle must lie within
  // the screen, as the one from GetScreenshotReadRect does.
  const int cx = static_cast<int>(cropRect.x);
  const int cy = static_cast<int>(cropRect.y);
  const int cw = static_cast<int>(cropRect.width);
  const int ch = static_cast<int>(cropRect.height);
  if (cx == 0 && cy == 0 && cw == width && ch == height) return full;
  auto cropped = plat::MakeObject<plat::Texture2D>(cw, ch);
  auto out = cropped->GetRawTextureData();
  for (int y = 0; y < ch; ++y) {
    // With cx 0, cy 400 and width 1080, the first row is read from byte 400 * 1080 * 4 = 1728000
    // and written to byte 0.
    const auto from = (static_cast<std::size_t>(y + cy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(cx)) * 4;
    const auto to = static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) * 4;
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), static_cast<std::size_t>(cw) * 4,
                out.begin() + static_cast<std::ptrdiff_t>(to));
  }
  plat::Object::DestroyImmediate(full.get());
  return cropped;
}

// The arguments are held by value because the coroutine outlives the call. Excluded roots that are
// gone after the wait are skipped.
plat::Task<std::string> SharePlayer::TakeScreenshot(std::vector<std::weak_ptr<plat::GameObject>> excludeRoots,
                                                    std::weak_ptr<ScreenshotCropArea> cropArea,
                                                    plat::CancellationToken token) {
  auto runner = plat::GameObject::Create("Runner");
  runner->AddComponent<EndOfFrameRunner>();
  struct DestroyRunner {
    std::shared_ptr<plat::GameObject> runner;
    ~DestroyRunner() { plat::Object::Destroy(runner.get()); }
  } destroyRunner{runner};

  // Cancellation here throws before any graphic has been culled; the runner is still destroyed.
  co_await plat::Yield(plat::PlayerLoopTiming::PostLateUpdate, token);

  std::vector<std::shared_ptr<plat::Graphic>> renderers;
  for (const auto& weak : excludeRoots) {
    if (auto root = weak.lock()) CollectGraphics(*root, renderers);
  }
  std::vector<bool> culled;
  culled.reserve(renderers.size());
  for (const auto& renderer : renderers) {
    culled.push_back(renderer->cull());
    renderer->set_cull(true);
  }
  std::shared_ptr<plat::Texture2D> texture;
  // Nothing is awaited between culling and restoring, so no frame goes by with the graphics
  // hidden.
  try {
    // A crop area destroyed in the meantime locks to null, which means the full screen.
    const auto area = cropArea.lock();
    texture = RenderScreenToTexture(GetScreenshotReadRect(area.get()));
  } catch (...) {
    for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->set_cull(culled[i]);
    throw;
  }
  for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->set_cull(culled[i]);

  const std::string path = (std::filesystem::path(plat::Application::temporaryCachePath()) / ShareFileName).string();
  std::vector<std::uint8_t> png = texture->EncodeToPNG();
  // Destroyed before the cancellation check, which may throw and would otherwise leave the texture
  // behind.
  plat::Object::DestroyImmediate(texture.get());
  token.ThrowIfCancellationRequested();
  // The lambda refers to locals of this coroutine; they stay valid because the coroutine is
  // suspended here until the write ends.
  co_await plat::RunOnThreadPool([&path, &png] { WriteFile(path, png); });
  token.ThrowIfCancellationRequested();
  co_return path;
}

plat::Task<> SharePlayer::ShareAsync(std::string shareText, plat::CancellationToken token) {
  const std::string path = co_await TakeScreenshot({}, {}, token);
  // The file write used a pool thread, and the plug-in is called on the main thread.
  co_await plat::SwitchToMainThread(token);
  SharePost(path, shareText);
}

plat::Task<> SharePlayer::ShareToXAsync(std::string shareText,
                                        std::vector<std::weak_ptr<plat::GameObject>> excludeFromScreenshot,
                                        std::weak_ptr<ScreenshotCropArea> cropArea, OnComplete onComplete,
                                        plat::CancellationToken token) {
  const std::string path = co_await TakeScreenshot(std::move(excludeFromScreenshot), std::move(cropArea), token);
  co_await plat::SwitchToMainThread(token);
  SharePostToX(path, shareText, std::move(onComplete));
}

void SharePlayer::Share(const std::string& shareText) {
  // forget: owns everything it uses (values only); the fire-and-forget form reports nothing
  ShareAsync(shareText, {}).Forget();
}

void SharePlayer::ShareToX(const std::string& shareText, std::vector<std::weak_ptr<plat::GameObject>> excludeFromScreenshot,
                           std::weak_ptr<ScreenshotCropArea> cropArea, OnComplete onComplete) {
  // forget: owns everything it uses (values and weak references); reports nothing
  ShareToXAsync(shareText, std::move(excludeFromScreenshot), std::move(cropArea), std::move(onComplete), {}).Forget();
}

void SharePlayer::SharePost(const std::string& filepath, const std::string& shareText) {
  SharePlugin::Share(shareText, "", "", filepath);
}

// The object, its callback and its deadline are all in place before the plug-in is called, because
// the answer is addressed to the object by name.
void SharePlayer::SharePostToX(const std::string& filepath, const std::string& shareText, OnComplete onComplete) {
  const std::string name = "SharePlayer.XCallback." + std::to_string(NextCallbackNumber());
  auto object = plat::GameObject::Create(name);
  auto callback = object->AddComponent<XShareCallback>();
  callback->onComplete = std::move(onComplete);
  callback->deadline = plat::Time::realtimeSinceStartup() + XAnswerTimeoutSeconds;
  SharePlugin::ShareToX(shareText, "", filepath, name);
}

}  // namespace kiv
