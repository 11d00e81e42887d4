#pragma once
// QRCodeReader: scans a QR code with the device's camera. A start asks for the camera
// permission (waiting at most 10 s of real time for the player's answer), shows the
// camera's picture full-screen in the given preview image (scaled to cover its parent,
// with an element such as a cancel button kept in front of it), decodes the picture
// five times a second through a QRCodeDecoder and reports the first text found, or a
// failure, through the result delegate; then it closes the camera and puts the preview
// and the kept element back as they were.
//
// The result delegate is called at most once per start: with the text, with one of the
// failure texts below, or with CanceledMessage when the caller cancels. A later start or
// Dispose drops a delegate that has not been called, without calling it. Failures the
// player can cause are reported, never thrown. Main thread; the frame step runs from the
// frame dispatcher (KivUpdate) at priority View.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/core/service/ServiceBase.h"
#include "framework/core/util/Handle.h"
#include "framework/device/qr/QRCodeDecoder.h"
#include "platform/async/Task.h"

namespace plat {
class Canvas;
class GraphicRaycaster;
class Object;
class RawImage;
class RectTransform;
class Texture2D;
class Transform;
class WebCamTexture;
}  // namespace plat

namespace kiv {

class QRCodeReader final : public ServiceBase {
 public:
  using ResultCallback = std::function<void(const QRCodeScanResult&)>;

  static constexpr int CameraWidth = 1280;
  static constexpr int CameraHeight = 720;
  static constexpr int CameraFps = 30;
  static constexpr double DecodeIntervalSeconds = 0.2;
  static constexpr int MinTextureSize = 16;
  static constexpr float DisplayRotationZ = 270.0f;
  static constexpr float DisplayScaleX = 1.0f;
  /// How long the player may take to answer the camera permission dialog (real time).
  static constexpr double CameraPermissionTimeoutSeconds = 10.0;
  static constexpr std::string_view CameraPermission = "android.permission.CAMERA";
  static constexpr std::string_view ErrorNoCameraDeviceFound = "- No camera device found -";
  static constexpr std::string_view ErrorInvalidCameraDeviceName = "- Invalid camera device name -";
  static constexpr std::string_view ErrorDisplayImageIsNull = "- Display image is null -";
  static constexpr std::string_view ErrorCameraPermissionDenied = "- Camera permission denied -";
  static constexpr std::string_view ErrorCameraPermissionTimeout = "- Camera permission timeout -";
  static constexpr std::string_view CanceledMessage = "- Canceled -";

  QRCodeReader();
  ~QRCodeReader() override;

  /// Starts a scan into `displayImage`, keeping `keepFrontTransform` (optional) in front
  /// of it. Completes once the camera is running or a failure has been reported; a start
  /// that a later start, a cancel or Dispose overtakes completes without reporting.
  plat::Task<> StartCameraAsync(std::shared_ptr<plat::RawImage> displayImage, ResultCallback onResultCallback,
                                plat::Transform* keepFrontTransform = nullptr);
  /// Stops scanning with Failure(CanceledMessage) (to the delegate when one is still
  /// set), then hides the preview.
  void CancelAndHidePreview(plat::RawImage* preview);
  /// Deactivates the preview image's object (nothing for a missing image).
  static void HidePreview(plat::RawImage* preview);
  /// Shows the preview full-screen on top of its siblings in black, and moves the kept
  /// element (when given) to the last place among its own siblings.
  static void PrepareFullscreenPreview(plat::RawImage* preview, plat::Transform* keepFrontTransform);
  /// Gives the preview's object a rectangle clipping mask when it has none.
  static void EnsureRectMask2D(plat::RawImage* preview);

  [[nodiscard]] bool IsActive() const noexcept { return isActive_; }
  /// Runs one frame step when active.
  void UpdateIfActive();
  /// Stops scanning without a result (the delegate is dropped).
  void Dispose() override;

 private:
  struct PermissionAnswer;
  /// Whether the camera may be used, and the failure text when not.
  static plat::Task<std::optional<std::string>> EnsureCameraPermissionAsync(plat::CancellationToken token);

  void Update();
  void BeginPreview(const std::shared_ptr<plat::RawImage>& preview, plat::Transform* keepFront);
  void OpenCamera();
  void ApplyCoverAspectRatio();
  void ApplyCoverLayout(plat::RectTransform& rect) const;
  void ClearCoverCache();
  void SetupKeepFrontTransform(plat::RawImage* preview, plat::Transform* keepFront);
  void RestoreKeepFrontTransform();
  void RestorePreviewInitialState();
  /// Stops the scan (see the class comment); with a result, hands it to the delegate.
  void ReadStopInternal(std::optional<QRCodeScanResult> result);
  /// Ends a start that opened nothing: hands `result` to its delegate.
  void Finish(QRCodeScanResult result);

  // The scan.
  std::weak_ptr<plat::RawImage> rawImage_;
  std::shared_ptr<plat::WebCamTexture> webCamTexture_;
  std::unique_ptr<QRCodeDecoder> barcodeReader_;
  ResultCallback callback_;
  double nextDecodeTime_ = 0;
  bool isActive_ = false;
  Handle updateHandle_;
  /// Counts starts and stops, so that a start overtaken while it waits gives up.
  std::uint64_t generation_ = 0;
  std::shared_ptr<plat::Texture2D> blackTexture_;

  // The decode buffer.
  std::vector<std::uint8_t> decodePixelBuffer_;
  int decodePixelBufferWidth_ = -1;
  int decodePixelBufferHeight_ = -1;
  bool isPreviewReady_ = false;

  // The preview's state before the scan.
  bool rawImageInitialEnabled_ = false;
  std::shared_ptr<plat::Object> rawImageInitialTexture_;
  std::weak_ptr<plat::Object> rawImageInitialStateTarget_;

  // The cover fit cache.
  std::weak_ptr<plat::Object> coverAspectParent_;
  std::weak_ptr<plat::Object> coverAspectRect_;
  glm::vec2 coverAspectParentSize_{0.0f};
  int coverAspectTexWidth_ = -1;
  int coverAspectTexHeight_ = -1;
  bool coverAspectIsRotated90_ = false;
  bool coverAspectCacheValid_ = false;
  glm::vec2 coverAspectLastAnchorMin_{0.5f};
  glm::vec2 coverAspectLastAnchorMax_{0.5f};
  glm::vec2 coverAspectLastPivot_{0.5f};
  glm::vec2 coverAspectLastSizeDelta_{0.0f};
  glm::vec2 coverAspectLastAnchoredPosition_{0.0f};

  // The element kept in front.
  std::weak_ptr<plat::Object> keepFrontTransform_;
  std::weak_ptr<plat::Object> keepFrontOriginalParent_;
  int keepFrontOriginalSiblingIndex_ = -1;
  bool keepFrontDetached_ = false;
  std::weak_ptr<plat::Object> keepFrontAddedCanvas_;
  std::weak_ptr<plat::Object> keepFrontAddedRaycaster_;
  bool keepFrontLayoutCached_ = false;
  glm::vec2 keepFrontAnchorMin_{0.5f};
  glm::vec2 keepFrontAnchorMax_{0.5f};
  glm::vec2 keepFrontPivot_{0.5f};
  glm::vec2 keepFrontSizeDelta_{0.0f};
  glm::vec2 keepFrontAnchoredPos_{0.0f};
  glm::vec3 keepFrontLocalPosition_{0.0f};
  glm::quat keepFrontLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 keepFrontLocalScale_{1.0f};

  OwnerGuard ownerGuard_{this};  // last
};

}  // namespace kiv
