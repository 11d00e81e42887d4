/*
 * Opens the browser sign-in through the native plug-in and keeps the success and error callbacks
 * of the latest sign-in. The provider does not see the outcome itself: its owner reports it
 * through OnAuthCallback or OnAuthError, which pass the text to the kept callback. Errors thrown
 * by the plug-in are caught and become a log entry or an error callback.
 */
#include "framework/device/drive/OAuthProvider.h"

#include <exception>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/native/OAuthBrowserPlugin.h"

namespace kiv {

using plat::native::OAuthBrowserPlugin;

namespace {

// Calls the callback with a copy of itself, so a callback that replaces the kept one
// (by starting a new sign-in) never runs a destroyed function.
void Pass(const IOAuthProvider::Callback& callback, const std::string& text) {
  // Calling an empty std::function throws, so a callback that was not given is skipped.
  if (!callback) return;
  const IOAuthProvider::Callback copy = callback;
  copy(text);
}

}  // namespace

// --- Android -------------------------------------------------------------------------------------

OAuthProvider_Android::OAuthProvider_Android() {
  // Off Android the class names stay empty, which the later calls treat as not available.
  if (!OAuthBrowserPlugin::IsAndroid()) return;
  try {
    oauthRedirectClass_ = OAuthBrowserPlugin::FindClass(OAuthBrowserPlugin::RedirectClass);
    googleOAuthClass_ = OAuthBrowserPlugin::FindClass(OAuthBrowserPlugin::SignInClass);
  } catch (const std::exception& e) {
    // Both names are cleared, so a lookup that fails on the second class does not leave the
    // provider half set up.
    oauthRedirectClass_.clear();
    googleOAuthClass_.clear();
    plat::Debug::LogError(std::string("[Android] Failed to initialize OAuth: ") + e.what());
  }
}

// The class handles are plain names here; releasing them is dropping them.
OAuthProvider_Android::~OAuthProvider_Android() = default;

bool OAuthProvider_Android::IsAvailable() const { return OAuthBrowserPlugin::IsAndroid(); }

void OAuthProvider_Android::SetCallback(const std::string& objectName, const std::string& methodName) {
  if (!IsAvailable() || oauthRedirectClass_.empty()) return;
  try {
    OAuthBrowserPlugin::SetCallback(objectName, methodName);
  } catch (const std::exception& e) {
    plat::Debug::LogError(std::string("[Android] Failed to set callback: ") + e.what());
  }
}

void OAuthProvider_Android::StartAuthentication(const std::string& authUrl, const std::string& redirectScheme,
                                                Callback onSuccess, Callback onError) {
  if (!IsAvailable() || googleOAuthClass_.empty()) {
    // The error goes to the callback just passed in; the callbacks of an earlier sign-in stay in
    // place.
    Pass(onError, "Android platform not available");
    return;
  }
  // Both are stored before the browser starts, because the catch block below reports through the
  // stored error callback.
  onSuccessCallback_ = std::move(onSuccess);
  onErrorCallback_ = std::move(onError);
  try {
    OAuthBrowserPlugin::StartAuth(authUrl, redirectScheme);
  } catch (const std::exception& e) {
    Pass(onErrorCallback_, e.what());
  }
}

// The callback stays stored after the call, until the next sign-in replaces it.
void OAuthProvider_Android::OnAuthCallback(const std::string& text) { Pass(onSuccessCallback_, text); }
void OAuthProvider_Android::OnAuthError(const std::string& text) { Pass(onErrorCallback_, text); }

// --- Editor --------------------------------------------------------------------------------------

void OAuthProvider_Editor::StartAuthentication(const std::string&, const std::string&, Callback onSuccess,
                                               Callback onError) {
  onSuccessCallback_ = std::move(onSuccess);
  onErrorCallback_ = std::move(onError);
  // The error arrives before this call returns, so callers must have their own state ready
  // beforehand.
  Pass(onErrorCallback_, "OAuth not available in Editor");
}

void OAuthProvider_Editor::OnAuthCallback(const std::string& text) { Pass(onSuccessCallback_, text); }
void OAuthProvider_Editor::OnAuthError(const std::string& text) { Pass(onErrorCallback_, text); }

// --- factory -------------------------------------------------------------------------------------

std::unique_ptr<IOAuthProvider> OAuthProviderFactory::CreateProvider() {
  // The Android provider is made on every platform; its IsAvailable tells at run time whether
  // sign-in can work.
  return std::make_unique<OAuthProvider_Android>();
}

}  // namespace kiv
