#pragma once
// PostFilterController: the framework service (a component of the root scene object)
// that owns one post-processing volume and swaps its profile: a screen filter is a
// profile shown on the volume, and the default profile (the one found at start) comes
// back when the filter ends. Main thread only.
//
// Scene data: "volume", the path (child names joined by '/') of the object holding the
// Volume; absent: the Volume on its own object, if any.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/service/ServiceBase.h"
#include "platform/ui/render/Volume.h"

namespace kiv {

class PostFilterController : public plat::Cloneable<PostFilterController, ServiceMonoBehaviourBase> {
 public:
  PostFilterController() = default;
  PostFilterController(const PostFilterController& other);

  std::string volumePath;

  /// The volume (null when there is none); set_Volume replaces it.
  [[nodiscard]] std::shared_ptr<plat::Volume> Volume();
  void set_Volume(const std::shared_ptr<plat::Volume>& volume) { volume_ = volume; }
  /// The profile the volume had at start.
  [[nodiscard]] const std::shared_ptr<plat::VolumeProfile>& DefaultProfile() const noexcept { return defaultProfile_; }

  /// Remembers the volume's profile as the default and hides the volume.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;

  /// Shows or hides the volume's object. These three do nothing without a volume.
  void ActivePostFilter(bool active);
  void SetVolumeProfile(std::shared_ptr<plat::VolumeProfile> profile);
  void SetDefaultVolumeProfile();

 private:
  std::weak_ptr<plat::Volume> volume_;
  std::shared_ptr<plat::VolumeProfile> defaultProfile_;
};

void from_json(const nlohmann::json& j, PostFilterController& controller);

}  // namespace kiv
