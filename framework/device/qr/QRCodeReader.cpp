/*
 * Runs one camera scan at a time: it asks for permission, lays the preview over its parent, opens
 * a camera, and then decodes a frame at intervals until a code is read or the scan is stopped.
 * Starting is asynchronous, so the generation counter marks which scan a resumed step belongs to;
 * a stop or finish raises it and old steps give up. Once the preview is set up, an ending goes
 * through ReadStopInternal, which releases the camera and puts back the saved state before a
 * result reaches the callback. Scene objects are held weakly, because they can be destroyed during
 * a scan.
 */
#include "framework/device/qr/QRCodeReader.h"

#include <cmath>

#include "framework/core/update/KivUpdate.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/image/Texture2D.h"
#include "platform/image/WebCamTexture.h"
#include "platform/native/DevicePermissions.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/graphic/RectMask2D.h"

namespace kiv {
namespace {

template <class T>
std::weak_ptr<plat::Object> QrWeakOf(T* object) {
  return object ? object->WeakSelf() : std::weak_ptr<plat::Object>();
}

// Gives null when the object has expired, was destroyed, or is not a T. The strong reference ends
// on return, so use the pointer at once and do not store it.
template <class T>
T* QrLive(const std::weak_ptr<plat::Object>& weak) {
  auto strong = weak.lock();
  return strong && strong->IsAlive() ? dynamic_cast<T*>(strong.get()) : nullptr;
}

bool QrSameVec2(const glm::vec2& a, const glm::vec2& b) {
  const glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

bool QrIsBlankName(const std::string& text) {
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  return true;
}

bool QrIsDescendantOf(const plat::Transform& child, const plat::Transform& ancestor) {
  for (const plat::Transform* t = child.parent(); t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace

// The player's answer to the permission dialog, shared with its handlers so that an
// answer after the wait ended finds it still there and changes nothing.
struct QRCodeReader::PermissionAnswer {
  std::optional<bool> granted;
};

QRCodeReader::QRCodeReader() = default;
QRCodeReader::~QRCodeReader() = default;

// Gives no value when the camera may be used, otherwise the error text for the callback.
plat::Task<std::optional<std::string>> QRCodeReader::EnsureCameraPermissionAsync(plat::CancellationToken token) {
  using plat::native::DevicePermissions;
  const std::string permission(CameraPermission);
  if (DevicePermissions::HasUserAuthorizedPermission(permission)) co_return std::nullopt;
  auto answer = std::make_shared<PermissionAnswer>();
  plat::native::PermissionCallbacks callbacks;
  callbacks.PermissionGranted = [answer](const std::string&) {
    if (!answer->granted) answer->granted = true;
  };
  callbacks.PermissionDenied = [answer](const std::string&) {
    if (!answer->granted) answer->granted = false;
  };
  callbacks.PermissionDeniedAndDontAskAgain = callbacks.PermissionDenied;
  DevicePermissions::RequestUserPermission(permission, std::move(callbacks));
  const double deadline = plat::Time::realtimeSinceStartup() + CameraPermissionTimeoutSeconds;
  // The lambda may refer to locals, as they live in the coroutine's frame across the wait.
  co_await plat::WaitUntil(
      [&answer, &deadline] { return answer->granted.has_value() || plat::Time::realtimeSinceStartup() >= deadline; },
      plat::PlayerLoopTiming::Update, token);
  if (!answer->granted) {
    answer->granted = false;  // the wait is over: a later answer changes nothing
    co_return std::string(ErrorCameraPermissionTimeout);
  }
  if (!*answer->granted) co_return std::string(ErrorCameraPermissionDenied);
  co_return std::nullopt;
}

plat::Task<> QRCodeReader::StartCameraAsync(std::shared_ptr<plat::RawImage> displayImage,
                                            ResultCallback onResultCallback, plat::Transform* keepFrontTransform) {
  // Stops an earlier scan without calling its callback. The new callback is stored afterwards
  // because this call clears the field.
  ReadStopInternal(std::nullopt);
  callback_ = std::move(onResultCallback);
  if (!displayImage || !displayImage->IsAlive()) {
    Finish(QRCodeScanResult::Failure(std::string(ErrorDisplayImageIsNull)));
    return plat::Task<>::CompletedTask();
  }
  plat::TaskCompletionSource<> started;
  plat::Task<> task = started.GetTask();
  std::weak_ptr<plat::Object> keepFront = QrWeakOf(keepFrontTransform);
  // The lambda captures nothing: a coroutine's parameters are copied into its frame, while
  // captures would die with the lambda object.
  Tasks().Start(
      [](plat::CancellationToken scope, QRCodeReader* self, std::uint64_t generation,
         std::weak_ptr<plat::RawImage> image, std::weak_ptr<plat::Object> front,
         plat::TaskCompletionSource<> done) -> plat::Task<> {
        // The scope is the service's own: `self` is alive at every resumption.
        const std::optional<std::string> refused = co_await EnsureCameraPermissionAsync(scope);
        // If this scan began as generation 5, a stop or restart during the dialog has made it at
        // least 6. The stop has already dealt with the callback, so this step just completes its
        // task.
        if (self->generation_ != generation) {
          done.TrySetResult();
          co_return;
        }
        if (refused) {
          // Finish is enough here, as neither preview nor camera has been touched yet.
          self->Finish(QRCodeScanResult::Failure(*refused));
          done.TrySetResult();
          co_return;
        }
        const std::shared_ptr<plat::RawImage> preview = image.lock();
        if (!preview || !preview->IsAlive()) {
          self->Finish(QRCodeScanResult::Failure(std::string(ErrorDisplayImageIsNull)));
          done.TrySetResult();
          co_return;
        }
        self->BeginPreview(preview, QrLive<plat::Transform>(front));
        co_await plat::Yield(plat::PlayerLoopTiming::PostLateUpdate, scope);
        // Checked again, since the scan can be stopped during the yield too.
        if (self->generation_ == generation) self->OpenCamera();
        done.TrySetResult();
      },
      this, generation_, std::weak_ptr<plat::RawImage>(displayImage), std::move(keepFront), started);
  return task;
}

void QRCodeReader::BeginPreview(const std::shared_ptr<plat::RawImage>& preview, plat::Transform* keepFront) {
  rawImage_ = preview;
  ClearCoverCache();
  isPreviewReady_ = false;
  EnsureRectMask2D(preview.get());
  // No transform is passed, because moving it here would change its sibling index before
  // SetupKeepFrontTransform records it.
  PrepareFullscreenPreview(preview.get(), nullptr);
  if (!blackTexture_) {
    blackTexture_ = plat::MakeObject<plat::Texture2D>(4, 4);
    auto pixels = blackTexture_->GetRawTextureData();
    // Writes bytes 3, 7, 11 and so on, the alpha of each pixel; the texture is kept for later
    // scans.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  }
  preview->set_texture(blackTexture_);
  SetupKeepFrontTransform(preview.get(), keepFront);
  // Read before the image is disabled below, so a stop gives back the caller's own setting.
  rawImageInitialEnabled_ = preview->enabled();
  rawImageInitialTexture_ = preview->texture();
  rawImageInitialStateTarget_ = preview->WeakSelf();
  // Stays hidden until Update has a usable camera frame to show.
  preview->set_enabled(false);
}

void QRCodeReader::OpenCamera() {
  auto* preview = QrLive<plat::RawImage>(rawImage_);
  const auto devices = plat::WebCamTexture::devices();
  if (!devices || devices->empty()) {
    ReadStopInternal(QRCodeScanResult::Failure(std::string(ErrorNoCameraDeviceFound)));
    return;
  }
  // The first named camera that is not front-facing wins; failing that, the first named one. With
  // "", "front" and "back" the choice is "back"; with only "" and "front" it is "front".
  const plat::WebCamDevice* chosen = nullptr;
  for (const auto& device : *devices) {
    if (QrIsBlankName(device.name)) continue;
    if (!device.isFrontFacing) {
      chosen = &device;
      break;
    }
  }
  if (!chosen) {
    for (const auto& device : *devices) {
      if (!QrIsBlankName(device.name)) {
        chosen = &device;
        break;
      }
    }
  }
  // A preview destroyed during the yield ends with this same message.
  if (!chosen || !preview) {
    ReadStopInternal(QRCodeScanResult::Failure(std::string(ErrorInvalidCameraDeviceName)));
    return;
  }
  webCamTexture_ = plat::MakeObject<plat::WebCamTexture>(chosen->name, CameraWidth, CameraHeight, CameraFps);
  plat::Transform& t = preview->transform();
  // Reset first, so that repeated scans do not add up their turns.
  t.set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.set_localScale(glm::vec3(DisplayScaleX, 1.0f, 1.0f));
  t.set_localRotation(t.localRotation() * glm::angleAxis(glm::radians(DisplayRotationZ), glm::vec3(0.0f, 0.0f, 1.0f)));
  if (!barcodeReader_) barcodeReader_ = std::make_unique<QRCodeDecoder>();
  webCamTexture_->Play();
  // Zero lets the first usable frame be decoded without waiting.
  nextDecodeTime_ = 0;
  if (!updateHandle_.IsValid()) updateHandle_ = KivUpdate::Subscribe(UpdatePriority::View, [this](float) { Update(); }, this);
  isActive_ = true;
}

void QRCodeReader::UpdateIfActive() {
  if (isActive_) Update();
}

void QRCodeReader::Update() {
  if (!isActive_ || !webCamTexture_ || !webCamTexture_->isPlaying()) return;
  const int width = webCamTexture_->width();
  const int height = webCamTexture_->height();
  // Nothing is shown or decoded while the texture still reports a smaller size.
  if (width < MinTextureSize || height < MinTextureSize) return;
  auto* preview = QrLive<plat::RawImage>(rawImage_);
  if (!isPreviewReady_ && preview) {
    preview->set_texture(webCamTexture_);
    preview->set_enabled(true);
    isPreviewReady_ = true;
  }
  // Runs ahead of the interval test, so the layout follows a resized parent between decodes as
  // well.
  ApplyCoverAspectRatio();
  const double now = plat::Time::unscaledTime();
  if (now < nextDecodeTime_) return;
  // Counted from now and not from the planned time, so a slow frame is not followed by a burst of
  // decodes. It also delays the next try when GetPixels32 fails.
  nextDecodeTime_ = now + DecodeIntervalSeconds;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // A 640 × 480 frame needs 1228800 bytes; the buffer is reused until the size changes.
  if (decodePixelBufferWidth_ != width || decodePixelBufferHeight_ != height ||
      decodePixelBuffer_.size() != pixels * 4) {
    decodePixelBuffer_.assign(pixels * 4, 0);
    decodePixelBufferWidth_ = width;
    decodePixelBufferHeight_ = height;
  }
  if (!webCamTexture_->GetPixels32(decodePixelBuffer_)) return;
  // The camera's pixels come bottom row first, as textures hold them.
  std::optional<std::string> text =
      barcodeReader_->Decode(decodePixelBuffer_, width, height, QRCodeDecoder::RowOrder::BottomRowFirst);
  // This releases the camera and the buffer and may start a new scan through the callback, so
  // nothing may follow it here.
  if (text && !text->empty()) ReadStopInternal(QRCodeScanResult::Success(std::move(*text)));
}

void QRCodeReader::ClearCoverCache() {
  coverAspectParent_.reset();
  coverAspectRect_.reset();
  coverAspectParentSize_ = glm::vec2(0.0f);
  coverAspectTexWidth_ = -1;
  coverAspectTexHeight_ = -1;
  coverAspectIsRotated90_ = false;
  coverAspectCacheValid_ = false;
}

void QRCodeReader::ApplyCoverAspectRatio() {
  auto* preview = QrLive<plat::RawImage>(rawImage_);
  if (!preview || !webCamTexture_) return;
  plat::RectTransform* rect = preview->rectTransform();
  auto* parent = rect ? dynamic_cast<plat::RectTransform*>(rect->parent()) : nullptr;
  if (!parent) return;
  const glm::vec4 parentRect = parent->rect();
  const glm::vec2 parentSize(parentRect.z, parentRect.w);
  const int texWidth = webCamTexture_->width();
  const int texHeight = webCamTexture_->height();
  if (parentSize.x <= 0 || parentSize.y <= 0 || texWidth < 16 || texHeight < 16) return;
  // The sign is dropped, so -90 and 90 degrees both count as a quarter turn, with 5 degrees of
  // tolerance.
  const float z = std::fabs(std::fmod(glm::degrees(glm::roll(rect->localRotation())), 360.0f));
  const bool rotated = (z > 85.0f && z < 95.0f) || (z > 265.0f && z < 275.0f);
  if (coverAspectCacheValid_ && QrLive<plat::RectTransform>(coverAspectRect_) == rect &&
      QrLive<plat::RectTransform>(coverAspectParent_) == parent && coverAspectTexWidth_ == texWidth &&
      coverAspectTexHeight_ == texHeight && coverAspectIsRotated90_ == rotated &&
      std::fabs(coverAspectParentSize_.x - parentSize.x) <= 0.01f &&
      std::fabs(coverAspectParentSize_.y - parentSize.y) <= 0.01f) {
    // A hit saves the calculation but still applies the layout, in case other code moved the rect.
    ApplyCoverLayout(*rect);
    return;
  }
  const float aspect = static_cast<float>(texWidth) / static_cast<float>(texHeight);
  const float w = rotated ? parentSize.y : parentSize.x;
  const float h = rotated ? parentSize.x : parentSize.y;
  // Picks the smallest size with the camera's aspect that covers the parent. For a turned 1280 ×
  // 720 picture in a 1080 × 2400 parent, w = 2400 and h = 1080; 2.22 exceeds 1.78, so the size is
  // 2400 × 1350, which covers 1350 × 2400 once turned.
  coverAspectLastSizeDelta_ = w / h > aspect ? glm::vec2(w, w / aspect) : glm::vec2(aspect * h, h);
  // With both anchors on one point, sizeDelta is the full size and not a difference from the
  // parent's.
  coverAspectLastAnchorMin_ = coverAspectLastAnchorMax_ = coverAspectLastPivot_ = glm::vec2(0.5f);
  coverAspectLastAnchoredPosition_ = glm::vec2(0.0f);
  ApplyCoverLayout(*rect);
  coverAspectParent_ = parent->WeakSelf();
  coverAspectRect_ = rect->WeakSelf();
  coverAspectParentSize_ = parentSize;
  coverAspectTexWidth_ = texWidth;
  coverAspectTexHeight_ = texHeight;
  coverAspectIsRotated90_ = rotated;
  coverAspectCacheValid_ = true;
}

void QRCodeReader::ApplyCoverLayout(plat::RectTransform& rect) const {
  const auto set = [](glm::vec2& field, const glm::vec2& value) {
    if (!QrSameVec2(field, value)) field = value;
  };
  set(rect.anchorMin, coverAspectLastAnchorMin_);
  set(rect.anchorMax, coverAspectLastAnchorMax_);
  set(rect.pivot, coverAspectLastPivot_);
  set(rect.sizeDelta, coverAspectLastSizeDelta_);
  set(rect.anchoredPosition, coverAspectLastAnchoredPosition_);
}

void QRCodeReader::CancelAndHidePreview(plat::RawImage* preview) {
  ReadStopInternal(QRCodeScanResult::Failure(std::string(CanceledMessage)));
  HidePreview(preview);
}

void QRCodeReader::HidePreview(plat::RawImage* preview) {
  if (preview && preview->IsAlive()) preview->gameObject().SetActive(false);
}

void QRCodeReader::PrepareFullscreenPreview(plat::RawImage* preview, plat::Transform* keepFrontTransform) {
  if (!preview || !preview->IsAlive()) return;
  preview->gameObject().SetActive(true);
  preview->transform().SetAsLastSibling();
  preview->set_color(plat::Color{1.0f, 1.0f, 1.0f, 1.0f});
  if (plat::RectTransform* rect = preview->rectTransform()) {
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->set_offsetMin(glm::vec2(0.0f));
    rect->set_offsetMax(glm::vec2(0.0f));
  }
  // Comes after the preview's own move, so that among siblings it ends up above the preview.
  if (keepFrontTransform && keepFrontTransform->IsAlive()) keepFrontTransform->SetAsLastSibling();
}

void QRCodeReader::EnsureRectMask2D(plat::RawImage* preview) {
  if (!preview || !preview->IsAlive()) return;
  if (!preview->gameObject().GetComponent<plat::RectMask2D>()) preview->gameObject().AddComponent<plat::RectMask2D>();
}

void QRCodeReader::SetupKeepFrontTransform(plat::RawImage* preview, plat::Transform* keepFront) {
  // An earlier transform is put back first, or its saved layout would be overwritten and lost.
  RestoreKeepFrontTransform();
  if (!preview || !keepFront || !keepFront->IsAlive()) return;
  keepFrontTransform_ = keepFront->WeakSelf();
  keepFrontOriginalParent_ = QrWeakOf(keepFront->parent());
  keepFrontOriginalSiblingIndex_ = keepFront->GetSiblingIndex();
  if (auto* rect = dynamic_cast<plat::RectTransform*>(keepFront)) {
    keepFrontAnchorMin_ = rect->anchorMin;
    keepFrontAnchorMax_ = rect->anchorMax;
    keepFrontPivot_ = rect->pivot;
    keepFrontSizeDelta_ = rect->sizeDelta;
    keepFrontAnchoredPos_ = rect->anchoredPosition;
  }
  keepFrontLocalPosition_ = keepFront->localPosition();
  keepFrontLocalRotation_ = keepFront->localRotation();
  keepFrontLocalScale_ = keepFront->localScale();
  keepFrontLayoutCached_ = true;
  plat::Transform& previewTransform = preview->transform();
  plat::Transform* previewParent = previewTransform.parent();
  // A descendant of the preview would take on the scale and rotation that OpenCamera gives it, so
  // it is moved out to the preview's parent. Any other transform is only brought to the front of
  // its siblings.
  if (previewParent && QrIsDescendantOf(*keepFront, previewTransform)) {
    keepFront->SetParent(previewParent, false);
    if (auto* rect = dynamic_cast<plat::RectTransform*>(keepFront)) {
      rect->anchorMin = keepFrontAnchorMin_;
      rect->anchorMax = keepFrontAnchorMax_;
      rect->pivot = keepFrontPivot_;
      rect->sizeDelta = keepFrontSizeDelta_;
      rect->anchoredPosition = keepFrontAnchoredPos_;
    }
    keepFront->set_localPosition(keepFrontLocalPosition_);
    keepFront->set_localRotation(keepFrontLocalRotation_);
    keepFront->set_localScale(keepFrontLocalScale_);
    keepFrontDetached_ = true;
    plat::GameObject& object = keepFront->gameObject();
    // Only a canvas added here is remembered, so the restore does not destroy one that was there
    // before. A preview at sorting order 5 puts this one at 6.
    if (!object.GetComponent<plat::Canvas>()) {
      auto canvas = object.AddComponent<plat::Canvas>();
      canvas->set_overrideSorting(true);
      if (plat::Canvas* previewCanvas = preview->canvas()) {
        canvas->set_sortingLayerID(previewCanvas->sortingLayerID());
        canvas->set_sortingOrder(previewCanvas->sortingOrder() + 1);
      }
      keepFrontAddedCanvas_ = canvas->WeakSelf();
    }
    if (!object.GetComponent<plat::GraphicRaycaster>())
      keepFrontAddedRaycaster_ = object.AddComponent<plat::GraphicRaycaster>()->WeakSelf();
  }
  keepFront->SetAsLastSibling();
}

void QRCodeReader::RestoreKeepFrontTransform() {
  auto* keepFront = QrLive<plat::Transform>(keepFrontTransform_);
  auto* parent = QrLive<plat::Transform>(keepFrontOriginalParent_);
  // If the original parent is gone, the transform stays where it is.
  if (keepFront && keepFrontDetached_ && parent) {
    keepFront->SetParent(parent, false);
    if (keepFrontLayoutCached_) {
      if (auto* rect = dynamic_cast<plat::RectTransform*>(keepFront)) {
        rect->anchorMin = keepFrontAnchorMin_;
        rect->anchorMax = keepFrontAnchorMax_;
        rect->pivot = keepFrontPivot_;
        rect->sizeDelta = keepFrontSizeDelta_;
        rect->anchoredPosition = keepFrontAnchoredPos_;
      }
      keepFront->set_localPosition(keepFrontLocalPosition_);
      keepFront->set_localRotation(keepFrontLocalRotation_);
      keepFront->set_localScale(keepFrontLocalScale_);
    }
    // The parent may have lost children meanwhile: a saved index of 3 with three children, 0 to 2,
    // is skipped.
    if (keepFrontOriginalSiblingIndex_ >= 0 && keepFrontOriginalSiblingIndex_ <= parent->childCount() - 1)
      keepFront->SetSiblingIndex(keepFrontOriginalSiblingIndex_);
  }
  if (auto* canvas = QrLive<plat::Object>(keepFrontAddedCanvas_)) plat::Object::Destroy(canvas);
  if (auto* raycaster = QrLive<plat::Object>(keepFrontAddedRaycaster_)) plat::Object::Destroy(raycaster);
  // Clearing the record makes a second restore do nothing.
  keepFrontTransform_.reset();
  keepFrontOriginalParent_.reset();
  keepFrontOriginalSiblingIndex_ = -1;
  keepFrontDetached_ = false;
  keepFrontAddedCanvas_.reset();
  keepFrontAddedRaycaster_.reset();
  keepFrontLayoutCached_ = false;
}

void QRCodeReader::RestorePreviewInitialState() {
  auto* preview = QrLive<plat::RawImage>(rawImage_);
  // The saved state applies only to the image it was taken from.
  if (!preview || QrLive<plat::RawImage>(rawImageInitialStateTarget_) != preview) return;
  preview->set_enabled(rawImageInitialEnabled_);
  preview->set_texture(rawImageInitialTexture_);
}

void QRCodeReader::ReadStopInternal(std::optional<QRCodeScanResult> result) {
  // Raised first, so that a start still waiting gives up when it resumes.
  ++generation_;
  isActive_ = false;
  KivUpdate::UnSubscribe(updateHandle_);
  ClearCoverCache();
  isPreviewReady_ = false;
  decodePixelBuffer_.clear();
  // Calling clear alone would keep the memory of a full frame.
  decodePixelBuffer_.shrink_to_fit();
  decodePixelBufferWidth_ = -1;
  decodePixelBufferHeight_ = -1;
  if (webCamTexture_) {
    if (webCamTexture_->isPlaying()) webCamTexture_->Stop();
    plat::Object::Destroy(webCamTexture_.get());
    webCamTexture_.reset();
  }
  RestorePreviewInitialState();
  RestoreKeepFrontTransform();
  // Comes last, when everything is released, so the callback may start a new scan. Without a
  // result the callback is dropped uncalled.
  if (result) {
    Finish(std::move(*result));
  } else {
    callback_ = nullptr;
  }
}

void QRCodeReader::Finish(QRCodeScanResult result) {
  ++generation_;
  // Taken out before the call: each callback runs at most once, and one that starts a new scan can
  // store its successor without it being cleared.
  ResultCallback callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback(result);
}

void QRCodeReader::Dispose() {
  ReadStopInternal(std::nullopt);
  ServiceBase::Dispose();
}

}  // namespace kiv
