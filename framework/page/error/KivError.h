#pragma once
// KivError: the static handle on the error display. The container builds one instance
// with the ErrorDisplayController; Dispose (or destruction) forgets it.
//
//   if (auto display = KivError::Controller()) display->OnReturnToTitleAction = reboot;

#include <memory>

#include "framework/page/error/ErrorDisplayController.h"

namespace kiv {

class KivError {
 public:
  explicit KivError(std::shared_ptr<ErrorDisplayController> errorDisplayController);
  ~KivError();
  KivError(const KivError&) = delete;
  KivError& operator=(const KivError&) = delete;
  /// Forgets the controller this instance set.
  void Dispose() noexcept;

  /// The bound error display while it lives and is not disposed, or null.
  [[nodiscard]] static std::shared_ptr<ErrorDisplayController> Controller() noexcept;

 private:
  bool isBound_ = false;
};

}  // namespace kiv
