/*
 * Holds one flag for the whole process together with the history of its changes.
 */
#include "platform/engine/SecureScreen.h"

namespace plat {

namespace {

struct SecureScreenState {
  bool secure = false;
  std::vector<bool> changes;
};

SecureScreenState& SecureScreenStateOfProcess() {
  static SecureScreenState state;
  return state;
}

}  // namespace

bool SecureScreen::isSet() { return SecureScreenStateOfProcess().secure; }

void SecureScreen::set(bool secure) {
  auto& state = SecureScreenStateOfProcess();
  // Repeats are dropped: from the cleared state, setting true, true, false records true, false.
  if (state.secure == secure) return;
  state.secure = secure;
  state.changes.push_back(secure);
}

std::vector<bool> SecureScreen::Changes() { return SecureScreenStateOfProcess().changes; }

void SecureScreen::Reset() { SecureScreenStateOfProcess() = SecureScreenState{}; }

}  // namespace plat
