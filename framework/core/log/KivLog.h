#pragma once
// KivLog: the framework's logger over the engine log. Only the titled colour form
// writes anything, while logging is enabled:
//   "<color={0}>FC:{1}:{2}</color> {3}{4}"
// with the colour name, the frame number (-1 off the main thread), the title, a line
// break and the message. The levelled forms are an interface that writes nothing (a
// message factory is still called once). Callers must not pass secrets: the engine log
// may be collected.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/log/KivLogLevel.h"
#include "framework/core/log/KivLogTag.h"

namespace kiv {

class KivLog {
 public:
  using MessageFactory = std::function<std::string()>;

  /// Turns logging off.
  static void Initialize() noexcept;
  /// True from start-up until Initialize (or SetIsEnableLog(false)).
  [[nodiscard]] static bool IsEnableLog() noexcept;
  static void SetIsEnableLog(bool isEnableLog) noexcept;
  /// The lowest level IsLevelEnabled accepts (Verbose unless set).
  [[nodiscard]] static KivLogLevel MinimumLevel() noexcept;
  static void SetMinimumLevel(KivLogLevel level) noexcept;
  /// Logging is enabled and `level` is at or above the minimum level.
  [[nodiscard]] static bool IsLevelEnabled(KivLogLevel level) noexcept;

  /// Adds (or replaces) the enabled framework tag, or the enabled project tag.
  static void SetFrameworkLogEnable();
  static void SetProjectLogEnable();

  /// Levelled output; writes nothing in this build.
  static void VerboseLog(std::string_view message, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void VerboseLog(const MessageFactory& messageFactory, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void DebugLog(std::string_view message, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void DebugLog(const MessageFactory& messageFactory, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void InfoLog(std::string_view message, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void InfoLog(const MessageFactory& messageFactory, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void WarningLog(std::string_view message, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void WarningLog(const MessageFactory& messageFactory, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void ErrorLog(std::string_view message, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void ErrorLog(const MessageFactory& messageFactory, std::int64_t tag = KivLogTag::DefaultLogTagHash);
  static void Out(KivLogLevel level, std::int64_t tag, std::string_view message);
  /// The untitled colour form; writes nothing in this build.
  static void ColorLog(std::string_view color, std::string_view message, std::int64_t tag = 0,
                       KivLogLevel level = KivLogLevel::Info);

  /// Writes one information line to the engine log while logging is enabled.
  static void ColorLog(std::string_view color, std::string_view title, std::string_view message);
};

}  // namespace kiv
