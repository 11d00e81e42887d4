#pragma once
// AndroidActivity: the stand-in for the engine's current Android activity, its
// application context, its package manager and the launch of other apps, read through
// the native bridge:
//
//   PlayerClass  "currentActivity"                    -> the activity's object id, or null
//   activity     "getApplicationContext"              -> the context's object id, or null
//   activity     "getPackageManager"                  -> the package manager's id, or null
//   manager      "getInstalledApplications"(flags)    -> a list of application records
//   list         "size" -> count; "get"(index)        -> one application record
//   record       "packageName"                        -> its package name (a field read)
//   manager      "getLaunchIntentForPackage"(package) -> the intent's id, or null when no
//                                                        app of that package is installed
//   activity     "startActivity"(intent)              -> starts it
//
// Headless there is one activity ("activity#1") with one context ("context#1"), and the
// installed applications are a scripted list of package names (none at first);
// SetInstalledPackages changes it and LaunchedPackages lists the apps started since the
// last Reset (the newest CallLogLimit, CallLog.h). Tests script "no activity" with NativeBridge::SetAnswer(PlayerClass,
// "currentActivity", std::nullopt), "no context" likewise on ActivityClass, and failures
// of any step with NativeBridge::FailCall.

#include <string>
#include <string_view>
#include <vector>

#include "platform/native/NativeBridge.h"

namespace plat::native {

class AndroidActivity {
 public:
  static constexpr std::string_view PlayerClass = "com.kiv.engine.Player";
  static constexpr std::string_view ActivityClass = "android.app.Activity";
  static constexpr std::string_view ContextClass = "android.content.Context";
  static constexpr std::string_view PackageManagerClass = "android.content.pm.PackageManager";
  static constexpr std::string_view ListClass = "java.util.List";
  static constexpr std::string_view ApplicationInfoClass = "android.content.pm.ApplicationInfo";
  static constexpr std::string_view IntentClass = "android.content.Intent";

  /// The current activity, or null.
  [[nodiscard]] static NativeValue CurrentActivity();
  /// The activity's application context, or null.
  [[nodiscard]] static NativeValue ApplicationContext(const std::string& activity);
  /// The activity's package manager, or null.
  [[nodiscard]] static NativeValue PackageManager(const std::string& activity);
  /// The installed applications (`getInstalledApplications` with `flags`): a list object.
  [[nodiscard]] static NativeValue InstalledApplications(const std::string& packageManager, int flags);
  /// The list's size ("size"); a missing or unreadable answer counts 0.
  [[nodiscard]] static int ListSize(const std::string& list);
  /// Entry `index` of the list ("get"), or null.
  [[nodiscard]] static NativeValue ListGet(const std::string& list, int index);
  /// The "packageName" field of an application record, or null.
  [[nodiscard]] static NativeValue PackageName(const std::string& applicationInfo);
  /// The launch intent of a package, or null when none is installed.
  [[nodiscard]] static NativeValue LaunchIntentForPackage(const std::string& packageManager,
                                                          const std::string& packageName);
  /// Starts `intent` from the activity.
  static void StartActivity(const std::string& activity, const std::string& intent);

  // --- headless phone (tests and the client) ---------------------------------------------------
  /// The package names of the installed applications, in the order the manager lists them.
  static void SetInstalledPackages(std::vector<std::string> packages);
  /// The packages whose launch intents were started since the last Reset (the newest
  /// CallLogLimit), oldest first.
  [[nodiscard]] static std::vector<std::string> LaunchedPackages();
  /// No installed applications, nothing launched.
  static void Reset();
};

}  // namespace plat::native
