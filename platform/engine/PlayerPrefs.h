#pragma once
// PlayerPrefs: the engine's small key-value store of the player's preferences: integers,
// 32-bit floats and texts by key, kept in one file under the persistent data path
// ("<persistent data path>/PlayerPrefs.json").
//
// Every change is written at once and whole: the new contents go to a temporary file in
// the same folder, which is flushed to disk and renamed over the old file, so a crash
// leaves the old preferences or the new ones, never a mix. A missing or unreadable file
// reads as no preferences. A key holds one kind of value; asking for another kind gives
// the default. Main thread.
//
//   PlayerPrefs::SetInt("LaunchCount", 3);
//   int count = PlayerPrefs::GetInt("LaunchCount");   // 3
//   PlayerPrefs::DeleteAll();                          // every key gone

#include <string>

namespace plat {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  /// The integer stored under `key`, or `defaultValue` when none is.
  [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  /// The float stored under `key`, or `defaultValue` when none is.
  [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  /// The text stored under `key`, or `defaultValue` when none is.
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// Whether any value is stored under `key`.
  [[nodiscard]] static bool HasKey(const std::string& key);
  /// Removes `key` and its value (nothing when absent).
  static void DeleteKey(const std::string& key);
  /// Removes every key: the file is removed.
  static void DeleteAll();
  /// Does nothing more: every change is on disk already.
  static void Save() {}

  /// Where the preferences are kept.
  [[nodiscard]] static std::string FilePath();
};

}  // namespace plat
