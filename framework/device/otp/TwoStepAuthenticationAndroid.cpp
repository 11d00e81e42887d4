/*
 * Reaches the package manager through the current activity, then either searches the installed
 * applications or starts one. A handle that comes back empty is turned into an exception, so one
 * catch block per method deals with both missing handles and failed calls.
 */
#include "framework/device/otp/TwoStepAuthenticationAndroid.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/native/AndroidActivity.h"

namespace kiv {

using plat::native::AndroidActivity;

bool TwoStepAuthenticationAndroid::CheckInstalled(const std::string& packageName) {
  try {
    const auto activity = AndroidActivity::CurrentActivity();
    if (!activity) throw std::runtime_error("no current activity");
    const auto manager = AndroidActivity::PackageManager(*activity);
    if (!manager) throw std::runtime_error("no package manager");
    const auto list = AndroidActivity::InstalledApplications(*manager, 0);
    if (!list) throw std::runtime_error("no list of installed applications");
    const int size = AndroidActivity::ListSize(*list);
    for (int i = 0; i < size; ++i) {
      const std::string name = GetPackageName(*list, i);
      // An entry whose name can't be read is skipped and the search goes on; an empty packageName
      // therefore never matches.
      if (name.empty()) continue;
      if (name == packageName) return true;
    }
    return false;
  } catch (const std::exception& e) {
    plat::Debug::Log(e.what());
    // False also covers a lookup that failed, so callers can't tell that from an application that
    // is not installed.
    return false;
  }
}

std::string TwoStepAuthenticationAndroid::GetPackageName(const std::string& applicationList, int index) {
  // The catch is per entry, so one failing record doesn't end the whole search in CheckInstalled.
  try {
    const auto record = AndroidActivity::ListGet(applicationList, index);
    if (!record) return {};
    return AndroidActivity::PackageName(*record).value_or(std::string());
  } catch (const std::exception&) {
    return {};
  }
}

void TwoStepAuthenticationAndroid::LaunchApplication(const std::string& packageName) {
  try {
    const auto activity = AndroidActivity::CurrentActivity();
    if (!activity) throw std::runtime_error("no current activity");
    const auto manager = AndroidActivity::PackageManager(*activity);
    if (!manager) throw std::runtime_error("no package manager");
    const auto intent = AndroidActivity::LaunchIntentForPackage(*manager, packageName);
    if (!intent) throw std::runtime_error("no launch intent");
    AndroidActivity::StartActivity(*activity, *intent);
  } catch (const std::exception&) {
    // Only this fixed text is logged; the reason thrown above is dropped.
    plat::Debug::Log("アプリを開けません");
  }
}

}  // namespace kiv
