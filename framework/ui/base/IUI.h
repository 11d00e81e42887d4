#pragma once
// IUI: what providers and the page changer use of a UI element.

#include <string>

#include "framework/core/util/Handle.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IUI {
 public:
  virtual ~IUI() = default;

  /// The handle a provider registered the UI under; invalid at creation.
  [[nodiscard]] virtual Handle GetHandle() const noexcept = 0;
  virtual void SetHandle(Handle handle) noexcept = 0;
  /// The UI object's name, read once and kept.
  [[nodiscard]] virtual const std::string& InstanceName() = 0;
  [[nodiscard]] virtual bool IsChangeEnable() const = 0;
  virtual plat::Task<> OpenAsync(plat::CancellationToken cancelToken) = 0;
  virtual plat::Task<> CloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) = 0;
  virtual plat::Task<> BackOpenAsync(plat::CancellationToken cancelToken) = 0;
  virtual plat::Task<> BackCloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  [[nodiscard]] virtual bool IsOpen() const = 0;
};

}  // namespace kiv
