#pragma once
// GoogleDriveController: the cloud-drive client (sign-in, folders, files).
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class GoogleDriveController final : public plat::Cloneable<GoogleDriveController, ServiceMonoBehaviourBase> {
 public:
  GoogleDriveController() = default;
  GoogleDriveController(const GoogleDriveController& other) : Cloneable(other) {}
};

}  // namespace kiv
