/*
 * Writes texts into a label and then makes them fit by changing the label's rectangle, scale or
 * wrapping. Both plain SetText overloads and AdjustWidth end in Fit, which first tries to decide
 * from a cheap upper bound and asks for a measured width when that fails. The measured width and
 * the original width are cached between fits. The reveal and the fit after the start run in the
 * control's own task scope, which OnDestroy disposes. Number shortening stands apart and touches
 * no control.
 */
#include "game/ui/controls/text/UIText.h"

#include <cmath>

#include "framework/presentation/localize/KivLocalize.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

namespace {

/// The byte length of the UTF-8 code point that starts with `lead`.
std::size_t CodePointLength(unsigned char lead) {
  // The high bits of the first byte give the length: 0xE3, for example, matches the third test and
  // starts a sequence of 3 bytes.
  if (lead < 0x80u) return 1;
  if ((lead & 0xE0u) == 0xC0u) return 2;
  if ((lead & 0xF0u) == 0xE0u) return 3;
  if ((lead & 0xF8u) == 0xF0u) return 4;
  return 1;  // a stray continuation byte goes alone
}

/// Removes trailing "0" characters of the fraction, then a trailing ".".
void TrimFraction(std::string& text) {
  // Without this check the zeros of a whole number would go too, turning "100" into "1".
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

}  // namespace

// The cached widths, the last measure and a running reveal stay behind, so a clone measures its
// own label at its first fit.
UIText::UIText(const UIText& other)
    : Cloneable(other),
      text(kiv::ComponentLink<plat::RichText>::CopyFor(other.text, other)),
      originalWidth(other.originalWidth),
      maxWidth(other.maxWidth),
      horizontalLayoutGroup(kiv::ComponentLink<plat::HorizontalLayoutGroup>::CopyFor(other.horizontalLayoutGroup, other)),
      isSkipAdjustWidth(other.isSkipAdjustWidth),
      isResisterAdjustWidthEvent(other.isResisterAdjustWidthEvent),
      isOverrideWidth(other.isOverrideWidth),
      isDynamicMaxWidthAdjust(other.isDynamicMaxWidthAdjust),
      isWrapWhenOverMaxWidth(other.isWrapWhenOverMaxWidth) {}

void UIText::SetText(const std::string& value, bool isAnimation) {
  plat::RichText* const label = text.Peek(*this);
  if (!label) return;
  label->set_text(value);
  // The fit comes before the reveal, while the label holds the whole text; the steps of the reveal
  // do not fit again, so the scale stays steady as the text grows.
  Fit(*label);
  if (isAnimation && !value.empty()) StartReveal(value);
}

void UIText::SetText(std::string&& value, bool isAnimation) {
  plat::RichText* const label = text.Peek(*this);
  if (!label) return;
  if (!isAnimation || value.empty()) {
    label->set_text(std::move(value));
    Fit(*label);
    return;
  }
  // Copied here, not moved, because the reveal below still needs the text.
  label->set_text(value);
  Fit(*label);
  StartReveal(std::move(value));
}

void UIText::StartReveal(std::string value) {
  if (revealSource_) revealSource_->Cancel();
  revealSource_.emplace();
  // Both callers have already found a label. It is emptied because each step appends to what the
  // label shows.
  Text()->set_text("");
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIText> self, plat::CancellationToken scopeToken,
                                 plat::CancellationToken revealToken, std::string value) -> plat::Task<> {
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scopeToken, revealToken});
                                const plat::CancellationToken token = linked.Token();
                                // One code point a step, so that a UTF-8 text is never cut inside a character.
                                for (std::size_t i = 0; i < value.size();) {
                                  // The minimum keeps a sequence cut off at the end of the text
                                  // from running past it.
                                  const std::size_t length =
                                      std::min(CodePointLength(static_cast<unsigned char>(value[i])), value.size() - i);
                                  // Looked up again at each step, since the label may disappear
                                  // during the delay.
                                  const auto label = self->Text();
                                  if (!label) break;
                                  label->set_text(label->text() + value.substr(i, length));
                                  i += length;
                                  co_await plat::Delay(RevealStepSeconds, token);
                                }
                              }),
               revealSource_->Token(), std::move(value));
}

std::string UIText::GetText() const {
  const auto label = Text();
  return label ? label->text() : std::string();
}

float UIText::GetTextWidth() const {
  const auto label = Text();
  return label ? label->preferredWidth() : 0.0f;
}

float UIText::GetTextHeight() const {
  const auto label = Text();
  return label ? label->preferredHeight() : 0.0f;
}

void UIText::SetColor(const plat::Color& color) {
  if (const auto label = Text()) label->set_color(color);
}

plat::Color UIText::GetColor() const {
  const auto label = Text();
  return label ? label->color() : plat::Color{1, 1, 1, 1};
}

void UIText::SetAlpha(float alpha) {
  if (const auto label = Text()) {
    plat::Color color = label->color();
    color.a = alpha;
    label->set_color(color);
  }
}

// Null when the control has no game object or its transform is not a rectangle; callers then leave
// the layout alone.
plat::RectTransform* UIText::OwnRect() const {
  return gameObjectOrNull() ? dynamic_cast<plat::RectTransform*>(&transform()) : nullptr;
}

void UIText::SetOffsetX(float offsetX) {
  if (auto* rect = OwnRect()) rect->anchoredPosition = {offsetX, 0.0f};
}

void UIText::AdjustWidth() {
  if (const auto label = Text()) Fit(*label);
}

float UIText::PreferredWidth(const plat::RichText& label) {
  // The text is compared last, after the cheaper checks. Any other property that affects the width
  // is not noticed here.
  if (measure_.label == &label && measure_.fontSize == label.fontSize() && measure_.richText == label.supportRichText() &&
      measuredText_ == label.text())
    return measure_.width;
  measure_.label = nullptr;  // until the measure is taken
  const float width = label.preferredWidth();
  measuredText_ = label.text();  // into the storage the copy has: no heap use once grown
  measure_ = {&label, label.fontSize(), label.supportRichText(), width};
  return width;
}

void UIText::Fit(plat::RichText& target) {
  if (isSkipAdjustWidth) return;
  if (!horizontalLayoutGroup.IsEmpty()) {
    if (const auto group = horizontalLayoutGroup.Get(*this); group && group->enabled()) return;
  }
  plat::RichText* const label = &target;
  plat::RectTransform* textRect = label->rectTransform();  // the label's own transform
  if (!textRect) return;
  if (isDynamicMaxWidthAdjust) {
    // Read at each fit, so a resized control changes the limit for the next text.
    if (const auto* own = OwnRect()) maxWidth = static_cast<std::int32_t>(std::nearbyint(own->sizeDelta.x));
  }
  // Measured once, with the scale included, because later fits change both the rectangle and the
  // scale.
  if (originalWidthCache_ == 0.0f) {
    originalWidthCache_ = originalWidth != 0 ? static_cast<float>(originalWidth)
                                             : textRect->sizeDelta.x * textRect->localScale().x;
  }
  const float h = textRect->sizeDelta.y;
  const auto max = static_cast<float>(maxWidth);
  // A label is never wider than one advance per byte of its text. When that bound already
  // fits, the fit is known without measuring, unless the own rectangle takes the width.
  if (!isOverrideWidth || isDynamicMaxWidthAdjust) {
    // Example: 5 bytes at an advance of 10 give a bound of 50, which settles a maximum of 60 at
    // once. When OverrideWidth will act, it needs the real width, so this shortcut is skipped.
    const float advance = static_cast<float>(std::max(label->fontSize(), 0)) * plat::RichText::CharacterAdvance;
    const float bound = static_cast<float>(label->text().size()) * advance;
    if (maxWidth >= 1) {
      if (bound <= max) {
        textRect->set_localScale({1.0f, 1.0f, 1.0f});
        return;
      }
    } else if (2.0f * std::ceil(bound / 2.0f) <= originalWidthCache_) {
      label->set_overflowMode(plat::TextOverflowModes::Overflow);
      textRect->sizeDelta = {originalWidthCache_, h};
      textRect->set_localScale({1.0f, 1.0f, 1.0f});
      return;
    }
  }
  const float p = PreferredWidth(*label);
  if (maxWidth >= 1 && p <= max) {
    textRect->set_localScale({1.0f, 1.0f, 1.0f});
    OverrideWidth(p);
    return;
  }
  label->set_overflowMode(plat::TextOverflowModes::Overflow);
  float w = originalWidthCache_;
  if (maxWidth >= 1) {
    if (isWrapWhenOverMaxWidth) {
      label->set_enableWordWrapping(true);
      textRect->set_localScale({1.0f, 1.0f, 1.0f});
      // The width must be set before the height is read, because the preferred height depends on
      // where the lines break.
      textRect->sizeDelta = {max, h};
      if (label->havePropertiesChanged()) label->ForceMeshUpdate();  // else laid out as it stands
      textRect->sizeDelta = {max, label->preferredHeight()};
      OverrideWidth(max);
      return;
    }
    w = max;
    // The maximum replaces the cached original width and stays there for later fits.
    originalWidthCache_ = max;
  }
  // The width is rounded up to an even number. With a maximum of 100 and a preferred width of 125,
  // the rectangle is 126 wide and the scale 0.8.
  textRect->sizeDelta = {std::max(originalWidthCache_, 2.0f * std::ceil(p / 2.0f)), h};
  const float ratio = w / p;
  textRect->set_localScale(ratio < 1.0f ? glm::vec3{ratio, 1.0f, 1.0f} : glm::vec3{1.0f, 1.0f, 1.0f});
  OverrideWidth(p);
}

void UIText::OverrideWidth(float preferredWidth) {
  if (!isOverrideWidth || isDynamicMaxWidthAdjust) return;
  auto* own = OwnRect();
  if (!own) return;
  const auto max = static_cast<float>(maxWidth);
  // The control's rectangle follows the text up to the maximum: 80 stays 80 and 125 becomes 100
  // when maxWidth is 100.
  own->sizeDelta.x = (maxWidth < 1 || preferredWidth < max) ? preferredWidth : max;
}

void UIText::Start() {
  // Without a localisation system (a bare engine) there is no locale to follow.
  const std::string locale = plat::LocalizationSystem::CurrentOrNull() ? kiv::KivLocalize::GetSelectLocaleCode() : std::string();
  if (locale == "zh-CN" || locale == "zh-Hant") {
    if (const auto label = Text()) label->set_lineSpacing(label->lineSpacing() + ZnCnLineSpacingOffset);
  }
  // Set before the test below, so a dynamic maximum gets its fit after the start even when the
  // layout data did not ask for one.
  if (isDynamicMaxWidthAdjust) isResisterAdjustWidthEvent = true;
  if (!isResisterAdjustWidthEvent) return;
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIText> self, plat::CancellationToken token) -> plat::Task<> {
    co_await plat::NextFrame(token);
    self->AdjustWidth();
  }));
}

// Ends the reveal and the pending fit, which would otherwise go on working for a control that is
// being destroyed.
void UIText::OnDestroy() {
  if (revealSource_) revealSource_->Cancel();
  tasks_.Dispose();
}

std::string UIText::RoundDecimalToDigits(std::string_view targetText, int digits) {
  std::string text(targetText);
  if (text.empty()) return text;
  const auto parsed = plat::Decimal::TryParse(text);
  if (!parsed) return text;
  // Counts every character but the point, a sign included. A text that is short enough is returned
  // as written, so "12345" with 5 digits gets no "K".
  std::size_t length = 0;
  for (const char c : text)
    if (c != '.') ++length;
  if (digits >= 0 && static_cast<std::size_t>(digits) >= length) return text;

  const plat::Decimal value = *parsed;
  if (value >= plat::Decimal(10000)) {
    // The quotient's integer part: the whole part's digits without the last 6 (M) or 3 (K).
    std::string whole = plat::Decimal::Truncate(value).ToString();
    const bool millions = value >= plat::Decimal(1000000);
    const std::size_t cut = millions ? 6 : 3;
    whole.erase(whole.size() > cut ? whole.size() - cut : 0);
    whole += millions ? 'M' : 'K';
    return whole;
  }

  // Leaves room for at least one integer digit. Rounding can carry: "9.999" with 3 digits becomes
  // 10.00 and is trimmed to "10".
  const int places = std::clamp(digits - 1, 0, plat::Decimal::kMaxScale);
  std::string result = plat::Decimal::Round(value, places, plat::MidpointRounding::AwayFromZero).ToString();
  TrimFraction(result);
  const std::size_t point = result.find('.');
  if (point == std::string::npos) return result;
  const std::string integerPart = result.substr(0, point);
  const std::string fraction = result.substr(point + 1);
  const auto wanted = static_cast<std::size_t>(std::max(digits, 0));
  if (integerPart.size() >= wanted) return integerPart.substr(0, wanted);
  // A longer integer part leaves fewer decimals. "12.3046" with 4 digits rounds to 12.305, is cut
  // to "12.30" and is trimmed again to "12.3".
  if (integerPart.size() + fraction.size() > wanted) {
    result = integerPart + "." + fraction.substr(0, wanted - integerPart.size());
    TrimFraction(result);
  }
  return result;
}

}  // namespace nerolu
