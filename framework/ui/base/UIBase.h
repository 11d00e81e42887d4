#pragma once
// UIBase: the view from which every UI element derives (pages, dialogs, overlays,
// parts). It carries a provider's handle, an instance name, a lifetime and a disposed
// mark, and opens and closes through named states of its animation component:
// "OpenUI", "CloseUI", "IdleUI", "BackOpenUI" and "BackCloseUI". A UI whose component
// lacks a state (or that has no component) still opens and closes, without animation.
//
// Open (and back-open): the object is activated and the animator runs; the state plays
// to its end; the UI is shown; then "IdleUI" starts (not awaited) when the component
// has it, else the animator stops and holds the open pose.
// Close (and back-close): the object is activated and the animator runs; the state
// plays to its end; with `isHide` the object ends hidden; the animator keeps running
// unless `isDeActive`.
// The end of a state is tested once per frame at the frame-update timing, from the
// next frame on. A cancelled wait ends the operation there, with the object active
// and the animator running.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Handle.h"
#include "framework/core/service/IService.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/IUI.h"
#include "framework/ui/view/ViewBase.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace kiv {

class UIBase : public plat::Cloneable<UIBase, ViewBase>, public IUI, public ILifeTimeObject, public IDisposeObject {
 public:
  static constexpr std::string_view AnimationNameOpen = "OpenUI";
  static constexpr std::string_view AnimationNameClose = "CloseUI";
  static constexpr std::string_view AnimationNameIdle = "IdleUI";
  static constexpr std::string_view AnimationNameBackOpen = "BackOpenUI";
  static constexpr std::string_view AnimationNameBackClose = "BackCloseUI";

  UIBase() = default;
  /// A copy for a clone: the animation link is found again in the copied tree; the
  /// handle, name, lifetime, state and disposed mark start afresh.
  UIBase(const UIBase& other);

  // --- IUI -------------------------------------------------------------------------------------
  [[nodiscard]] Handle GetHandle() const noexcept override { return handle_; }
  void SetHandle(Handle handle) noexcept override { handle_ = handle; }
  [[nodiscard]] const std::string& InstanceName() override;
  /// False in the base.
  [[nodiscard]] bool IsChangeEnable() const override { return false; }
  /// ExecuteOpenAsync("OpenUI").
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override;
  /// ExecuteCloseAsync("CloseUI").
  plat::Task<> CloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) override;
  /// ExecuteBackOpenAsync("BackOpenUI").
  plat::Task<> BackOpenAsync(plat::CancellationToken cancelToken) override;
  /// ExecuteBackCloseAsync("BackCloseUI").
  plat::Task<> BackCloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) override;
  /// Activates the object unless the UI is disposed or destroyed.
  void Show() override;
  /// Deactivates the object unless the UI is disposed or destroyed.
  void Hide() override;
  /// Whether the object itself is active.
  [[nodiscard]] bool IsOpen() const override;

  // --- lifetime and disposal ---------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const override { return currentLifeTime_; }
  void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) override { currentLifeTime_ = std::move(lifeTime); }
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// Marks the UI disposed; nothing is destroyed (that is the provider's work).
  virtual void Dispose() { SetIsDisposed(true); }

  // --- the open and close protocol ---------------------------------------------------------------
  virtual plat::Task<> ExecuteOpenAsync(std::string animName, plat::CancellationToken cancelToken);
  /// Opens at once showing the end pose of `animName`, without waiting a frame.
  virtual void ExecuteOpenForce(std::string animName);
  /// Plays "IdleUI" when the component has it (not awaited, animator untouched), then Show().
  virtual void Open();
  virtual plat::Task<> ExecuteCloseAsync(std::string animName, bool isHide, bool isDeActive,
                                         plat::CancellationToken cancelToken);
  /// Hide() when `isHide`; nothing otherwise.
  virtual void Close(bool isHide);
  virtual plat::Task<> ExecuteBackOpenAsync(std::string animName, plat::CancellationToken cancelToken);
  virtual plat::Task<> ExecuteBackCloseAsync(std::string animName, bool isHide, bool isDeActive,
                                             plat::CancellationToken cancelToken);
  /// Waits, checking once per frame from the next one, until the state last played
  /// through PlayUIAnimationAsync/Force has ended (or the component or state is absent).
  virtual plat::Task<> WaitAnimationEnd(plat::CancellationToken cancelToken);

  /// Not implemented in the base: throws std::logic_error directly. UIs that bind a
  /// view model override it.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  // --- animation helpers ---------------------------------------------------------------------------
  /// The UI's animation component, or null (also once it is destroyed).
  [[nodiscard]] std::shared_ptr<plat::ClipAnimation> AnimationPlayer() const {
    auto player = simpleAnimation_.Get(*this);
    return player && player->IsAlive() ? player : nullptr;
  }
  void SetAnimationPlayer(const std::shared_ptr<plat::ClipAnimation>& player) { simpleAnimation_.Set(player); }
  /// Links the animation component by a path from this object (template data).
  void SetAnimationPlayerPath(const std::string& path) { simpleAnimation_.SetPath(path); }
  /// The state last played through the UI's own play operations.
  [[nodiscard]] const std::string& CurrentAnimationState() const noexcept { return currentAnimationState_; }

  /// Plays a state of the UI's own component and waits for its end; at once without one.
  plat::Task<> PlayUIAnimationAsync(std::string animName, plat::CancellationToken cancelToken);
  /// Shows the end pose of a state of the UI's own component at once.
  void PlayUIAnimationForce(const std::string& animName);
  /// Rewinds that state of the UI's own component.
  void ResetAnimation(const std::string& animName);
  /// Plays a state on any animation component and waits for its end; the animator is
  /// switched off afterwards. Completes at once for a null component.
  plat::Task<> PlayAnimationAsync(std::weak_ptr<plat::ClipAnimation> animationPlayer, std::string animName,
                                  bool isReset, bool isEnableSameAnimPlay, plat::CancellationToken cancelToken);
  /// Shows the end pose of a state on any animation component at once; the animator
  /// is left off.
  static void PlayAnimationForce(const std::shared_ptr<plat::ClipAnimation>& animationPlayer,
                                 const std::string& animName);
  /// True when the component is absent or destroyed, lacks the state, or the state's
  /// normalised time is at least 1.
  [[nodiscard]] static bool IsAnimationEnd(const std::weak_ptr<plat::ClipAnimation>& animationPlayer,
                                           std::string_view animName);

  /// Replaces, for each index n of `replaceArray`, every "[[n]]" by entry n; with no
  /// list (null) the text is returned unchanged.
  [[nodiscard]] static std::string ConvertDescription(std::string description,
                                                      const std::vector<std::string>* replaceArray);

  /// Reads the template fields of a UI: "simpleAnimation" and "parentView" (paths from
  /// the UI's object, see ComponentLink). For ComponentRegistry fillers of UI types.
  static void ReadTemplateFields(UIBase& ui, const nlohmann::json& j);

 protected:
  /// The view's destruction step, then the UI is marked disposed.
  void OnDestroy() override;
  /// Activates the object (unless destroyed) and switches the animator on or off.
  void SetAnimationActive(bool isActive);

 private:
  plat::Task<> AnimatedOpenAsync(std::string animName, plat::CancellationToken cancelToken);
  plat::Task<> AnimatedCloseAsync(std::string animName, bool isHide, bool isDeActive,
                                  plat::CancellationToken cancelToken);
  [[nodiscard]] bool HasIdleState() const;

  ComponentLink<plat::ClipAnimation> simpleAnimation_;
  Handle handle_;
  bool hasInstanceName_ = false;
  std::string instanceName_;
  std::string currentAnimationState_;
  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = StartMirroringDisposed();
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
