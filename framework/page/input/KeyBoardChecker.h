#pragma once
// KeyBoardChecker: the keyboard as the framework reads it. Keys are read only inside the
// engine's editor; on the phone every query is false.

#include "framework/core/service/ServiceBase.h"
#include "platform/input/Input.h"

namespace kiv {

class KeyBoardChecker : public ServiceBase {
 public:
  /// `isEditor`: whether the keyboard is read (the engine's editor); false on the phone.
  explicit KeyBoardChecker(bool isEditor = false) noexcept : isEditor_(isEditor) {}

  /// Pressed this frame; false outside the editor.
  [[nodiscard]] bool IsDown(plat::KeyCode key) const { return isEditor_ && plat::Input::GetKeyDown(key); }
  /// Held; false outside the editor.
  [[nodiscard]] bool IsOn(plat::KeyCode key) const { return isEditor_ && plat::Input::GetKey(key); }
  /// Released this frame; false outside the editor.
  [[nodiscard]] bool IsUp(plat::KeyCode key) const { return isEditor_ && plat::Input::GetKeyUp(key); }

  [[nodiscard]] bool IsEditor() const noexcept { return isEditor_; }

 private:
  bool isEditor_;
};

}  // namespace kiv
