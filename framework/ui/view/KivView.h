#pragma once
// KivView: the static facade through which views reach the view updater. The
// container makes one with the ViewUpdater service, which it binds (held weakly by the
// facade's slot); from then until its Dispose (or until another instance binds its own,
// or a reboot's reset) the operations forward to that updater while it is not disposed,
// and otherwise they do nothing.

#include <memory>

#include "platform/di/Container.h"
#include "framework/ui/view/IView.h"

namespace kiv {

class ViewUpdater;

class KivView : public plat::IDisposable {
 public:
  /// Binds the facade to `viewUpdater`.
  explicit KivView(const std::shared_ptr<ViewUpdater>& viewUpdater);
  ~KivView() override;
  KivView(const KivView&) = delete;
  KivView& operator=(const KivView&) = delete;

  /// Unbinds the facade if this instance bound it.
  void Dispose() override;

  /// ViewUpdater::AddView when bound.
  static void AddView(const std::shared_ptr<IView>& view);
  /// ViewUpdater::RemoveView when bound.
  static void RemoveView(const std::shared_ptr<IView>& view);
  /// The bound updater, or null.
  [[nodiscard]] static std::shared_ptr<ViewUpdater> Updater() noexcept;
  /// Whether an updater is bound (it may have ended since); reads no reference count.
  [[nodiscard]] static bool IsBound() noexcept;

 private:
  std::weak_ptr<ViewUpdater> bound_;
};

}  // namespace kiv
