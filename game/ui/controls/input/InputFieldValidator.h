#pragma once
// InputFieldValidator: colours an input's background and shows an error bubble when the
// screen finds the entry invalid. One CheckFlag both clears the previous error and shows
// the new one, and answers the flag it was given.

#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/input/UIErrorSpeechBubble.h"
#include "platform/engine/Component.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/graphic/Graphic.h"

namespace nerolu {

class InputFieldValidator : public plat::Cloneable<InputFieldValidator> {
 public:
  static constexpr const char* NoValueMessage = "No value entered";
  /// White.
  static constexpr plat::Color NormalBgColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// The colour of "#ffb6c1" (255, 182, 193), opaque.
  static constexpr plat::Color ErrorBgColor{1.0f, 182.0f / 255.0f, 193.0f / 255.0f, 1.0f};

  InputFieldValidator() = default;
  InputFieldValidator(const InputFieldValidator& other);

  kiv::ComponentLink<plat::Graphic> bgImage;
  kiv::ComponentLink<plat::InputField> inputField;
  kiv::ComponentLink<UIErrorSpeechBubble> errorSpeechBubble;

  /// Clears the error; when `flag` is false shows it with `message`. Returns `flag`.
  bool CheckFlag(bool flag, const std::string& message);
  /// Clears the error; an empty input shows "No value entered" and answers false.
  bool CheckEmpty();
  /// White background, bubble hidden.
  void Reset();
  /// Pink background; the bubble shown unless `isColorOnly`.
  void Error(bool isColorOnly = false);
  /// The colour of an HTML colour text, or NormalBgColor.
  [[nodiscard]] static plat::Color GetColor(std::string_view colorCode);
};

}  // namespace nerolu
