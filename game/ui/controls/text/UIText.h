#pragma once
// UIText: the text control of every screen. It drives a rich-text label beside it: sets
// its text (with numbered placeholders and an optional typewriter reveal), measures,
// colours and shifts it, and after every set fits it into the width the layout gave it,
// by shrinking it horizontally or by wrapping it.
//
// Fitting (AdjustWidth), after every SetText: nothing without a label, with
// isSkipAdjustWidth, or while an enabled horizontal layout group sizes the label. A
// text within maxWidth shows at scale 1; one wider wraps at maxWidth
// (isWrapWhenOverMaxWidth) or shrinks into it; without a maximum a text wider than the
// original width shrinks into that width. The label's rectangle is never narrower than
// the original width. isOverrideWidth also gives the control's own rectangle the
// fitted width. The label's width is measured again only when its text, font size or
// rich-text switch changed since the last measure; a wrapping fit lays the label out
// only when it is marked for layout.
//
// The reveal (SetText with isAnimation) shows the fitted text again one code point per
// 15 ms of game time, cancelled by a newer animated set or the control's end. In the
// locales "zh-CN" and "zh-Hant" the label's line spacing grows by 50 when the control
// starts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

class UIText : public plat::Cloneable<UIText> {
 public:
  /// Line spacing added for the Chinese locales.
  static constexpr float ZnCnLineSpacingOffset = 50.0f;
  /// Game time between two revealed code points.
  static constexpr double RevealStepSeconds = 0.015;

  UIText() = default;
  UIText(const UIText& other);

  // --- layout data -------------------------------------------------------------------------
  /// The label the control drives.
  kiv::ComponentLink<plat::RichText> text;
  /// The fitting width; 0: measured from the label's rectangle at the first fit.
  std::int32_t originalWidth = 0;
  /// The widest the text may show; 0 or less: no maximum.
  std::int32_t maxWidth = 0;
  /// When present and enabled, the group sizes the label and the control does not fit it.
  kiv::ComponentLink<plat::HorizontalLayoutGroup> horizontalLayoutGroup;
  bool isSkipAdjustWidth = false;
  /// Fit once more on the frame after the control starts.
  bool isResisterAdjustWidthEvent = false;
  /// Also give the control's own rectangle the fitted width.
  bool isOverrideWidth = false;
  /// Take maxWidth from the control's own rectangle at every fit (implies a fit after
  /// the start, disables isOverrideWidth).
  bool isDynamicMaxWidthAdjust = false;
  /// Wrap a text wider than maxWidth instead of shrinking it.
  bool isWrapWhenOverMaxWidth = false;

  // --- operations ----------------------------------------------------------------------------
  /// Sets and fits the text; with `isAnimation` and a non-empty text, starts the reveal
  /// (not awaited). A copied text goes into the label's own storage.
  void SetText(const std::string& value, bool isAnimation = false);
  void SetText(std::string&& value, bool isAnimation = false);
  /// Replaces "{0}", "{1}", … in order by the arguments' texts, then sets the result.
  template <class... Args>
  void SetText(std::string_view format, bool isAnimation, const Args&... args) {
    SetText(ReplacePlaceholders(std::string(format), {ArgumentText(args)...}), isAnimation);
  }
  /// The label's current text (empty without a label).
  [[nodiscard]] std::string GetText() const;
  /// The label's preferred width and height for its current text (0 without a label).
  [[nodiscard]] float GetTextWidth() const;
  [[nodiscard]] float GetTextHeight() const;
  void SetColor(const plat::Color& color);
  [[nodiscard]] plat::Color GetColor() const;
  /// Keeps red, green and blue; replaces alpha.
  void SetAlpha(float alpha);
  /// The control's own rectangle's anchored position becomes (offsetX, 0).
  void SetOffsetX(float offsetX);
  /// Fits the text (see the header comment).
  void AdjustWidth();

  [[nodiscard]] std::shared_ptr<plat::RichText> Text() const { return text.Get(*this); }
  [[nodiscard]] std::int32_t MaxWidth() const noexcept { return maxWidth; }
  void SetOriginalWidth(std::int32_t value) noexcept { originalWidth = value; }
  void SetIsSkipAdjustWidth(bool value) noexcept { isSkipAdjustWidth = value; }
  /// The cached fitting width (0 until the first fit measures it).
  [[nodiscard]] float CachedOriginalWidth() const noexcept { return originalWidthCache_; }

  /// Shortens a number text to at most `digits` characters with "K" and "M" (see the
  /// source for the steps); a text that is empty or no number is returned unchanged.
  [[nodiscard]] static std::string RoundDecimalToDigits(std::string_view targetText, int digits);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  /// AdjustWidth with the label already taken.
  void Fit(plat::RichText& label);
  void OverrideWidth(float preferredWidth);
  [[nodiscard]] plat::RectTransform* OwnRect() const;
  void StartReveal(std::string value);
  /// The label's preferred width, measured again only when what it depends on changed.
  [[nodiscard]] float PreferredWidth(const plat::RichText& label);

  /// What the last measure read: the label, its font size and rich-text switch, and its
  /// text (measuredText_); and the width it gave.
  struct Measure {
    const plat::RichText* label = nullptr;  // null: none yet
    int fontSize = 0;
    bool richText = false;
    float width = 0.0f;
  };

  float originalWidthCache_ = 0.0f;
  Measure measure_;
  std::string measuredText_;
  std::optional<plat::CancellationTokenSource> revealSource_;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
