#pragma once
// Shared by the market and shop dialog tests: the client's dialogs as the dialog tests show
// them (DialogTestSupport.h), with a bound wallet facade whose token table names UT "UT"
// with 2 display places and NT "POL" with 4 (so token names read "$UT" and "POL"), the
// game's asset loader, and a UTC clock that only the test moves (Step advances it, then runs
// one frame).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"

namespace nerolu::test {

class MarketDialogFixture : public DialogFixture, public DialogTestWallet {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    BindWallet("polygon", "Polygon Test", R"({
      "supportTokenList": [
        {"tokenName": "UT", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
        {"tokenName": "GT", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
        {"tokenName": "POL", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
      ]})", {{"UT", "UT"}, {"GT", "GT"}, {"NT", "POL"}}, "80002");
    // The game's asset loader, through which the cards load their token and rarity pictures.
    loaderObject = plat::GameObject::Create("Loader");
    assetLoader = loaderObject->AddComponent<AssetLoader>();
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    RunToEnd(started);
    assets = std::make_unique<AssetUtil>(assetLoader);
  }
  void TearDown() override {
    assets.reset();
    assetLoader->Dispose();
    UnbindWallet();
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
  std::shared_ptr<plat::GameObject> loaderObject;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
};

}  // namespace nerolu::test
