#pragma once
// QRCodeTextureGenerator: makes QR code textures from text.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class QRCodeTextureGenerator final : public ServiceBase {
 public:
  QRCodeTextureGenerator() = default;
};

}  // namespace kiv
