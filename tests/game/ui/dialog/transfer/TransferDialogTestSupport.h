#pragma once
// Shared by the transfer and bridge dialog tests: the client's dialogs (DialogFixture) with
// a bound wallet facade whose token table gives UT 2 display places, GT 4, NT 4 and USDC 2
// (unit names "NUT", "NRLU", "ETH", "USDC": every unit but NT's reads with "$"), the
// framework's loading overlay on its counter, and an analytics adapter that records every
// event with its parameters and whether the dialog named by `watchedKey` was still shown
// when the event went out. Helpers write an amount into a dialog's field (and end the
// edit), press a button until its press has played out, read the field's error bubble, give token icons a picture, and give delegates whose answer the test releases.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/input/UIInputField.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"
#include "platform/ui/control/InputField.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"

namespace nerolu::test {

/// One analytics event as it went out.
struct RecordedTransferEvent {
  std::string name;
  kiv::AnalyticsEventParameters parameters;
  bool dialogShown = false;
};

class RecordingTransferAnalytics : public kiv::IAnalyticsAdapter {
 public:
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) override {
    events.push_back({eventName, parameters ? *parameters : kiv::AnalyticsEventParameters{}, shownProbe ? shownProbe() : false});
  }
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}

  std::vector<RecordedTransferEvent> events;
  std::function<bool()> shownProbe;
};

class TransferDialogFixture : public DialogFixture, public DialogTestWallet {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Settings/Loading.json", nlohmann::json{{"loadingSettingsDataList",
                                                 {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Dialog");
    loading->SetUILayer(layer);
    StartServices(loading);
    kivUI.reset();
    kivUI = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading, .dialogProvider = provider, .uiLayer = layer});

    analyticsObject = plat::GameObject::Create("Analytics");
    analyticsController = analyticsObject->AddComponent<kiv::AnalyticsController>();
    analytics = std::make_shared<RecordingTransferAnalytics>();
    analytics->shownProbe = [this] { return !watchedKey.empty() && IsShown(watchedKey); };
    analyticsController->Adapters.push_back(analytics);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analyticsController);

    BindWallet("base", "Base Test", R"({
      "supportTokenList": [
        {"tokenName": "Nerolu Utility", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
        {"tokenName": "Nerolu Gold", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
        {"tokenName": "Ether", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4},
        {"tokenName": "USD Coin", "tokenType": "USDC", "contractKind": "USDC", "decimalPlacesNum": 2}
      ]})", {{"UT", "NUT"}, {"GT", "NRLU"}, {"NT", "ETH"}, {"USDC", "USDC"}});
  }
  void TearDown() override {
    UnbindWallet();
    analyticsFacade.reset();
    if (analyticsObject) plat::Object::DestroyImmediate(analyticsObject.get());
    DialogFixture::TearDown();
  }

  /// The amount field of the dialog of `key` (its "Amount" object).
  [[nodiscard]] std::shared_ptr<plat::InputField> AmountField(const std::string& key) const {
    auto* object = Find(key, "Amount");
    const auto input = object ? object->GetComponent<UIInputField>() : nullptr;
    return input ? input->InputField() : nullptr;
  }
  /// Taps the button at `path` and runs frames until its press has played out (the
  /// button's handler has run); whether the button took the tap.
  bool Press(const std::string& key, const std::string& path) {
    const bool took = Tap(key, path);
    auto* object = Find(key, path);
    const auto button = object ? object->GetComponent<UIButton>() : nullptr;
    if (button) EXPECT_TRUE(RunUntil([&] { return button->RunningTaps() == 0; })) << path;
    return took;
  }
  /// Writes `text` into the amount field as typing would.
  void Type(const std::string& key, const std::string& text) {
    const auto field = AmountField(key);
    ASSERT_TRUE(field) << key << " has no amount field";
    field->set_text(text);
  }
  /// Writes `text` and ends the edit (the field's end-of-editing event).
  void TypeAndEndEdit(const std::string& key, const std::string& text) {
    Type(key, text);
    if (const auto field = AmountField(key)) field->onEndEdit().Invoke(text);
  }
  /// The field's error message while its bubble is shown; empty otherwise.
  [[nodiscard]] std::string FieldError(const std::string& key) const {
    return IsObjectShown(key, "Amount/Bubble") ? LabelText(key, "Amount/Bubble/Message/Label") : std::string();
  }
  /// The token icon's type with a picture of its own (the fixture loads no token icons).
  static void SetCoin(const std::shared_ptr<UITokenImgViewModel>& icon, ETokenType type) {
    icon->SetTokenType(type);
    icon->CachedSprite = std::make_shared<plat::Sprite>("coin", plat::RgbaImage{});
  }
  [[nodiscard]] int OverlayCount() const { return loading->OpenCounter(); }
  /// The framework alert's title and text once it is shown, then closed by its button.
  std::pair<std::string, std::string> TakeAlert() {
    RunUntilShown("Alert");
    std::pair<std::string, std::string> shown{LabelText("Alert", "Panel/Title"), LabelText("Alert", "Panel/Description")};
    EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    RunUntil([&] { return !IsShown("Alert"); });
    return shown;
  }

  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analyticsController;
  std::shared_ptr<RecordingTransferAnalytics> analytics;
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  std::string watchedKey;
};

/// A delegate's answer that the test gives when it likes, counting the calls.
template <class T>
struct HeldTransferReply {
  plat::TaskCompletionSource<T> source;
  int calls = 0;
  plat::Task<T> Next() {
    ++calls;
    return source.GetTask();
  }
};

}  // namespace nerolu::test
