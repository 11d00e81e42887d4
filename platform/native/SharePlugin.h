#pragma once
// SharePlugin: the stand-in for the share plug-in, behind the native bridge (class
// ClassName; methods "Share" and "ShareToX"). "Share" shows the system chooser for a text,
// a subject, a link and an image file; "ShareToX" hands a text, a link and an image file
// to the X app and answers the scene object named in the call with the message
// "OnShareToXResult" ("true" when the X app took it, "false" without the app) on a later
// frame. Nothing is shown; the requests are recorded where tests read them (the newest
// CallLogLimit, CallLog.h).

#include <deque>
#include <string>
#include <string_view>

namespace plat::native {

struct ShareRequest {
  bool toX = false;
  std::string text;
  std::string subject;
  std::string url;
  std::string imagePath;
};

class SharePlugin {
 public:
  static constexpr std::string_view ClassName = "com.kiv.plugin.share.SharePlugin";
  static constexpr std::string_view XResultMessage = "OnShareToXResult";

  static void Share(const std::string& text, const std::string& subject, const std::string& url,
                    const std::string& imagePath);
  static void ShareToX(const std::string& text, const std::string& url, const std::string& imagePath,
                       const std::string& objectName);

  /// The requests made so far (the newest CallLogLimit), oldest first.
  [[nodiscard]] static const std::deque<ShareRequest>& Requests() noexcept;
  /// Whether the X app is installed (true until set).
  static void set_xAppInstalled(bool value) noexcept;
  static void Reset();
};

}  // namespace plat::native
