#pragma once
// The framework scope's four tick entry points, each holding one service: the frame
// update, the physics step and the late update of the frame dispatcher, and the view
// updater's pass after all frame updates.

#include <memory>
#include <utility>

#include "framework/core/update/Updater.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/di/Container.h"

namespace kiv {

class KivTickEntryPoint final : public plat::di::ITickable {
 public:
  explicit KivTickEntryPoint(std::shared_ptr<Updater> updater) : updater_(std::move(updater)) {}
  void Tick() override { updater_->UpdateRoot(); }

 private:
  std::shared_ptr<Updater> updater_;
};

class KivFixedTickEntryPoint final : public plat::di::IFixedTickable {
 public:
  explicit KivFixedTickEntryPoint(std::shared_ptr<Updater> updater) : updater_(std::move(updater)) {}
  void FixedTick() override { updater_->FixedUpdateRoot(); }

 private:
  std::shared_ptr<Updater> updater_;
};

class KivLateTickEntryPoint final : public plat::di::ILateTickable {
 public:
  explicit KivLateTickEntryPoint(std::shared_ptr<Updater> updater) : updater_(std::move(updater)) {}
  void LateTick() override { updater_->LateUpdateRoot(); }

 private:
  std::shared_ptr<Updater> updater_;
};

class KivPostTickEntryPoint final : public plat::di::IPostLateTickable {
 public:
  explicit KivPostTickEntryPoint(std::shared_ptr<ViewUpdater> viewUpdater) : viewUpdater_(std::move(viewUpdater)) {}
  void PostLateTick() override { viewUpdater_->ViewUpdate(); }

 private:
  std::shared_ptr<ViewUpdater> viewUpdater_;
};

}  // namespace kiv
