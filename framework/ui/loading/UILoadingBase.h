#pragma once
// UILoadingBase: the loading overlay. It covers the screen while its object is active;
// its visible part (loadingDisplayObject) can be hidden while it is open; its centre
// spinner (centerLoading) and front picture (frontToon) start hidden; its busy text
// cycles "", ".", "..", "..." every DotsUpdateIntervalSeconds of real time while the
// overlay is active. UILoading is the framework's default overlay.
//
// Template fields (paths from the UI's object, see ComponentLink): "frontToon",
// "loadingDisplayObject", "centerLoading", "loadingText", plus the UI base's fields.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/UIBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/text/Text.h"

namespace kiv {

class UILoadingBase : public plat::Cloneable<UILoadingBase, UIBase> {
 public:
  /// Seconds between two steps of the dots.
  static constexpr float DotsUpdateIntervalSeconds = 0.35f;

  UILoadingBase() = default;
  /// A copy for a clone: the links are found again in the copied tree; the dots start afresh.
  UILoadingBase(const UILoadingBase& other);

  // --- links (scene data) ---------------------------------------------------------------------
  void SetFrontToon(const std::shared_ptr<plat::GameObject>& object);
  void SetLoadingDisplayObject(const std::shared_ptr<plat::GameObject>& object);
  void SetCenterLoading(const std::shared_ptr<plat::GameObject>& object);
  void SetLoadingText(const std::shared_ptr<plat::Text>& text) { loadingText_.Set(text); }
  /// The linked objects and text, or null when absent or destroyed.
  [[nodiscard]] std::shared_ptr<plat::GameObject> FrontToon() const { return ObjectOf(frontToon_); }
  [[nodiscard]] std::shared_ptr<plat::GameObject> LoadingDisplayObject() const {
    return ObjectOf(loadingDisplayObject_);
  }
  [[nodiscard]] std::shared_ptr<plat::GameObject> CenterLoading() const { return ObjectOf(centerLoading_); }
  [[nodiscard]] std::shared_ptr<plat::Text> LoadingText() const;

  /// Shows or hides the visible part when it exists.
  void SetDisplayEnable(bool isEnable);
  /// With a centre spinner: shows or hides it and, when present, the front picture.
  /// Without one: nothing (the front picture is left alone too).
  void SetActiveCenterLoading(bool isActive);
  /// The named create's initialisation: the base text becomes empty.
  virtual plat::Task<> InitializeLoadingAsync(plat::CancellationToken cancelToken);
  /// One step of the dots by the frame's real time step.
  void UpdateText();

  /// Dots shown now (0 to 3).
  [[nodiscard]] int DotsCount() const noexcept { return dotsCount_; }
  /// The text without dots.
  [[nodiscard]] const std::string& BaseText() const noexcept { return baseText_; }

  /// Reads the template fields above (and the UI base's).
  static void ReadTemplateFields(UILoadingBase& ui, const nlohmann::json& j);

 protected:
  /// The view's creation step, then the spinner (and front picture) hidden.
  void Awake() override;
  /// UpdateText once a frame while the overlay is active.
  void Update() override;

 private:
  [[nodiscard]] std::shared_ptr<plat::GameObject> ObjectOf(const ComponentLink<plat::Transform>& link) const;

  ComponentLink<plat::Transform> frontToon_;
  ComponentLink<plat::Transform> loadingDisplayObject_;
  ComponentLink<plat::Transform> centerLoading_;
  ComponentLink<plat::Text> loadingText_;
  float dotsElapsedSeconds_ = 0.0f;
  int dotsCount_ = 0;
  std::string baseText_;
};

/// The framework's default loading overlay.
class UILoading : public plat::Cloneable<UILoading, UILoadingBase> {
 public:
  UILoading() = default;
  UILoading(const UILoading& other) = default;
};

}  // namespace kiv
