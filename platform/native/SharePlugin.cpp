/*
 * Turns share calls into bridge calls whose lambdas record the request in one state object kept
 * for the whole process. ShareToX also sends its outcome to the named scene object, while Share
 * reports nothing back. Requests reads that state, and set_xAppInstalled and Reset change it for
 * the calls that follow.
 */
#include "platform/native/SharePlugin.h"

#include "platform/native/CallLog.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct SharePluginState {
  std::deque<ShareRequest> requests;  // the newest CallLogLimit
  bool xInstalled = true;
};

SharePluginState& SharePluginShared() {
  static SharePluginState state;
  return state;
}

}  // namespace

void SharePlugin::Share(const std::string& text, const std::string& subject, const std::string& url,
                        const std::string& imagePath) {
  NativeBridge::CallPlugin(std::string(ClassName), "Share", {text, subject, url, imagePath},
                           [&](const NativeCall&) -> NativeValue {
                             AppendToCallLog(SharePluginShared().requests, ShareRequest{false, text, subject, url, imagePath});
                             return std::nullopt;
                           });
}

void SharePlugin::ShareToX(const std::string& text, const std::string& url, const std::string& imagePath,
                           const std::string& objectName) {
  NativeBridge::CallPlugin(std::string(ClassName), "ShareToX", {text, url, imagePath, objectName},
                           [&](const NativeCall&) -> NativeValue {
                             // Without the app the request leaves no record, yet the message below
                             // is still sent, with "false", so the waiting object gets an answer
                             // either way.
                             if (SharePluginShared().xInstalled) AppendToCallLog(SharePluginShared().requests, ShareRequest{true, text, {}, url, imagePath});
                             NativeBridge::SendMessage(objectName, std::string(XResultMessage),
                                                       SharePluginShared().xInstalled ? "true" : "false");
                             return std::nullopt;
                           });
}

// A reference to the live record, not a snapshot: later shares change it and Reset empties it.
const std::deque<ShareRequest>& SharePlugin::Requests() noexcept { return SharePluginShared().requests; }
void SharePlugin::set_xAppInstalled(bool value) noexcept { SharePluginShared().xInstalled = value; }
// Assigning a fresh state also makes the app count as installed again.
void SharePlugin::Reset() { SharePluginShared() = SharePluginState{}; }

}  // namespace plat::native
