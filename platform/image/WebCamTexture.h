#pragma once
// WebCamTexture: the live picture of one of the device's cameras, as a texture the UI
// can show. Headless, the cameras are scripted: a test (or a tool) lists the devices
// (SetDevices) and puts a picture in front of a camera (ShowPicture); a playing texture
// of that device then has the picture's size and pixels, from the moment it is shown
// until another replaces it. Before any picture a playing camera reports 0 × 0. By
// default the device has no cameras. Main thread, like every engine object; the script
// is process state that tests reset per case (ResetDevices).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/image/ImageCodec.h"

namespace plat {

/// One camera of the device.
struct WebCamDevice {
  std::string name;
  bool isFrontFacing = false;
};

class WebCamTexture : public Object {
 public:
  /// A stopped texture for the named camera, asking for that size and frame rate.
  WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS);
  ~WebCamTexture() override;

  /// The device's cameras, in the platform's order; none when the platform gives no list.
  [[nodiscard]] static std::optional<std::vector<WebCamDevice>> devices();

  [[nodiscard]] const std::string& deviceName() const noexcept { return deviceName_; }
  [[nodiscard]] int requestedWidth() const noexcept { return requestedWidth_; }
  [[nodiscard]] int requestedHeight() const noexcept { return requestedHeight_; }
  [[nodiscard]] int requestedFPS() const noexcept { return requestedFPS_; }

  /// Starts the camera (a device that is not listed delivers nothing).
  void Play();
  void Stop();
  [[nodiscard]] bool isPlaying() const noexcept { return playing_; }

  /// The size of the picture the camera delivers now; 0 while stopped or before any.
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  /// Copies the current picture into `pixels`: width × height pixels of 4 bytes (R, G, B,
  /// A), bottom row first as textures hold them. False, leaving `pixels` as it was, while
  /// stopped, without a picture, or when `pixels` is not exactly that size.
  bool GetPixels32(std::span<std::uint8_t> pixels) const;

  // --- the scripted cameras ----------------------------------------------------------------
  /// The cameras devices() lists from now on; none: the platform gives no list.
  static void SetDevices(std::optional<std::vector<WebCamDevice>> devices);
  /// What the named camera sees from now on (RGBA rows from the top row, as DecodeImage
  /// gives them). Throws std::invalid_argument when the pixels do not fill the size.
  static void ShowPicture(const std::string& deviceName, RgbaImage picture);
  /// The textures playing now.
  [[nodiscard]] static int PlayingCount() noexcept;
  /// No cameras, no pictures.
  static void ResetDevices();

 private:
  [[nodiscard]] std::shared_ptr<const RgbaImage> Picture() const;

  std::string deviceName_;
  int requestedWidth_;
  int requestedHeight_;
  int requestedFPS_;
  bool playing_ = false;
};

}  // namespace plat
