/*
 * Passes clipboard reads and writes through the bridge, with one mutex-guarded text as the
 * built-in behaviour behind both.
 */
#include "platform/native/NativeClipboard.h"

#include <mutex>

#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct NativeClipboardState {
  std::mutex mutex;
  std::string text;
};

NativeClipboardState& NativeClipboardShared() {
  static NativeClipboardState state;
  return state;
}

}  // namespace

void NativeClipboard::SetText(const std::string& text) {
  (void)NativeBridge::CallPlugin(std::string(ClassName), "SetText", {text}, [&](const NativeCall&) -> NativeValue {
    std::lock_guard lock(NativeClipboardShared().mutex);
    // Reached only when the bridge has no failure, answer or handler for this call; otherwise the
    // stored text stays as it was.
    NativeClipboardShared().text = text;
    return std::nullopt;
  });
}

std::string NativeClipboard::GetText() {
  return NativeBridge::CallPlugin(std::string(ClassName), "GetText", {},
                                  [](const NativeCall&) -> NativeValue {
                                    std::lock_guard lock(NativeClipboardShared().mutex);
                                    return NativeClipboardShared().text;
                                  })
      .value_or(std::string());
}

// Clears only the stored text: an answer scripted for "GetText" stays in the bridge and still
// wins.
void NativeClipboard::Reset() {
  std::lock_guard lock(NativeClipboardShared().mutex);
  NativeClipboardShared().text.clear();
}

}  // namespace plat::native
