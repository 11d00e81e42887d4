#pragma once
// Shared by the card tests: the presentation fixture with a view updater behind the view
// facade (so a view model marked changed redraws its card after the frame), a frame that
// runs the updater's pass, and the card rigs' helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu::test {

class CardViewFixture : public kiv::testing::PresentationEventFixture {
 protected:
  /// One frame, then the updater's pass, as the post-tick entry point runs it.
  void FrameAndUpdate() {
    engine.RunFrame(kStep);
    updater->ViewUpdate();
  }

  /// Starts a localisation controller over the common table "CommonString" and the table
  /// "ShopString"; `shop` holds the shop table's English entries (key to text).
  void StartLocalization(const std::vector<std::pair<std::string, std::string>>& shop = {}) {
    nlohmann::json common;
    common["Other"] = {{"en-US", "<Other>"}, {"ja", "[Other]"}};
    Put("Localization/CommonString.json", nlohmann::json{{"name", "CommonString"}, {"entries", common}});
    nlohmann::json shopEntries = nlohmann::json::object();
    for (const auto& [key, text] : shop) shopEntries[key] = {{"en-US", text}, {"ja", "[" + key + "]"}};
    Put("Localization/ShopString.json", nlohmann::json{{"name", "ShopString"}, {"entries", shopEntries}});
    auto object = plat::GameObject::Create("Localization");
    localizeController = object->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    localizeController->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString"),
                                                      plat::TableReference::ByName("ShopString")};
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    Start(localizeController);
    SelectLocale("en-US");
  }
  void SelectLocale(const std::string& code) {
    const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList(code);
    ASSERT_TRUE(locale.has_value()) << code;
    kiv::KivLocalize::SetSelectLocale(*locale);
  }
  void TearDown() override {
    localizeFacade.reset();
    kiv::testing::PresentationEventFixture::TearDown();
  }

  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  kiv::KivView viewFacade{updater};
  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> localizeController;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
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
