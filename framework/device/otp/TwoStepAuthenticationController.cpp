/*
 * Binds the Android helper to one fixed package name and chooses between the app and its store
 * page. The installed check is repeated on each call, with no result cached.
 */
#include "framework/device/otp/TwoStepAuthenticationController.h"

#include "framework/device/otp/TwoStepAuthenticationAndroid.h"
#include "platform/engine/Application.h"

namespace kiv {

bool TwoStepAuthenticationController::CheckInstalled() {
  return TwoStepAuthenticationAndroid::CheckInstalled(std::string(PackageName));
}

void TwoStepAuthenticationController::LaunchApplication() {
  TwoStepAuthenticationAndroid::LaunchApplication(std::string(PackageName));
}

void TwoStepAuthenticationController::OpenStore() { plat::Application::OpenURL(std::string(GooglePlayAuthenticatorLink)); }

void TwoStepAuthenticationController::OpenStoreOrLaunchApplication() {
  if (CheckInstalled()) {
    LaunchApplication();
  } else {
    OpenStore();
  }
}

void TwoStepAuthenticationController::OpenUrlFromOtpUri(const std::string& otpUri) {
  // A failed lookup counts as not installed, so it leads to the store page and the URI is not
  // used.
  if (CheckInstalled()) {
    plat::Application::OpenURL(otpUri);
  } else {
    OpenStore();
  }
}

}  // namespace kiv
