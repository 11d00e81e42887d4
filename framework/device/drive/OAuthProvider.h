#pragma once
// The browser sign-in behind the cloud backup: IOAuthProvider opens the sign-in page and
// holds the caller's two result callbacks; the redirect URI itself reaches the scene
// object and method named with SetCallback (the native plug-in sends it there).
//
//   OAuthProvider_Android  through the phone's OAuth browser plug-in
//                          (plat::native::OAuthBrowserPlugin); available on Android only
//   OAuthProvider_Editor   for running without the device: never available, every
//                          sign-in fails with "OAuth not available in Editor"
//   OAuthProviderFactory::CreateProvider  the Android provider
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace kiv {

class IOAuthProvider {
 public:
  using Callback = std::function<void(const std::string&)>;
  virtual ~IOAuthProvider() = default;

  /// Opens the browser sign-in at `authUrl`, listening for `redirectScheme`; keeps the callbacks.
  virtual void StartAuthentication(const std::string& authUrl, const std::string& redirectScheme, Callback onSuccess,
                                   Callback onError) = 0;
  /// Names the scene object and method that receive the redirect URI.
  virtual void SetCallback(const std::string& objectName, const std::string& methodName) = 0;
  [[nodiscard]] virtual bool IsAvailable() const = 0;
  /// Passes `text` to the kept success callback, if any.
  virtual void OnAuthCallback(const std::string& text) = 0;
  /// Passes `text` to the kept error callback, if any.
  virtual void OnAuthError(const std::string& text) = 0;
};

class OAuthProvider_Android final : public IOAuthProvider {
 public:
  /// Looks the plug-in's classes up when on Android; a failure is logged and leaves them unset.
  OAuthProvider_Android();
  ~OAuthProvider_Android() override;
  OAuthProvider_Android(const OAuthProvider_Android&) = delete;
  OAuthProvider_Android& operator=(const OAuthProvider_Android&) = delete;

  void StartAuthentication(const std::string& authUrl, const std::string& redirectScheme, Callback onSuccess,
                           Callback onError) override;
  void SetCallback(const std::string& objectName, const std::string& methodName) override;
  [[nodiscard]] bool IsAvailable() const override;
  void OnAuthCallback(const std::string& text) override;
  void OnAuthError(const std::string& text) override;

 private:
  std::string oauthRedirectClass_;
  std::string googleOAuthClass_;
  Callback onSuccessCallback_;
  Callback onErrorCallback_;
};

class OAuthProvider_Editor final : public IOAuthProvider {
 public:
  void StartAuthentication(const std::string& authUrl, const std::string& redirectScheme, Callback onSuccess,
                           Callback onError) override;
  void SetCallback(const std::string&, const std::string&) override {}
  [[nodiscard]] bool IsAvailable() const override { return false; }
  void OnAuthCallback(const std::string& text) override;
  void OnAuthError(const std::string& text) override;

 private:
  Callback onSuccessCallback_;
  Callback onErrorCallback_;
};

class OAuthProviderFactory {
 public:
  [[nodiscard]] static std::unique_ptr<IOAuthProvider> CreateProvider();
};

}  // namespace kiv
