#pragma once
// IViewModelBase: what a view model records for its view: a "changed" mark, a
// "changed with all child views" mark and a bit mask of what changed.

#include <cstdint>
#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class ViewBase;

class IViewModelBase {
 public:
  virtual ~IViewModelBase() = default;

  /// The view this model is bound to (written by the view when it binds the model).
  [[nodiscard]] virtual std::shared_ptr<ViewBase> View() const = 0;
  virtual void SetView(const std::weak_ptr<ViewBase>& view) = 0;
  /// The view is to redraw itself.
  [[nodiscard]] virtual bool WasChangedFlag() const noexcept = 0;
  virtual void SetWasChangedFlag(bool value) noexcept = 0;
  /// The view and all its child views are to redraw.
  [[nodiscard]] virtual bool WasChangedAllFlag() const noexcept = 0;
  virtual void SetWasChangedAllFlag(bool value) noexcept = 0;
  /// Which parts changed; each model class defines its own bits.
  [[nodiscard]] virtual std::int32_t ChangeFlag() const noexcept = 0;
  virtual void SetChangeFlag(std::int32_t value) noexcept = 0;

  virtual void SetChanged() = 0;
  virtual void SetChanged(std::int32_t flag) = 0;
  virtual void SetChangedAll() = 0;
  virtual void SetChangedAll(std::int32_t flag) = 0;
  /// Clears both marks and the bit mask.
  virtual void ClearChanged() = 0;
  /// Draws the bound view now with the model's bits (see ViewModelBase).
  virtual plat::Task<> UpdateViewForceAsync(plat::CancellationToken cancelToken) = 0;
};

}  // namespace kiv
