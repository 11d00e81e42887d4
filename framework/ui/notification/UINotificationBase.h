#pragma once
// UINotificationBase: a notification banner, a short text shown over the current page.
// It is created once, kept inactive, and shown with a new text each time it opens.
// There is no queue: while an open is still playing "OpenUI", a second open closes the
// banner instead and its text is dropped. A banner that has opened stays shown until
// it is closed. UINotification is the framework's plain banner.
//
// Every exit of an open (normal end, failure or cancellation) clears the opening mark,
// so a cancelled open never swallows the next message; a mark set by a newer open is
// left to that open.
//
// Template fields: "text" (a path from the banner's object to its label), plus the UI
// base's.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/UIBase.h"
#include "platform/ui/text/Text.h"

namespace kiv {

class UINotificationBase : public plat::Cloneable<UINotificationBase, UIBase> {
 public:
  UINotificationBase() = default;
  /// A copy for a clone: the label is found again in the copy; no open is under way.
  UINotificationBase(const UINotificationBase& other);

  /// The banner's rich-text label, or null when absent or destroyed.
  [[nodiscard]] std::shared_ptr<plat::Text> Text() const;
  void SetText(const std::shared_ptr<plat::Text>& text) { text_.Set(text); }
  /// Links the label by a path from this object (template data).
  void SetTextPath(const std::string& path) { text_.SetPath(path); }

  using UIBase::OpenAsync;
  /// Shows the banner with `pText`: the label takes the text, the object is activated,
  /// "OpenUI" is rewound and the base open plays it (then "IdleUI" when present).
  /// While an earlier open still plays "OpenUI", closes the banner instead and drops
  /// the text.
  virtual plat::Task<> OpenAsync(std::string pText, plat::CancellationToken cancelToken);
  /// Completes at once while the object is inactive; otherwise the base close (plays
  /// "CloseUI" with the same flags), then the object deactivated whatever the flags.
  plat::Task<> CloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) override;
  /// Awaited once after the banner is created by name and injected; completes at once.
  virtual plat::Task<> InitializeNotificationAsync(plat::CancellationToken cancelToken);

  /// Whether an open is playing "OpenUI" now.
  [[nodiscard]] bool IsPlayOpenAnimation() const noexcept { return isPlayOpenAnimation_; }

  /// Reads "text" (and the UI base's fields); for ComponentRegistry fillers.
  static void ReadTemplateFields(UINotificationBase& ui, const nlohmann::json& j);

 private:
  ComponentLink<plat::Text> text_;
  bool isPlayOpenAnimation_ = false;
  /// Numbers the opens, so that an open clears only the mark it set.
  std::uint64_t openSerial_ = 0;
};

/// The framework's plain banner.
class UINotification : public plat::Cloneable<UINotification, UINotificationBase> {
 public:
  UINotification() = default;
  UINotification(const UINotification& other) = default;
};

}  // namespace kiv
