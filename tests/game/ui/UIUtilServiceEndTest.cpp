// The service-end notice on the landed dialog provider and the framework's alert, built from
// a template with the message and the decision button at the Part's paths and width
// adjusters on the labels: the layout while the notice shows, its restore after the
// decision, a cancellation and a failure, a layout without the button, and no provider.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIAlertDialog.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/controls/text/AdjustTextWidth.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/text/RichText.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace nerolu {
namespace {

// The height is always 60, so a node's size in the checks is its width here by 60, such as 600 by
// 60 for the button.
nlohmann::json NoticeNode(const char* name, nlohmann::json components, nlohmann::json children, float width = 300) {
  return {{"name", name}, {"rect", true}, {"transform", {{"sizeDelta", {width, 60}}}}, {"components", std::move(components)},
          {"children", std::move(children)}};
}

/// The alert: message at Contents/Bg/Content/ContentArea/Txt_Message, the decision button
/// at Contents/Bg/FooterDecision/Decision/Btn_Decision with its label (and adjuster), and
/// a title with an adjuster of its own.
nlohmann::json AlertTemplate(const char* type, bool withButton) {
  // An explicit empty list, so nodes without components or children still carry an array and not a
  // JSON null.
  const nlohmann::json none = nlohmann::json::array();
  const nlohmann::json label = NoticeNode(
      "Label", {{{"$type", "RichText"}, {"fontSize", 30}}, {{"$type", "AdjustTextWidth"}, {"text", ""}}}, none, 500);
  // Without the button this stays empty: FooterDecision exists but has no children, and the
  // button's path leads nowhere.
  nlohmann::json footer = nlohmann::json::array();
  if (withButton) {
    // The width of 600 and the label's width of 500 with font size 30 are the values
    // ExpectRestored looks for. The single child is wrapped by json::array so that "children" is
    // plainly a list of one node.
    const nlohmann::json button = NoticeNode("Btn_Decision", {{{"$type", "Button"}}}, nlohmann::json::array({label}), 600);
    footer.push_back(NoticeNode("Decision", none, nlohmann::json::array({button})));
  }
  // The spacing of 12 differs from the 0 that the notice sets, so both the change and its restore
  // can be seen.
  const nlohmann::json text = NoticeNode("Text", {{{"$type", "RichText"}, {"lineSpacing", 12}}}, none);
  const nlohmann::json message = NoticeNode("Txt_Message", none, nlohmann::json::array({text}));
  const nlohmann::json area = NoticeNode("ContentArea", none, nlohmann::json::array({message}));
  const nlohmann::json content = NoticeNode("Content", none, nlohmann::json::array({area}));
  const nlohmann::json title = NoticeNode(
      "Title", {{{"$type", "RichText"}, {"fontSize", 20}}, {{"$type", "AdjustTextWidth"}, {"text", ""}}}, none, 200);
  const nlohmann::json bg = NoticeNode("Bg", none, {content, NoticeNode("FooterDecision", none, footer), title});
  const nlohmann::json contents = NoticeNode("Contents", none, nlohmann::json::array({bg}));
  // The two paths start below the alert's root. They are written even when the button is left out,
  // in which case the dialog has no decision button.
  return NoticeNode("Alert",
                    {{{"$type", type},
                      {"decisionButton", "Contents/Bg/FooterDecision/Decision/Btn_Decision"},
                      {"decisionText", "Contents/Bg/FooterDecision/Decision/Btn_Decision/Label"}}},
                    nlohmann::json::array({contents}));
}

// Runs UIUtil's service-end notice against a dialog provider with a single dialog, "Alert", whose
// class and footer each test picks through Start. The accessors look nodes up by path in the
// loaded alert, so they work only after Start.
class UIUtilServiceEndFixture : public kiv::test::ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    plat::UIComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    // Both dialog classes read their fields through the shared base reader, so the same template
    // serves either and only its "$type" changes.
    plat::ComponentRegistry::Register<kiv::UIAlertDialog>(
        "UIAlertDialog", [](kiv::UIAlertDialog& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
    plat::ComponentRegistry::Register<kiv::UIConfirmDialog>(
        "UIConfirmDialog", [](kiv::UIConfirmDialog& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
    plat::ComponentRegistry::Register<plat::Button>("Button");
    // The defaults apply where the template is silent: the message text names no size and gets 30,
    // the label names no spacing and gets 0.
    plat::ComponentRegistry::Register<plat::RichText>("RichText", [](plat::RichText& t, const nlohmann::json& j) {
      t.set_fontSize(j.value("fontSize", 30));
      t.set_lineSpacing(j.value("lineSpacing", 0.0f));
    });
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    // Start passes the same name, "Dialog", to the provider as its layer name.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Dialog", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
  }
  void TearDown() override {
    facade.reset();
    ProviderFixture::TearDown();
  }
  // Template and settings must be stored before the provider starts, because the alert is taken
  // from the provider's loaded dialogs straight afterwards. It is declared resident, and the tests
  // keep using this one instance while the notice opens and closes.
  void Start(const char* type = "UIAlertDialog", bool withButton = true) {
    Put("UI/Alert.prefab", AlertTemplate(type, withButton));
    Put("Settings/Alert.json",
        nlohmann::json{{"dialogSettingsDataList", {{{"name", "Alert"}, {"dialogAssetRef", "UI/Alert.prefab"}, {"isResident", true}}}}});
    provider = plat::GameObject::Create("UIDialogProvider")->AddComponent<kiv::UIDialogProvider>();
    provider->DialogSettingsList().emplace_back("Settings/Alert.json");
    provider->SetDialogUILayerName("Dialog");
    provider->SetUILayer(layer);
    StartServices(provider);
    facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, nullptr);
    alert = provider->LoadedInfoMap().at(kiv::Kiv::H("Alert"))->Dialog();
  }
  // The result of Find is dereferenced at once, so the path must exist. Button, Label and
  // LabelRect may not be used after Start was told to leave the button out.
  [[nodiscard]] plat::GameObject& At(const char* path) const { return alert->gameObject().transform().Find(path)->gameObject(); }
  [[nodiscard]] plat::RichText& Message() const { return *At("Contents/Bg/Content/ContentArea/Txt_Message/Text").GetComponent<plat::RichText>(); }
  [[nodiscard]] plat::RectTransform& Button() const {
    return *At("Contents/Bg/FooterDecision/Decision/Btn_Decision").GetComponent<plat::RectTransform>();
  }
  [[nodiscard]] plat::RichText& Label() const {
    return *At("Contents/Bg/FooterDecision/Decision/Btn_Decision/Label").GetComponent<plat::RichText>();
  }
  [[nodiscard]] plat::RectTransform& LabelRect() const { return *Label().rectTransform(); }
  // Returns as soon as the alert is showing, normally with the task still pending, so a test can
  // look at the changed layout before it decides or cancels. The wait also ends if the task
  // completes without showing anything.
  plat::Task<std::int64_t> Notice(const std::string& decision, plat::CancellationToken token = {}) {
    auto task = UIUtil::OpenServiceEndDialogAsync("ServiceEndTitle", "ServiceEndMessage", decision, std::move(token));
    engine.RunUntil([&] { return task.IsCompleted() || alert->gameObject().activeSelf(); });
    return task;
  }
  // Compares with the template's own values: spacing 12, button 600 by 60, label 500 by 60 at font
  // size 30 and scale 1. It needs a layout with the button.
  void ExpectRestored() const {
    EXPECT_FLOAT_EQ(Message().lineSpacing(), 12.0f);
    EXPECT_EQ(Button().sizeDelta, glm::vec2(600, 60));
    EXPECT_EQ(Label().fontSize(), 30);
    EXPECT_EQ(LabelRect().sizeDelta, glm::vec2(500, 60)) << "its adjuster put it back";
    EXPECT_EQ(Label().transform().localScale(), glm::vec3(1.0f));
  }

  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIDialogProvider> provider;
  // Shared with the provider and kept here so that the layout can still be read after the notice
  // has closed.
  std::shared_ptr<kiv::UIDialogBase> alert;
  std::unique_ptr<UIUtil> facade;
};

// Covers one long and one short decision text on the same alert, so the second notice also shows
// that the first left nothing behind.
TEST_F(UIUtilServiceEndFixture, TheNoticeChangesTheLayoutWhileShownAndPutsItBackAfterTheDecision) {
  Start();
  const std::string wide(40, 'W');  // 40 code points at size 40: 800 wide
  auto task = Notice(wide);
  ASSERT_FALSE(task.IsCompleted());
  EXPECT_FLOAT_EQ(Message().lineSpacing(), 0.0f);
  EXPECT_EQ(Button().sizeDelta, glm::vec2(800, 60));
  EXPECT_EQ(Label().fontSize(), 40);
  EXPECT_FLOAT_EQ(LabelRect().sizeDelta.x, 800.0f) << "fitted to the text's width";
  // The label keeps its full width of 800 and is scaled instead: 724 / 800 = 0.905, so it appears
  // 724 wide.
  EXPECT_NEAR(Label().transform().localScale().x, 724.0f / 800.0f, 1e-4) << "squeezed into 724";
  ASSERT_TRUE(alert->DecisionButton()->Press());
  // The press only starts the closing; frames have to run before the task ends with the decision's
  // key.
  engine.RunUntil([&] { return task.IsCompleted(); });
  EXPECT_EQ(task.Result(), kiv::Kiv::H("Decision"));
  ExpectRestored();

  // A short text keeps its scale; cancelling the wait answers 0 and restores the same way.
  plat::CancellationTokenSource cancel;
  auto shortNotice = Notice("ShowRecoveryPhraseShort", cancel.Token());
  EXPECT_EQ(Label().transform().localScale().x, 1.0f);
  // A text that fits gets the full 724 as its width, and the scale stays 1 because nothing has to
  // be squeezed.
  EXPECT_FLOAT_EQ(LabelRect().sizeDelta.x, 724.0f);
  cancel.Cancel();
  // Cancelling does not finish the task on the spot, so the engine runs until the layout has been
  // put back and the task has ended.
  engine.RunUntil([&] { return shortNotice.IsCompleted(); });
  EXPECT_EQ(shortNotice.Result(), 0);
  ExpectRestored();
}

// The message and the button are handled independently: a missing button must not stop the spacing
// from changing to 0 and returning to 12.
TEST_F(UIUtilServiceEndFixture, WithoutTheButtonPathOnlyTheMessageChangesAndNoProviderChangesNothing) {
  Start("UIAlertDialog", false);
  auto task = Notice("ShowRecoveryPhraseShort");
  EXPECT_FLOAT_EQ(Message().lineSpacing(), 0.0f);
  EXPECT_EQ(alert->DecisionButton(), nullptr) << "none in this layout";
  // With no button to press, the dialog is closed directly with the key a press would give, and
  // the notice answers with that key.
  auto close = alert->CloseAsync(kiv::Kiv::H("Decision"), nullptr, {});
  engine.RunUntil([&] { return task.IsCompleted(); });
  EXPECT_EQ(task.Result(), kiv::Kiv::H("Decision"));
  EXPECT_FLOAT_EQ(Message().lineSpacing(), 12.0f);

  // Once the facade is disposed, the static call finds no provider and completes at once with 0,
  // the same answer as a cancelled wait.
  facade->Dispose();
  auto none = UIUtil::OpenServiceEndDialogAsync("t", "m", "d", {});
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_EQ(none.Result(), 0);
  EXPECT_FLOAT_EQ(Message().lineSpacing(), 12.0f);
}

// The name "Alert" holds a UIConfirmDialog here, so the notice finds a dialog but not of the class
// it needs. The failure travels in the task and is thrown when the task is run to its end.
TEST_F(UIUtilServiceEndFixture, AnAlertOfAnotherClassFailsAndLeavesTheLayoutAlone) {
  Start("UIConfirmDialog");
  auto task = UIUtil::OpenServiceEndDialogAsync("t", "m", "d", {});
  EXPECT_THROW(engine.RunUntilComplete(task), std::runtime_error);
  // Spacing and button size still have the template's values, so the failure leaves no
  // half-changed layout.
  EXPECT_FLOAT_EQ(Message().lineSpacing(), 12.0f);
  EXPECT_EQ(Button().sizeDelta, glm::vec2(600, 60));
}

}  // namespace
}  // namespace nerolu
