/*
 * Builds and tears down the game-play container and tracks which one is current through a
 * process-wide weak reference, so the tracking never keeps a container alive.
 */
#include "game/app/standin/GamePlayLifeTimeScope.h"

#include "game/app/boot/ProjectLifeTimeScope.h"

namespace nerolu {

namespace {

std::weak_ptr<plat::di::Container>& Current() {
  static std::weak_ptr<plat::di::Container> current;
  return current;
}

}  // namespace

OrderedSlots<GamePlayPlaces::Registration>& GamePlayPlaces::Places() {
  static OrderedSlots<Registration> slots{
      "UIPageHeaderViewModel",
      "UIPageFooterViewModel",
      "InGameSettings",
      "FishingDeckViewModel",
  };
  return slots;
}

EmptyGamePlayScope::~EmptyGamePlayScope() { DisposeContainer(); }

void EmptyGamePlayScope::Build() {
  // The earlier container goes first, before any registration for the new one runs.
  DisposeContainer();
  plat::di::ContainerBuilder builder;
  GamePlayPlaces::Places().ForEachFilled(
      [&](const std::string&, const GamePlayPlaces::Registration& registration) { registration(builder); });
  std::shared_ptr<plat::di::Container> parent;
  // Without a root scope the parent stays null.
  if (const auto root = ProjectLifeTimeScope::Current()) parent = root->container();
  container_ = builder.Build(parent);
  Current() = container_;
}

std::shared_ptr<plat::di::Container> EmptyGamePlayScope::CurrentContainer() { return Current().lock(); }

void EmptyGamePlayScope::DisposeContainer() {
  if (!container_) return;
  // Another scope may have built since; its container must stay current when this one goes.
  if (Current().lock() == container_) Current().reset();
  container_->Dispose();
  container_.reset();
}

}  // namespace nerolu
