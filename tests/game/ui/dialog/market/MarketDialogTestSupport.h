#pragma once
// Shared by the market and shop dialog tests: the client's dialogs as the dialog tests show
// them (DialogTestSupport.h), with a bound wallet facade whose token table names UT "UT"
// with 2 display places and NT "POL" with 4 (so token names read "$UT" and "POL"), and a
// UTC clock that only the test moves (Step advances it, then runs one frame).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {

class MarketDialogFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    chainObject = plat::GameObject::Create("Chain");
    chain = chainObject->AddComponent<kiv::EvmChainController>();
    auto chainSettings = std::make_shared<kiv::EvmChainSettings>();
    chainSettings->chainName = "polygon";
    chainSettings->chainDisplayName = "Polygon Test";
    chainSettings->chainId = "80002";
    chain->CurrentChainSettings = chainSettings;
    walletRepository = std::make_shared<LocalUserWalletRepository>(chain, nullptr);
    walletRepository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(R"({
      "supportTokenList": [
        {"tokenName": "UT", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
        {"tokenName": "GT", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
        {"tokenName": "POL", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
      ]})")));
    walletObject = plat::GameObject::Create("Wallet");
    walletController = walletObject->AddComponent<LocalUserWalletController>();
    walletCache = walletObject->AddComponent<LocalUserWalletCacheController>();
    walletController->Inject(walletRepository, nullptr);
    wallet = std::make_unique<LocalUserWalletUtil>(walletController, walletCache);
    LocalUserWalletUtil::SetTokenUnitNames({{"UT", "UT"}, {"GT", "GT"}, {"NT", "POL"}});
  }
  void TearDown() override {
    wallet.reset();
    plat::Object::DestroyImmediate(walletObject.get());
    plat::Object::DestroyImmediate(chainObject.get());
    DialogFixture::TearDown();
  }

  /// Moves the UTC clock on by `milliseconds`, then runs one frame.
  void Step(std::int64_t milliseconds) {
    clock.AdvanceMilliseconds(milliseconds);
    Frame();
  }

  /// The output lines of `python3 <script> <arguments>`, the script in this folder.
  static std::vector<std::string> PythonLines(const std::string& script, const std::string& arguments) {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    std::vector<std::string> lines;
    if (!source) return lines;
    const std::string command =
        std::string("python3 '") + source + "/tests/game/ui/dialog/market/" + script + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
      if (c != '\n') {
        line.push_back(static_cast<char>(c));
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    pclose(pipe);
    return lines;
  }

  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart()};
  std::shared_ptr<plat::GameObject> chainObject, walletObject;
  std::shared_ptr<kiv::EvmChainController> chain;
  std::shared_ptr<LocalUserWalletRepository> walletRepository;
  std::shared_ptr<LocalUserWalletController> walletController;
  std::shared_ptr<LocalUserWalletCacheController> walletCache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
};

}  // namespace nerolu::test
