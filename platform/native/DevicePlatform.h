#pragma once
// DevicePlatform: which phone platform the application runs on, a process setting. The
// headless client stands in for the Android phone unless a test says otherwise.

namespace plat::native {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class DevicePlatform {
 public:
  [[nodiscard]] static RuntimePlatform Current() noexcept;
  static void set_current(RuntimePlatform platform) noexcept;
  [[nodiscard]] static bool IsAndroid() noexcept { return Current() == RuntimePlatform::Android; }
  [[nodiscard]] static bool IsIPhone() noexcept { return Current() == RuntimePlatform::IPhonePlayer; }
};

}  // namespace plat::native
