// The game's facades on their slots: a reboot's reset leaves each one answering as it
// does unbound even while its old instance and service live on (no static of its own
// keeps the old service), and a new binding answers again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/facade/FacadeSlot.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/tips/TipsInfo.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace nerolu {
namespace {

class NoStore final : public ISecureDataRepository {
 public:
  bool Save(const std::string&, const std::string&) override { return false; }
  [[nodiscard]] SecureReadResult Read(const std::string&) override { return {}; }
  bool Delete(const std::string&) override { return true; }
};

struct FacadeCase {
  const char* name;
  /// Binds the facade; what it returns keeps the facade object and its service alive.
  std::function<std::shared_ptr<void>()> bind;
  /// Whether the facade answers from the service bound.
  std::function<bool()> answers;
};

class GameFacadeSlotsTest : public ::testing::Test {
 protected:
  ~GameFacadeSlotsTest() override {
    kiv::FacadeRegistry::ResetAll();
    engine.StepFrame();
  }

  plat::Engine engine;
  std::shared_ptr<plat::GameObject> root = plat::GameObject::Create("Root");
};

TEST_F(GameFacadeSlotsTest, AResetLeavesEachFacadeUnboundWhileItsInstanceLives) {
  const auto settings = std::make_shared<ProjectSettings>();
  const auto styles = root->AddComponent<StyleSettingsRepository>();
  const FacadeCase cases[] = {
      {"TipsInfoUtil",
       [] {
         auto service = std::make_shared<TipsInfoService>();
         auto facade = std::make_shared<TipsInfoUtil>(service);
         return std::shared_ptr<void>(std::make_shared<std::pair<decltype(service), decltype(facade)>>(service, facade));
       },
       [] { return TipsInfoUtil::Service() != nullptr; }},
      {"LocalUserWalletSaveFileUtil",
       [] {
         auto store = std::make_shared<NoStore>();
         LocalUserWalletSaveFileUtil::SetRepository(store);
         return std::shared_ptr<void>(store);
       },
       [] { return LocalUserWalletSaveFileUtil::Repository() != nullptr; }},
      {"ProjectUtil",
       [settings] { return std::shared_ptr<void>(std::make_shared<ProjectUtil>(nullptr, settings, nullptr)); },
       [settings] { return ProjectUtil::GetProjectSettings() == settings; }},
      {"Style",
       [styles] { return std::shared_ptr<void>(std::make_shared<Style>(styles)); },
       [] { return Style::GetTextColor(std::int64_t{1}) != Style::Magenta; }},
  };
  for (const FacadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<void> first = c.bind();
    EXPECT_TRUE(c.answers()) << "bound";
    kiv::FacadeRegistry::ResetAll();
    EXPECT_FALSE(c.answers()) << "a reset forgets the service, though its facade object lives";
    const std::shared_ptr<void> second = c.bind();
    EXPECT_TRUE(c.answers()) << "a new binding answers";
  }
}

}  // namespace
}  // namespace nerolu
