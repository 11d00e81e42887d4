/*
 * Keeps the set of held permissions and the list of open dialogs, and asks the bridge for each
 * check and request. A request packs its handlers into an OpenDialog; AskPlayer passes it to
 * DeliverAnswer if the bridge gave an answer, or else parks it until Answer is called. Both ways
 * end in DeliverAnswer, so handlers run from the player loop and not inside the request.
 */
#include "platform/native/DevicePermissions.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/async/PlayerLoop.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

// One open dialog: its permission and what the answer calls.
struct OpenDialog {
  std::string permission;
  std::function<void(std::string_view)> deliver;
};

struct PermissionState {
  std::set<std::string> held;
  std::vector<OpenDialog> open;
};

PermissionState& Permissions() {
  static PermissionState state;
  return state;
}

// Hands the answer to the dialog's handler on the next frame.
void DeliverAnswer(OpenDialog dialog, std::string answer) {
  // The grant is recorded at once and only the handler waits, so a check made before the handler
  // runs already finds the permission held.
  if (answer == DevicePermissions::Granted) Permissions().held.insert(dialog.permission);
  PlayerLoop::Require().Post(
      [deliver = std::move(dialog.deliver), answer = std::move(answer)] { deliver(answer); });
}

// Asks through the bridge; an answer now is delivered next frame, none leaves it open.
void AskPlayer(const std::string& className, const std::string& method, OpenDialog dialog) {
  const NativeValue answer =
      NativeBridge::CallPlugin(className, method, {dialog.permission}, [](const NativeCall&) -> NativeValue {
        return std::nullopt;
      });
  // Null and empty text both mean that nobody has answered yet.
  if (answer && !answer->empty()) {
    DeliverAnswer(std::move(dialog), *answer);
    return;
  }
  Permissions().open.push_back(std::move(dialog));
}

bool IsHeld(const std::string& className, const std::string& method, const std::string& permission) {
  return NativeBridge::CallPlugin(className, method, {permission}, [&](const NativeCall&) -> NativeValue {
           // The check compares text: only the exact answer "true" counts as held, so a null or
           // other scripted answer reads as not held.
           return Permissions().held.contains(permission) ? "true" : "false";
         }) == "true";
}

}  // namespace

bool DevicePermissions::HasUserAuthorizedPermission(const std::string& permission) {
  return IsHeld(std::string(AndroidClassName), "checkSelfPermission", permission);
}

void DevicePermissions::RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks) {
  // The closure owns copies of the name and the handlers, since it runs after the request has
  // returned. A text that is neither Granted nor Denied goes to the third handler.
  OpenDialog dialog{permission, [permission, callbacks = std::move(callbacks)](std::string_view answer) {
                      const auto& handler = answer == Granted  ? callbacks.PermissionGranted
                                            : answer == Denied ? callbacks.PermissionDenied
                                                               : callbacks.PermissionDeniedAndDontAskAgain;
                      if (handler) handler(permission);
                    }};
  AskPlayer(std::string(AndroidClassName), "requestPermissions", std::move(dialog));
}

bool DevicePermissions::HasUserAuthorization(UserAuthorization kind) {
  return IsHeld(std::string(AppleClassName), "hasAuthorization", NameOf(kind));
}

void DevicePermissions::RequestUserAuthorization(UserAuthorization kind, std::function<void(bool)> done) {
  OpenDialog dialog{NameOf(kind), [done = std::move(done)](std::string_view answer) {
                      if (done) done(answer == Granted);
                    }};
  AskPlayer(std::string(AppleClassName), "requestAuthorization", std::move(dialog));
}

// These names are also the keys of the held set, so Grant and Answer must be given the same
// spelling.
std::string DevicePermissions::NameOf(UserAuthorization kind) {
  return kind == UserAuthorization::Microphone ? "Microphone" : "WebCam";
}

void DevicePermissions::Grant(const std::string& permission) { Permissions().held.insert(permission); }

bool DevicePermissions::Answer(const std::string& permission, std::string_view answer) {
  // Matches are first moved out of the open list, then delivered. With two dialogs open for
  // "Microphone" and one for "WebCam", answering "Microphone" delivers two, leaves one open and
  // returns true.
  std::vector<OpenDialog> answered;
  auto& open = Permissions().open;
  for (auto it = open.begin(); it != open.end();) {
    if (it->permission == permission) {
      answered.push_back(std::move(*it));
      it = open.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& dialog : answered) DeliverAnswer(std::move(dialog), std::string(answer));
  return !answered.empty();
}

int DevicePermissions::OpenDialogs() noexcept { return static_cast<int>(Permissions().open.size()); }

// Open dialogs are dropped without calling their handlers; answers already posted to the player
// loop are not withdrawn here.
void DevicePermissions::Reset() { Permissions() = PermissionState{}; }

}  // namespace plat::native
