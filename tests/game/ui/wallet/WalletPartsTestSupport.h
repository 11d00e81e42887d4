#pragma once
// Shared by the wallet parts' tests: the local user record over real save files (a
// passcode stored), the wallet's secure store, the components of the client's templates
// registered, the client's string tables, parts built from the client's templates or from
// JSON written here, and frames of a fixed length.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/parts/wallet/UIServiceEndRecoveryPhrasePanel.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SecureScreen.h"
#include "platform/engine/Time.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/SecureStorage.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu::test {

class WalletPartsFixture : public SaveDataFixture {
 protected:
  static constexpr const char* kPasscode = "135790";
  static constexpr float kFrame = 0.05f;

  template <class T>
  auto Await(plat::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
      engine.RunUntilComplete(task);
    } else {
      return T(engine.RunUntilComplete(task));
    }
  }

  void SetUp() override {
    plat::EngineComponentTypes::RegisterAll();
    plat::UIComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    UIServiceEndRecoveryPhrasePanel::RegisterComponent();
    plat::SecureScreen::Reset();
    plat::Time::set_timeScale(1.0f);
    RestartUserRecord();
    Await(LocalUserDataUtil::SavePassCodeAsync(kPasscode, {}));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(secure));
  }
  void TearDown() override {
    for (const auto& root : roots)
      if (root && root->IsAlive()) plat::Object::DestroyImmediate(root.get());
    roots.clear();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    if (facade) facade->Dispose();
    if (record) record->Dispose();
    plat::Time::set_timeScale(1.0f);
    plat::SecureScreen::Reset();
    SaveDataFixture::TearDown();
  }

  /// A new run of the local user record over the same files.
  void RestartUserRecord() {
    if (facade) facade->Dispose();
    if (record) record->Dispose();
    record = std::make_shared<LocalUserDataRepository>(store, secure);
    facade = std::make_unique<LocalUserDataUtil>(record);
    store->Clear<LocalUserData>();
    Await(record->InitializeServiceAsync({}));
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  /// Frames of real time (the engine scales them by the time scale).
  void RunSeconds(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) engine.RunFrame(kFrame);
  }

  /// The title template's object at `path` (names from the root), live in the scene.
  std::shared_ptr<plat::GameObject> FromTitle(const std::string& path) { return FromPrefab("Game/UI/UITitle.prefab", path); }
  /// The object at `path` (names from the root; empty: the root) of the client's template
  /// `address`, live in the scene.
  std::shared_ptr<plat::GameObject> FromPrefab(const std::string& address, const std::string& path) {
    std::ifstream file(std::string(NEROLU_PROJECT_ASSETS) + "/" + address);
    nlohmann::json node = nlohmann::json::parse(file);
    std::size_t start = 0;
    while (!path.empty() && start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      const nlohmann::json* next = nullptr;
      for (const auto& child : node["children"])
        if (child["name"] == name) next = &child;
      if (!next) throw std::runtime_error("no object " + name + " in " + address);
      node = *next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return Live(node);
  }
  /// The object `node` describes, live in the scene (active).
  std::shared_ptr<plat::GameObject> Live(const nlohmann::json& node) {
    templates.push_back(plat::ObjectTreeReader::ReadDetached(node));
    auto object = plat::GameObject::Instantiate(*templates.back());
    object->SetActive(true);
    roots.push_back(object);
    return object;
  }

  static plat::GameObject* At(const plat::GameObject& root, const std::string& path) {
    const auto* found = root.transform().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return &found->gameObject();
  }
  static std::string LabelOf(const plat::GameObject& root, const std::string& path) {
    const auto label = At(root, path)->GetComponent<plat::Text>();
    return label ? label->text() : std::string("<no label>");
  }
  static void Press(const plat::GameObject& root, const std::string& path) {
    const auto button = At(root, path)->GetComponent<plat::Button>();
    if (!button) throw std::runtime_error("no button at " + path);
    button->onClick().Invoke();
  }

  // The client's own string tables (texts of tables it does not have read "Table/Key").
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, scratch.path() / "asset-cache", nullptr}};
  plat::LocalizationSystem localization{assets};
  std::shared_ptr<plat::native::SecureStorage> secure =
      std::make_shared<plat::native::SecureStorage>(scratch.File("secure/storage.bin"));
  std::shared_ptr<LocalUserDataRepository> record;
  std::unique_ptr<LocalUserDataUtil> facade;
  std::vector<std::shared_ptr<plat::GameObject>> templates;
  std::vector<std::shared_ptr<plat::GameObject>> roots;
};

}  // namespace nerolu::test
