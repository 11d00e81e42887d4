#pragma once
// BiometricPlugin: the stand-in for the phone's biometric prompt plug-in, behind the
// native bridge. Two classes: the plug-in's activity class (ActivityClass), whose static
// fields "applicationContext" and "fragmentActivity" are read as static calls of those
// names, and the biometric class (BiometricClass):
//
//   static "CanAuthenticate"(context)       -> "BIOMETRIC_SUCCESS" when a prompt can be shown,
//                                              else the platform's reason
//   static "ShowDialog"(activity, object)   shows the prompt; the outcome comes back to the
//                                              scene object as "CallbackSucceeded",
//                                              "CallbackFailed" or "CallbackError" (text unused)
//
// Headless it is a phone without biometrics: "CanAuthenticate" answers NoHardwareAnswer
// and a prompt shown anyway ends with "CallbackError" on a later frame. Tests script the
// availability with NativeBridge::SetAnswer(BiometricClass, "CanAuthenticate", ...), make
// ShowDialog wait (set_answersPrompt(false)) and play the outcome with Respond.

#include <optional>
#include <string>
#include <string_view>

namespace plat::native {

class BiometricPlugin {
 public:
  static constexpr std::string_view ActivityClass = "com.kiv.plugin.biometric.BiometricActivity";
  static constexpr std::string_view BiometricClass = "com.kiv.plugin.biometric.Biometric";
  static constexpr std::string_view SuccessAnswer = "BIOMETRIC_SUCCESS";
  static constexpr std::string_view NoHardwareAnswer = "BIOMETRIC_ERROR_NO_HARDWARE";

  /// The static field "applicationContext" of the activity class, or null.
  [[nodiscard]] static std::optional<std::string> ApplicationContext();
  /// The static field "fragmentActivity" of the activity class, or null.
  [[nodiscard]] static std::optional<std::string> FragmentActivity();
  /// The availability check's answer ("" for a native null).
  [[nodiscard]] static std::string CanAuthenticate(const std::string& context);
  /// Shows the prompt; its outcome goes to the scene object `objectName`.
  static void ShowDialog(const std::string& activity, const std::string& objectName);

  // --- for tests --------------------------------------------------------------------------------
  /// Whether a shown prompt answers by itself ("CallbackError", the headless phone's only
  /// outcome); true until set. With false it waits for Respond.
  static void set_answersPrompt(bool value) noexcept;
  /// The receiver of the latest prompt; none before the first.
  [[nodiscard]] static std::optional<std::string> LastReceiver();
  /// Sends the latest prompt's outcome `method` ("CallbackSucceeded", ...) `frames`
  /// frames later; false when no prompt was shown.
  static bool Respond(const std::string& method, int frames = 1);
  static void Reset();
};

}  // namespace plat::native
