#pragma once
// GameUiFixture: what the dialog and cut-scene fixtures share. The provider tests' asset
// root, engine and store (ProviderFixture); the view updater after every frame of the
// engine's fixed step; the repository's settings, templates and string tables copied under
// the asset root; the string tables started with English selected; taps on named objects,
// their labels and whether they are shown, below the view of a key that Find resolves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace nerolu::test {

class GameUiFixture : public kiv::test::ProviderFixture {
 protected:
  void TearDown() override {
    localizeFacade.reset();
    ProviderFixture::TearDown();
  }

  // --- frames -----------------------------------------------------------------------------------
  /// One frame of the engine's fixed step, then the view updater's pass.
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  /// Runs frames of the fixed step (each followed by the view updater's pass; waiting
  /// for the peers' replies, never sleeping) until `done` holds; false when `maxFrames`
  /// ran out first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    bool first = true;
    return engine.RunUntil(
        [&] {
          if (!first) updater->ViewUpdate();
          first = false;
          return done();
        },
        maxFrames);
  }
  /// Runs frames until the task ends; its result (or its failure, rethrown).
  template <class T>
  decltype(auto) RunToEnd(plat::Task<T>& task, int maxFrames = 3000) {
    if (!RunUntil([&] { return task.IsCompleted(); }, maxFrames)) throw std::runtime_error("the task did not end");
    return task.Result();
  }

  // --- named objects ----------------------------------------------------------------------------
  /// The object at `path` below the view of `key`; null when absent.
  [[nodiscard]] virtual plat::GameObject* Find(const std::string& key, const std::string& path) const = 0;
  /// Presses the button at `path` of the view of `key` as a player's tap would; true when
  /// it took the press (false when it is not interactable or not shown). A missing object
  /// or one without a button fails the test.
  bool Tap(const std::string& key, const std::string& path) {
    auto* object = Find(key, path);
    if (!object) {
      ADD_FAILURE() << key << ": nothing at " << path;
      return false;
    }
    const auto button = object->GetComponent<plat::Button>();
    if (!button) {
      ADD_FAILURE() << key << ": no button at " << path;
      return false;
    }
    return button->Press();
  }
  /// The text of the label at `path` ("<none>" when there is none).
  [[nodiscard]] std::string LabelText(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto label = object ? object->GetComponent<plat::Text>() : nullptr;
    return label ? label->text() : std::string("<none>");
  }
  /// Whether the object at `path` is shown (active up to the view).
  [[nodiscard]] bool IsObjectShown(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    return object && object->activeInHierarchy();
  }

  // --- set-up -----------------------------------------------------------------------------------
  /// The repository's `settings` file and `folder` of templates (both under Game/UI) and its
  /// string tables, under the asset root.
  void CopyRepositoryUiAssets(const char* settings, const char* folder) {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "KIV_SOURCE_DIR names the source tree";
    const std::filesystem::path assets = std::filesystem::path(source) / "assets";
    namespace fs = std::filesystem;
    fs::create_directories(root() / "Game/UI");
    fs::copy_file(assets / "Game/UI" / settings, root() / "Game/UI" / settings);
    fs::copy(assets / "Game/UI" / folder, root() / "Game/UI" / folder, fs::copy_options::recursive);
    fs::copy(assets / "Localization", root() / "Localization", fs::copy_options::recursive);
  }
  /// The common table and every other table of the repository, English selected.
  void StartLocalization() {
    auto object = plat::GameObject::Create("Localization");
    localizeController = object->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    for (const auto& entry : std::filesystem::directory_iterator(root() / "Localization"))
      if (entry.path().extension() == ".json")
        localizeController->commonLocalizeStringTables.push_back(plat::TableReference::ByName(entry.path().stem().string()));
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    StartServices(localizeController);
    if (const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US")) kiv::KivLocalize::SetSelectLocale(*locale);
  }

  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  kiv::KivView viewFacade{updater};
  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> localizeController;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
};

}  // namespace nerolu::test
