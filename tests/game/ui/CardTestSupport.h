#pragma once
// Shared by the card tests: the presentation fixture with a view updater behind the view
// facade (so a view model marked changed redraws its card after the frame), a frame that
// runs the updater's pass, and the card rigs' helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu::test {

class CardViewFixture : public kiv::testing::PresentationEventFixture {
 protected:
  /// One frame, then the updater's pass, as the post-tick entry point runs it.
  void FrameAndUpdate() {
    engine.RunFrame(kStep);
    updater->ViewUpdate();
  }

  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  kiv::KivView viewFacade{updater};
};

/// A child object of `parent` linked into `link` by its transform.
template <class Link>
std::shared_ptr<plat::GameObject> LinkedChild(plat::GameObject& parent, const std::string& name, Link& link) {
  auto child = plat::GameObject::CreateUI(name, &parent);
  link.Set(child->template GetComponent<plat::Transform>());
  return child;
}

/// The names of the shown objects of `named`, each followed by a blank.
inline std::string ShownNames(const std::vector<std::pair<const char*, std::shared_ptr<plat::GameObject>>>& named) {
  std::string shown;
  for (const auto& [name, object] : named)
    if (object && object->activeSelf()) shown += std::string(name) + " ";
  return shown;
}

}  // namespace nerolu::test
