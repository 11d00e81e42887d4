/*
 * Answers the Android calls of a headless phone from a scripted list of package names. A caller
 * goes from the activity to its package manager, then either through a list and its records to
 * package names, or through a launch intent to StartActivity. Objects travel as text ids: the
 * answers that create lists, records and intents store what each id means in one shared state, and
 * later calls look it up there. That state is guarded by a mutex, taken inside the answers.
 */
#include "platform/native/AndroidActivity.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/native/CallLog.h"

namespace plat::native {
namespace {

// The maps give meaning to the ids handed out. Only Reset removes their entries, so an id stays
// usable until then, even after the installed packages change.
struct AndroidActivityState {
  std::mutex mutex;
  std::vector<std::string> packages;
  std::map<std::string, std::vector<std::string>> lists;  // list id -> its packages
  std::map<std::string, std::string> records;             // application record id -> package
  std::map<std::string, std::string> intents;             // intent id -> package
  std::deque<std::string> launched;  // the newest CallLogLimit
};

// One instance serves all the static methods. It is built on first use, which C++ makes
// thread-safe, but its members need the mutex.
AndroidActivityState& AndroidActivityShared() {
  static AndroidActivityState state;
  return state;
}

}  // namespace

NativeValue AndroidActivity::CurrentActivity() {
  auto activity = NativeBridge::CallPlugin(std::string(PlayerClass), "currentActivity", {},
                                           [](const NativeCall&) -> NativeValue { return "activity#1"; });
  // Registering ties the id to its class, the name under which tests script answers for calls on
  // that object. A null answer has no id to register.
  if (activity) NativeBridge::RegisterObject(*activity, std::string(ActivityClass));
  return activity;
}

NativeValue AndroidActivity::ApplicationContext(const std::string& activity) {
  auto context = NativeBridge::CallObject(activity, "getApplicationContext", {},
                                          [](const NativeCall&) -> NativeValue { return "context#1"; });
  if (context) NativeBridge::RegisterObject(*context, std::string(ContextClass));
  return context;
}

NativeValue AndroidActivity::PackageManager(const std::string& activity) {
  auto manager = NativeBridge::CallObject(activity, "getPackageManager", {},
                                          [](const NativeCall&) -> NativeValue { return "packageManager#1"; });
  if (manager) NativeBridge::RegisterObject(*manager, std::string(PackageManagerClass));
  return manager;
}

NativeValue AndroidActivity::InstalledApplications(const std::string& packageManager, int flags) {
  auto list = NativeBridge::CallObject(packageManager, "getInstalledApplications", {std::to_string(flags)},
                                       [](const NativeCall&) -> NativeValue {
                                         std::string id = NativeBridge::NextObjectId(std::string(ListClass));
                                         std::lock_guard lock(AndroidActivityShared().mutex);
                                         // The list gets its own copy of the packages, so a later
                                         // SetInstalledPackages changes neither its size nor its
                                         // order. The flags reach the bridge as an argument but do
                                         // not filter this answer.
                                         AndroidActivityShared().lists[id] = AndroidActivityShared().packages;
                                         return id;
                                       });
  if (list) NativeBridge::RegisterObject(*list, std::string(ListClass));
  return list;
}

int AndroidActivity::ListSize(const std::string& list) {
  const NativeValue size = NativeBridge::CallObject(list, "size", {}, [&](const NativeCall&) -> NativeValue {
    std::lock_guard lock(AndroidActivityShared().mutex);
    const auto it = AndroidActivityShared().lists.find(list);
    // An id that isn't in the map counts as an empty list here, whereas ListGet throws for it.
    return std::to_string(it == AndroidActivityShared().lists.end() ? 0 : it->second.size());
  });
  if (!size) return 0;
  try {
    // The answer is text and may be scripted, so it may not be a number: "abc" makes stoi throw
    // and the size becomes 0, as does a value too large for int.
    return std::stoi(*size);
  } catch (const std::exception&) {
    return 0;
  }
}

NativeValue AndroidActivity::ListGet(const std::string& list, int index) {
  auto record = NativeBridge::CallObject(list, "get", {std::to_string(index)}, [&](const NativeCall&) -> NativeValue {
    std::string package;
    {
      std::lock_guard lock(AndroidActivityShared().mutex);
      const auto it = AndroidActivityShared().lists.find(list);
      // The negative check must come before the cast, which would turn -1 into a huge unsigned
      // value. With three packages, index 2 passes and index 3 throws, since 3 >= 3.
      if (it == AndroidActivityShared().lists.end() || index < 0 ||
          static_cast<std::size_t>(index) >= it->second.size()) {
        throw NativeBridgeException("java.lang.IndexOutOfBoundsException: " + std::to_string(index));
      }
      package = it->second[static_cast<std::size_t>(index)];
    }
    // The inner block has released the mutex by now, so the bridge is not called with it held. The
    // mutex isn't recursive, so the second lock below also depends on that release. The package
    // name was copied out and no longer needs the list.
    std::string id = NativeBridge::NextObjectId(std::string(ApplicationInfoClass));
    std::lock_guard lock(AndroidActivityShared().mutex);
    AndroidActivityShared().records[id] = std::move(package);
    return id;
  });
  if (record) NativeBridge::RegisterObject(*record, std::string(ApplicationInfoClass));
  return record;
}

NativeValue AndroidActivity::PackageName(const std::string& applicationInfo) {
  return NativeBridge::CallObject(applicationInfo, "packageName", {}, [&](const NativeCall&) -> NativeValue {
    std::lock_guard lock(AndroidActivityShared().mutex);
    const auto it = AndroidActivityShared().records.find(applicationInfo);
    // An unknown record id reads as null instead of throwing.
    if (it == AndroidActivityShared().records.end()) return std::nullopt;
    return it->second;
  });
}

NativeValue AndroidActivity::LaunchIntentForPackage(const std::string& packageManager, const std::string& packageName) {
  auto intent = NativeBridge::CallObject(
      packageManager, "getLaunchIntentForPackage", {packageName}, [&](const NativeCall&) -> NativeValue {
        {
          std::lock_guard lock(AndroidActivityShared().mutex);
          const auto& packages = AndroidActivityShared().packages;
          // The match is on the exact package name. Installation is checked only here: an intent
          // obtained earlier still starts after its package leaves the list.
          if (std::find(packages.begin(), packages.end(), packageName) == packages.end()) return std::nullopt;
        }
        std::string id = NativeBridge::NextObjectId(std::string(IntentClass));
        std::lock_guard lock(AndroidActivityShared().mutex);
        // The intent id remembers its package, which is how StartActivity, given only the id,
        // knows what to log.
        AndroidActivityShared().intents[id] = packageName;
        return id;
      });
  if (intent) NativeBridge::RegisterObject(*intent, std::string(IntentClass));
  return intent;
}

void AndroidActivity::StartActivity(const std::string& activity, const std::string& intent) {
  (void)NativeBridge::CallObject(activity, "startActivity", {intent}, [&](const NativeCall&) -> NativeValue {
    std::lock_guard lock(AndroidActivityShared().mutex);
    const auto it = AndroidActivityShared().intents.find(intent);
    if (it == AndroidActivityShared().intents.end()) {
      throw NativeBridgeException("android.content.ActivityNotFoundException: " + intent);
    }
    // Starting the same intent twice logs its package twice, because the intent stays in the map.
    AppendToCallLog(AndroidActivityShared().launched, it->second);
    return std::nullopt;
  });
}

void AndroidActivity::SetInstalledPackages(std::vector<std::string> packages) {
  std::lock_guard lock(AndroidActivityShared().mutex);
  AndroidActivityShared().packages = std::move(packages);
}

std::vector<std::string> AndroidActivity::LaunchedPackages() {
  std::lock_guard lock(AndroidActivityShared().mutex);
  // Returns a copy made under the lock, so the caller can read it while other launches are logged.
  return {AndroidActivityShared().launched.begin(), AndroidActivityShared().launched.end()};
}

// Ids handed out earlier lose their meaning: ListSize then gives 0, PackageName null, and ListGet
// and StartActivity throw.
void AndroidActivity::Reset() {
  std::lock_guard lock(AndroidActivityShared().mutex);
  AndroidActivityShared().packages.clear();
  AndroidActivityShared().lists.clear();
  AndroidActivityShared().records.clear();
  AndroidActivityShared().intents.clear();
  AndroidActivityShared().launched.clear();
}

}  // namespace plat::native
