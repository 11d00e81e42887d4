#pragma once
// UILoginDialogDisplayMode: the five panels of the login dialog. The owner picks the mode
// an opening starts in; the dialog moves between them itself.

#include <cstdint>

namespace nerolu {

enum class UILoginDialogDisplayMode : std::int32_t {
  SignInUp = 0,       // e-mail address and code, or a guest start
  SelectAuth = 1,     // the choice of second factor (passkey or authenticator code)
  PassKeyAuth = 2,    // waiting for the passkey
  OptAuth = 3,        // the authenticator code
  InputUserName = 4,  // a new account's name, avatar and invitation code
};

}  // namespace nerolu
