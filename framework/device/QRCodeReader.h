#pragma once
// QRCodeReader: reads QR codes from camera frames. Registered by the framework, never started.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class QRCodeReader final : public ServiceBase {
 public:
  QRCodeReader() = default;
};

}  // namespace kiv
