#pragma once
// PurchaseController: store purchases.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class PurchaseController final : public ServiceBase {
 public:
  PurchaseController() = default;
};

}  // namespace kiv
