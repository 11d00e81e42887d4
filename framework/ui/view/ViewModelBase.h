#pragma once
// ViewModelBase: the base of every view model. A model is a plain object owned by its
// view; it holds its view weakly.

#include <cstdint>
#include <memory>

#include "framework/ui/view/IViewModelBase.h"

namespace kiv {

class ViewModelBase : public IViewModelBase {
 public:
  /// `wasChangedFlag`: whether the first pass after the view registers draws the model.
  explicit ViewModelBase(bool wasChangedFlag = false) noexcept : wasChangedFlag_(wasChangedFlag) {}

  [[nodiscard]] std::shared_ptr<ViewBase> View() const override { return view_.lock(); }
  void SetView(const std::weak_ptr<ViewBase>& view) override { view_ = view; }
  [[nodiscard]] bool WasChangedFlag() const noexcept override { return wasChangedFlag_; }
  void SetWasChangedFlag(bool value) noexcept override { wasChangedFlag_ = value; }
  [[nodiscard]] bool WasChangedAllFlag() const noexcept override { return wasChangedAllFlag_; }
  void SetWasChangedAllFlag(bool value) noexcept override { wasChangedAllFlag_ = value; }
  [[nodiscard]] std::int32_t ChangeFlag() const noexcept override { return changeFlag_; }
  void SetChangeFlag(std::int32_t value) noexcept override { changeFlag_ = value; }

  /// Marks the model changed.
  void SetChanged() override { wasChangedFlag_ = true; }
  /// Marks the model changed and adds `flag` to the bit mask.
  void SetChanged(std::int32_t flag) override {
    wasChangedFlag_ = true;
    changeFlag_ |= flag;
  }
  /// Marks the model changed for its view and all child views.
  void SetChangedAll() override { wasChangedAllFlag_ = true; }
  void SetChangedAll(std::int32_t flag) override {
    wasChangedAllFlag_ = true;
    changeFlag_ |= flag;
  }
  void ClearChanged() override {
    wasChangedFlag_ = false;
    wasChangedAllFlag_ = false;
    changeFlag_ = 0;
  }
  /// Completes at once when the view is absent or destroyed; otherwise clears the
  /// "changed" mark (the all-views mark and the bits stay) and awaits the view's
  /// UpdateViewAsync with the bits.
  plat::Task<> UpdateViewForceAsync(plat::CancellationToken cancelToken) override;

 private:
  std::weak_ptr<ViewBase> view_;
  bool wasChangedFlag_;
  bool wasChangedAllFlag_ = false;
  std::int32_t changeFlag_ = 0;
};

}  // namespace kiv
