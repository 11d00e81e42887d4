/*
 * Plays scripted cameras from one process-wide record of devices, pictures and a count of playing
 * textures. A texture stores no pixels: each size or pixel query looks its device up again by
 * name, so a change to the script shows at once. Play and Stop keep the shared count in step with
 * each texture's own flag.
 */
#include "platform/image/WebCamTexture.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace plat {
namespace {

struct WebCamScript {
  // Starts as an empty list, meaning no cameras, which differs from nullopt, meaning no list at
  // all.
  std::optional<std::vector<WebCamDevice>> devices = std::vector<WebCamDevice>{};
  std::map<std::string, std::shared_ptr<const RgbaImage>> pictures;
  int playing = 0;
};

WebCamScript& Script() {
  static WebCamScript script;
  return script;
}

bool Listed(const std::string& name) {
  const auto& list = Script().devices;
  if (!list) return false;
  for (const auto& device : *list)
    if (device.name == name) return true;
  return false;
}

}  // namespace

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFPS_(requestedFPS) {}

// Without this, a texture destroyed while playing would stay in the count for good.
WebCamTexture::~WebCamTexture() { Stop(); }

std::optional<std::vector<WebCamDevice>> WebCamTexture::devices() { return Script().devices; }

void WebCamTexture::Play() {
  // A second Play must not count the same texture twice; Stop has the matching guard.
  if (playing_) return;
  playing_ = true;
  ++Script().playing;
}

void WebCamTexture::Stop() {
  if (!playing_) return;
  playing_ = false;
  --Script().playing;
}

std::shared_ptr<const RgbaImage> WebCamTexture::Picture() const {
  if (!playing_ || !Listed(deviceName_)) return nullptr;
  const auto it = Script().pictures.find(deviceName_);
  return it == Script().pictures.end() ? nullptr : it->second;
}

int WebCamTexture::width() const {
  const auto picture = Picture();
  return picture ? picture->width : 0;
}

int WebCamTexture::height() const {
  const auto picture = Picture();
  return picture ? picture->height : 0;
}

bool WebCamTexture::GetPixels32(std::span<std::uint8_t> pixels) const {
  const auto picture = Picture();
  if (!picture || pixels.size() != picture->pixels.size()) return false;
  const std::size_t row = static_cast<std::size_t>(picture->width) * 4;
  for (int y = 0; y < picture->height; ++y) {
    // Pictures are stored top row first: with height 3, output row 0 comes from row 2.
    const std::size_t from = static_cast<std::size_t>(picture->height - 1 - y) * row;
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row, picture->pixels.data() + from, row);
  }
  return true;
}

void WebCamTexture::SetDevices(std::optional<std::vector<WebCamDevice>> devices) {
  Script().devices = std::move(devices);
}

void WebCamTexture::ShowPicture(const std::string& deviceName, RgbaImage picture) {
  if (picture.width < 0 || picture.height < 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    throw std::invalid_argument("WebCamTexture::ShowPicture: the pixels do not fill the size");
  // A new image replaces the pointer instead of changing the old one, so a caller still holding
  // the previous picture keeps it intact.
  Script().pictures[deviceName] = std::make_shared<const RgbaImage>(std::move(picture));
}

int WebCamTexture::PlayingCount() noexcept { return Script().playing; }

void WebCamTexture::ResetDevices() {
  const int playing = Script().playing;
  Script() = WebCamScript{};
  // Had the count gone back to 0, a texture still playing would take it to -1 when it stops.
  Script().playing = playing;  // textures still alive stop themselves
}

}  // namespace plat
