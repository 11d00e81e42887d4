#pragma once
// UICommonListItemBase: a row of a list, bound by the scroll list to one item at a time.
// A row is hidden (after Hide), loading (from StartLoading to EndLoading: its object
// stays off, even when the scroll list shows it again) or shown. Rows start invisible
// (canvas alpha 0, animator off) until their "Entry" clip has run; while the list
// animation force-end is raised the clip jumps to its end.

#include <any>
#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/list/VirtualList.h"

namespace nerolu {

class UICommonListItemBase : public kiv::ViewBase, public plat::IVirtualListRow {
 public:
  static constexpr std::string_view EntryState = "Entry";

  kiv::ComponentLink<plat::ClipAnimation> simpleAnimation;

  /// Binds the row to `data` (rows override it and call the base last): shows the row
  /// and plays its entry.
  plat::Task<> UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner, plat::CancellationToken token) override;
  /// Shows the row unless a binding is loading.
  void SetActiveIfLoaded() override;
  /// Alpha 0, the clip stopped, the object off.
  void Hide() override;
  /// Rows draw through UpdateItemData.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  void StartLoading();
  void EndLoading();
  [[nodiscard]] bool IsLoading() const noexcept { return _isLoading; }

  void PlayEntryAnimation();
  void EnableAnimatorIfNeeded();
  void ResetCanvasAlpha();

 protected:
  UICommonListItemBase() = default;
  UICommonListItemBase(const UICommonListItemBase& other);
  void Awake() override;
  void OnEnable() override;

 private:
  bool _isLoading = false;
  std::weak_ptr<plat::CanvasGroup> _canvasGroup;
};

}  // namespace nerolu
