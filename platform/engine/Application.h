#pragma once
// Application: process-wide state and notifications of the running engine (frame
// rate, data path, log messages, low memory, pause and focus), and Debug, the log.
//
// Log messages reach the listeners on the main thread: a message logged on another
// thread is delivered at the start of the next frame's Update. Tests raise low
// memory, pause and focus themselves.

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <vector>

namespace plat {

/// The kind of a log message, numbered as the engine numbers them.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogMessage {
  LogType type = LogType::Log;
  std::string condition;   // the message; for an exception "<type name>: <what()>"
  std::string stackTrace;  // where it was raised, as far as known
};

/// A list of callbacks with removal by id. Callbacks added or removed while it is
/// raised take effect from the next raise.
template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;
  int Add(Callback callback) {
    callbacks_.emplace_back(++nextId_, std::move(callback));
    return nextId_;
  }
  void Remove(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
  }
  void Raise(Args... args) const {
    const auto snapshot = callbacks_;
    for (const auto& entry : snapshot) entry.second(args...);
  }
  [[nodiscard]] bool empty() const noexcept { return callbacks_.empty(); }

 private:
  std::vector<std::pair<int, Callback>> callbacks_;
  int nextId_ = 0;
};

/// The language of the device's user interface.
enum class SystemLanguage : int {
  Unknown = 0,
  English,
  Japanese,
  Chinese,             // Chinese with no script told
  ChineseSimplified,
  ChineseTraditional,
  Korean,
  French,
  German,
  Spanish,
  Portuguese,
  Russian,
  Thai,
  Vietnamese,
  Indonesian,
};

class Application {
 public:
  /// The frame rate the real-time runner aims at; -1 means the platform default (30).
  [[nodiscard]] static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  /// Where the application keeps its files; a setting of the engine.
  [[nodiscard]] static std::string persistentDataPath();
  static void set_persistentDataPath(std::string path);
  /// Where the read-only data shipped with the application lives.
  /// Where the application's own data (its assets folder) lives; a setting of the engine.
  [[nodiscard]] static std::string dataPath();
  static void set_dataPath(std::string path);
  [[nodiscard]] static std::string streamingAssetsPath();
  static void set_streamingAssetsPath(std::string path);
  /// Where the application keeps files the system may delete (by default the folder
  /// "Cache" in the persistent data path; not made until someone writes there).
  [[nodiscard]] static std::string temporaryCachePath();
  static void set_temporaryCachePath(std::string path);
  [[nodiscard]] static std::string version();
  static void set_version(std::string version);
  [[nodiscard]] static bool isPlaying();
  [[nodiscard]] static bool isFocused();
  /// The device's system language (English until set; tests and the platform set it).
  [[nodiscard]] static SystemLanguage systemLanguage();
  static void set_systemLanguage(SystemLanguage language);

  /// Listeners of every log message, on the main thread. Returns an id for removal.
  static int AddLogMessageListener(std::function<void(const LogMessage&)> listener);
  static void RemoveLogMessageListener(int id);
  /// Listeners of the low-memory warning.
  static int AddLowMemoryListener(std::function<void()> listener);
  static void RemoveLowMemoryListener(int id);
  /// Listeners of focus changes (true: focused).
  static int AddFocusListener(std::function<void(bool)> listener);
  static void RemoveFocusListener(int id);
  /// Listeners of pause changes (true: paused).
  static int AddPauseListener(std::function<void(bool)> listener);
  static void RemovePauseListener(int id);

  /// Raised by the platform (tests raise them themselves).
  static void RaiseLowMemory();
  static void RaisePause(bool paused);
  static void RaiseFocus(bool focused);

  /// Asks the runner to stop after the current frame.
  static void Quit();
  [[nodiscard]] static bool IsQuitRequested();

  /// Opens a URL with the system (recorded; nothing is opened headless).
  static void OpenURL(const std::string& url);
  [[nodiscard]] static std::vector<std::string> OpenedUrls();
};

class Debug {
 public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  /// Logs an exception as an exception message: "<type name>: <what()>".
  static void LogException(const std::exception_ptr& e);
  static void LogMessage(LogType type, const std::string& condition, const std::string& stackTrace);
};

/// "at <function> (<file>:<line>)" for the caller: the stack trace this platform can give.
[[nodiscard]] std::string CurrentStackTrace(std::source_location where = std::source_location::current());

/// The readable type name of an exception and its message, as an exception log shows it.
[[nodiscard]] std::string DescribeException(const std::exception_ptr& e);

/// Collects log messages while it lives (for tests and diagnostics).
class MemoryLogSink {
 public:
  MemoryLogSink();
  ~MemoryLogSink();
  MemoryLogSink(const MemoryLogSink&) = delete;
  MemoryLogSink& operator=(const MemoryLogSink&) = delete;

  [[nodiscard]] const std::vector<LogMessage>& messages() const noexcept { return messages_; }
  /// The messages of one type.
  [[nodiscard]] std::vector<LogMessage> OfType(LogType type) const;
  void Clear() { messages_.clear(); }

 private:
  int id_;
  std::vector<LogMessage> messages_;
};

}  // namespace plat
