/*
 * Builds everything a dialog test needs before its body runs: registered component types, template
 * and settings assets, a started UI layer and a configured provider. The provider is left
 * unstarted, so a test calls Start first, then Open, and can look at the loaded dialog through
 * Instance. Plain strings tie the pieces together: each "$type" in a template must be a registered
 * name, each asset reference a path that was stored with Put, and the provider's layer name that
 * of the child object under the layer.
 */
#pragma once
// Shared by the dialog tests: dialog templates (animation, decision and cancel buttons,
// title and description labels) in an asset root, a UI layer with the layer "Dialog",
// and a dialog provider over settings that list "Alert" (resident), "Confirm"
// (non-resident) and, in a second settings asset, "FatalError" (resident) and "Broken"
// (a template without a dialog; non-resident).

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIAlertDialog.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/dialog/UIFatalErrorDialog.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {

// Hashed names, the form in which OpenAsync and the loaded-info map take a dialog. Each must be
// made from the same spelling as the "name" of its settings entry.
inline constexpr std::int64_t kAlert = Kiv::H("Alert");
inline constexpr std::int64_t kConfirm = Kiv::H("Confirm");
inline constexpr std::int64_t kFatal = Kiv::H("FatalError");

// The nested braces make "components" an array that holds one object; with one pair of braces
// fewer it would become the object itself.
inline nlohmann::json DialogPart(const char* name, const char* type) {
  return {{"name", name}, {"rect", true}, {"components", {{{"$type", type}}}}};
}

/// A dialog template: a dialog of `type` with its animation, buttons and labels.
inline nlohmann::json DialogTemplate(const char* name, const char* type) {
  // The button and label fields hold the names of the children built at the end, so renaming a
  // child means changing both places.
  return {{"name", name},
          {"rect", true},
          {"components",
           {{{"$type", type},
             {"simpleAnimation", ""},
             {"decisionButton", "Decision"},
             {"cancelButton", "Cancel"},
             {"titleText", "Title"},
             {"descriptionText", "Description"}},
            {{"$type", "ClipAnimation"},
             {"states", {{{"name", "OpenUI"}, {"length", 0.1}}, {{"name", "CloseUI"}, {"length", 0.1}}}}}}},
          {"children",
           {DialogPart("Decision", "Button"), DialogPart("Cancel", "Button"), DialogPart("Title", "Text"), DialogPart("Description", "Text")}}};
}

class DialogProviderFixture : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // The registered names must equal the "$type" strings in the templates. This goes before the
    // layer, the provider and any loading, so that a template's types are known once it is read.
    plat::ComponentRegistry::Register<UIAlertDialog>("UIAlertDialog", [](UIAlertDialog& d, const nlohmann::json& j) {
      UIDialogBase::ReadTemplateFields(d, j);
    });
    plat::ComponentRegistry::Register<UIConfirmDialog>(
        "UIConfirmDialog", [](UIConfirmDialog& d, const nlohmann::json& j) { UIDialogBase::ReadTemplateFields(d, j); });
    plat::ComponentRegistry::Register<UIFatalErrorDialog>("UIFatalErrorDialog", &UIFatalErrorDialog::ReadTemplateFields);
    plat::ComponentRegistry::Register<plat::Button>("Button", [](plat::Button&, const nlohmann::json&) {});
    // Labels start out as "template", so a test can tell a text that was set later from one left
    // untouched.
    plat::ComponentRegistry::Register<plat::Text>("Text", [](plat::Text& t, const nlohmann::json&) { t.set_text("template"); });
    // at() throws when a state lacks its name or length, so a malformed template fails at once
    // instead of yielding an animation without states.
    plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", [](plat::ClipAnimation& a, const nlohmann::json& j) {
      for (const auto& s : j.at("states")) a.AddState(s.at("name").get<std::string>(), s.at("length").get<float>());
    });
    Put("UI/Alert.prefab", DialogTemplate("AlertDialog", "UIAlertDialog"));
    Put("UI/Confirm.prefab", DialogTemplate("ConfirmDialog", "UIConfirmDialog"));
    Put("UI/Fatal.prefab", DialogTemplate("FatalErrorDialog", "UIFatalErrorDialog"));
    Put("UI/NoDialog.prefab", nlohmann::json{{"name", "Plain"}, {"rect", true}});
    Put("Settings/Dialog.json",
        nlohmann::json{{"dialogSettingsDataList",
                        {{{"name", "Alert"}, {"dialogAssetRef", "UI/Alert.prefab"}, {"isResident", true}},
                         {{"name", "Confirm"}, {"dialogAssetRef", "UI/Confirm.prefab"}, {"isResident", false}}}}});
    // "Broken" leaves out "isResident", which also covers an entry without that key.
    Put("Settings/Game.json",
        nlohmann::json{{"dialogSettingsDataList",
                        {{{"name", "FatalError"}, {"dialogAssetRef", "UI/Fatal.prefab"}, {"isResident", true}},
                         {{"name", "Broken"}, {"dialogAssetRef", "UI/NoDialog.prefab"}}}}});

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Dialog", layerObject.get())->GetComponent<plat::RectTransform>()});
    // The layer starts here but the provider does not, so a test can still change the provider
    // before it calls Start.
    StartServices(layer);

    provider = plat::GameObject::Create("UIDialogProvider")->AddComponent<UIDialogProvider>();
    provider->DialogSettingsList().emplace_back("Settings/Dialog.json");
    provider->DialogSettingsList().emplace_back("Settings/Game.json");
    provider->SetDialogUILayerName("Dialog");
    provider->SetUILayer(layer);
  }
  // The registry is reached through static calls and outlives the fixture, so each type registered
  // in SetUp needs its name in this list.
  void TearDown() override {
    for (const char* name :
         {"UIAlertDialog", "UIConfirmDialog", "UIFatalErrorDialog", "Button", "Text", "ClipAnimation"}) {
      plat::ComponentRegistry::Unregister(name);
    }
    ProviderFixture::TearDown();
  }

  void Start() { StartServices(provider); }
  [[nodiscard]] std::shared_ptr<UIDialogBase> Instance(std::int64_t name) const {
    return provider->LoadedInfoMap().at(name)->Dialog();
  }
  [[nodiscard]] std::shared_ptr<plat::RectTransform> DialogLayer() const { return layer->GetLayer(Kiv::H("Dialog")); }
  /// Opens the dialog through the provider and runs frames until its open ended.
  void Open(std::int64_t name) {
    auto open = provider->OpenAsync(name, {});
    Run(open);
  }
  // Picks the cancel button for any name other than "Decision". A missing button throws, which
  // fails the test instead of dereferencing null. The reference does not keep the button alive, so
  // the dialog has to outlive its use.
  static plat::Button& ButtonOf(const UIDialogBase& dialog, const char* which) {
    auto button = std::string(which) == "Decision" ? dialog.DecisionButton() : dialog.CancelButton();
    if (!button) throw std::logic_error("no button");
    return *button;
  }

  std::shared_ptr<UILayer> layer;
  std::shared_ptr<UIDialogProvider> provider;
};

}  // namespace kiv::test
