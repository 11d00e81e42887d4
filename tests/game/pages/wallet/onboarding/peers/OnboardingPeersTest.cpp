// The onboarding steps with the wallet tab's own view model behind them, against the local
// chain and the local game server: a wallet made through the steps (the new phrase shown,
// the passcode typed twice on the pad) and finished registers the address ethers derives
// from the words shown; a known phrase pasted into the import step passes the wallet's own
// check when the server holds no address or that address, is refused for another account,
// and an accepted one is finished and stored; a phrase the wallet's store would refuse is
// refused by the entry's check with its balloon, and nothing of it is stored.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/flag/FlagController.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/wallet/onboarding/UIWalletV2NewImportWallet.h"
#include "game/pages/wallet/onboarding/UIWalletV2SecretPhrase.h"
#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/parts/wallet/UISecretPhraseInputField.h"
#include "game/ui/parts/wallet/UISecretPhraseOneInputField.h"
#include "game/ui/parts/wallet/UIWalletNewImportWalletViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2WalletMakePasscodeViewModel.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/text/Text.h"
#include "game/ui/controls/text/UIText.h"
#include "tests/game/pages/wallet/wallettab/WalletOnboardingFixture.h"
#include "tests/game/wallet/RecoveryPhraseRows.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {
namespace {

constexpr const char* kOnboardingPeersPasscode = "246813";

class OnboardingPeersTest : public WalletOnboardingFixture {
 protected:
  void SetUp() override {
    WalletOnboardingFixture::SetUp();
    MakeOnboardingScope("OnboardingPeersScope");
    events = plat::GameObject::Create("EventSystem");
    events->AddComponent<plat::EventSystem>();
  }
  void TearDown() override {
    for (const auto& object : objects)
      if (object && object->IsAlive()) plat::Object::DestroyImmediate(object.get());
    objects.clear();
    plat::Object::DestroyImmediate(events.get());
    WalletOnboardingFixture::TearDown();
  }

  /// The node at `path` of the wallet page's template, live.
  std::shared_ptr<plat::GameObject> Step(const std::string& path) {
    std::ifstream file(std::string(NEROLU_PROJECT_ASSETS) + "/Game/UI/UIWalletV2Top.prefab");
    nlohmann::json node = nlohmann::json::parse(file);
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      nlohmann::json next;
      for (const auto& child : node["children"])
        if (child["name"] == name) next = child;
      if (next.is_null()) throw std::runtime_error("no node " + path);
      node = std::move(next);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    templates.push_back(plat::ObjectTreeReader::ReadDetached(node));
    auto object = plat::GameObject::Instantiate(*templates.back());
    object->SetActive(true);
    objects.push_back(object);
    return object;
  }
  static plat::GameObject& At(const plat::GameObject& root, const std::string& path) {
    auto* found = root.transform().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return found->gameObject();
  }
  static std::string Label(const plat::GameObject& root, const std::string& path) {
    const auto text = At(root, path).GetComponent<plat::Text>();
    return text ? text->text() : std::string();
  }
  /// The import step over `model`, `text` pasted into its first field and Import pressed,
  /// once its check has answered.
  std::shared_ptr<plat::GameObject> ImportThroughTheStep(const std::shared_ptr<UIWalletV2WalletTopViewModel>& model,
                                                         const std::string& text) {
    const auto stepObject = Step("Tops/ImportWalletTop/NewImportWallet");
    const auto step = stepObject->GetComponent<UIWalletV2NewImportWallet>();
    step->_walletTopViewModel = model;
    step->_newImportWalletViewModel = typed;
    step->Initialize();
    Frames(1);
    const auto first = At(*stepObject, "Entry/Phrase/Words/Word0").GetComponent<UISecretPhraseOneInputField>()->InputField();
    first->ActivateInputField();
    Frames(1);
    first->TypeText(text);
    Frames(4);
    step->OnClickImportBtn();
    EXPECT_TRUE(RunUntil([&] { return !step->IsChecking(); }));
    return stepObject;
  }
  /// Presses six keys of the pad under `step`, then lets its wait pass.
  void Enter(const plat::GameObject& step, const std::string& digits) {
    for (const char digit : digits) At(step, std::string("Pad/Keys/Key") + digit).GetComponent<plat::Button>()->onClick().Invoke();
    Frames(30);
  }

  std::shared_ptr<plat::GameObject> events;
  std::vector<std::shared_ptr<plat::GameObject>> templates;
  std::vector<std::shared_ptr<plat::GameObject>> objects;
};

TEST_F(OnboardingPeersTest, AWalletMadeThroughTheStepsRegistersTheAddressOfTheWordsShown) {
  SetServerAddress(std::nullopt);
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::DeleteLocalWalletData());
  const auto model = MakeViewModel();
  ASSERT_EQ(model->GetWalletSecretPhraseViewModel(), phrase);

  // The new phrase, made by the wallet layer and shown numbered.
  const auto shownObject = Step("Tops/CreateWalletTop/SecretPhrase");
  const auto shown = shownObject->GetComponent<UIWalletV2SecretPhrase>();
  shown->_walletTopViewModel = model;
  shown->_secretPhraseViewModel = phrase;
  shown->Initialize();
  Frames(2);
  std::string words;
  int rows = 0;
  for (const auto& row : At(*shownObject, "Display/Rows").children()) {
    if (!row->activeSelf()) continue;
    ++rows;
    EXPECT_EQ(Label(*row, "Number"), std::to_string(rows));
    const std::string word = Label(*row, "Name");
    EXPECT_TRUE(UISecretPhraseInputField::IsListedWord(word)) << word;
    words += (words.empty() ? "" : " ") + word;
  }
  EXPECT_EQ(rows, 12);

  // The passcode, twice on the pad.
  int finished = 0;
  const auto padObject = Step("Tops/CreateWalletTop/MakePasscode");
  const auto pad = padObject->GetComponent<UIWalletV2WalletMakePasscode>();
  pad->_walletTopViewModel = model;
  pad->_makePasscodeViewModel = passcode;
  pad->Initialize([&finished] { ++finished; }, [] {});
  Frames(1);
  Enter(*padObject, kOnboardingPeersPasscode);
  Enter(*padObject, kOnboardingPeersPasscode);
  ASSERT_EQ(finished, 1);

  auto finish = model->FinishCreateWalletAsync({});
  ASSERT_TRUE(RunToEnd(finish));
  const std::string derived =
      WalletTabChain().Request({{"op", "wallet"}, {"phrase", words}}).at("address").get<std::string>();
  EXPECT_EQ(ServerAddress().value_or(""), derived) << "the address of the words shown, as ethers derives it";
  EXPECT_EQ(LocalUserWalletUtil::LoadSecretRecoveryPhrase().value_or(""), words);
  auto verify = LocalUserDataUtil::VerifyPassCodeAsync(kOnboardingPeersPasscode, {});
  EXPECT_TRUE(RunToEnd(verify)) << "the passcode typed on the pad is the one stored";
}

TEST_F(OnboardingPeersTest, AKnownPhraseIsImportedUnlessTheServerHoldsAnotherAccount) {
  const std::string account = WalletTabChain().Account(0);
  struct Case {
    const char* name;
    std::optional<std::string> server;
    bool accepted;
  } cases[] = {
      {"no address on the server", std::nullopt, true},
      {"the phrase's own address in lower case", WalletTabLower(account), true},
      {"another account", WalletTabLower(WalletTabChain().Account(1)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetServerAddress(c.server);
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::DeleteLocalWalletData());
    typed->Clear();
    const auto model = MakeViewModel();
    model->BindImportWalletCheck();
    ASSERT_TRUE(typed->IsEnableImportWalletAction);

    const auto stepObject = ImportThroughTheStep(model, kiv::test::ChainPeer::kPhrase);
    EXPECT_EQ(typed->ImportWalletSecretPhrase, c.accepted ? kiv::test::ChainPeer::kPhrase : "");
    EXPECT_EQ(At(*stepObject, "Entry/Bubble").activeSelf(), !c.accepted);
    if (!c.accepted) continue;

    passcode->Passcode = kOnboardingPeersPasscode;
    auto finish = model->FinishImportWalletAsync({});
    ASSERT_TRUE(RunToEnd(finish));
    EXPECT_EQ(LocalUserWalletUtil::LoadSecretRecoveryPhrase().value_or(""), kiv::test::ChainPeer::kPhrase);
    // No address held: the imported one is registered; the same one held: left as it was.
    const std::string registered =
        WalletTabChain().Request({{"op", "address"}, {"text", account}}).at("address").get<std::string>();
    EXPECT_EQ(ServerAddress().value_or(""), c.server.value_or(registered)) << "the registered form is EIP-55";
  }
}

TEST_F(OnboardingPeersTest, APhraseTheStoreRefusesIsRefusedAtTheEntryAndNothingIsStored) {
  for (const RecoveryPhraseRow& row : RecoveryPhraseRows()) {
    SCOPED_TRACE(row.name);
    SetServerAddress(std::nullopt);
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::DeleteLocalWalletData());
    auto forget = LocalUserDataUtil::DeletePassCodeAsync({});
    RunToEnd(forget);
    typed->Clear();
    const auto model = MakeViewModel();
    model->BindImportWalletCheck();

    // The check, as the entry asks it.
    auto check = typed->IsEnableImportWalletAction(row.text);
    EXPECT_EQ(RunToEnd(check), row.storable);

    // The entry, pasted and pressed.
    const auto stepObject = ImportThroughTheStep(model, row.text);
    EXPECT_EQ(typed->ImportWalletSecretPhrase.empty(), !row.storable);
    EXPECT_EQ(At(*stepObject, "Entry/Bubble").activeSelf(), !row.storable);
    if (!row.storable) {
      EXPECT_EQ(At(*stepObject, "Entry/Bubble/Message").GetComponent<UIText>()->GetText(),
                "This recovery phrase cannot be imported into the wallet of your account.");
    }
    EXPECT_FALSE(LocalUserDataUtil::IsSetPassCode()) << "nothing is stored at the entry";

    // The finish, even when handed a refused phrase, stores nothing of it.
    if (!row.storable) typed->ImportWalletSecretPhrase = row.text;
    passcode->Passcode = kOnboardingPeersPasscode;
    auto finish = model->FinishImportWalletAsync({});
    EXPECT_EQ(RunToEnd(finish), row.storable);
    EXPECT_EQ(LocalUserDataUtil::IsSetPassCode(), row.storable) << "the passcode goes only with its phrase";
    EXPECT_EQ(LocalUserWalletUtil::LoadSecretRecoveryPhrase(),
              row.storable ? std::optional<std::string>(row.stored) : std::nullopt);
  }
}

}  // namespace
}  // namespace nerolu::test
