/*
 * Turns short descriptions of dialogs into template JSON and runs the result through the dialog
 * provider. A test fills one SfLayout per dialog, StartProvider writes each as a prefab through
 * SfDialogPrefab and lists it in a settings asset, and OpenShown opens the dialog and steps frames
 * until it waits for a choice. After that, Tap presses buttons, while Shown, GroupLook and
 * ShownSort read the outcome from the object tree. Builders and readers meet only through object
 * names such as "Groups/G0", so a name changed on one side must change on the other. SetUp has to
 * run before StartProvider, which hands the layer and the scope made there to the provider.
 */
#pragma once
// Shared by the sort-filter and help pop-up tests: layouts of the dialogs as template JSON
// (sort options, filter groups of named buttons, the sliders, help pop-ups, the check box
// and the handler buttons), the landed dialog provider over them with the view-model
// singletons injected by a container, the "HelpString" table as a localisation asset, the
// save layer on a scratch folder, and taps on named objects.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/DialogBuilder.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/sortfilter/dialogs/SortFilterDialogs.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/Slider.h"
#include "platform/ui/list/ScrollRect.h"
#include "tests/framework/ui/UIProviderTestSupport.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu::test {

using Json = nlohmann::json;

/// An object of the template tree (a rectangle).
inline Json SfObject(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                     bool active = true) {
  // Components and children go in as they are at the call, so a caller fills its arrays first.
  // Keys without a parameter here, such as "transform", are set on the returned object.
  return Json{{"name", name}, {"rect", true}, {"active", active}, {"components", std::move(components)},
              {"children", std::move(children)}};
}
inline Json SfButton(const std::string& name) { return SfObject(name, Json::array({{{"$type", "Button"}}})); }

/// A help pop-up whose sections are `sectionHeight` high.
inline Json SfHelpPopup(const std::string& name, float sectionHeight = 100.0f) {
  // The section and its row are the prefabs that the pop-up and the section name, so both are
  // inactive and do not show beside what is made from them. The paths in this component start at
  // the section itself: "Table/Row" is Row below the section's own Table.
  Json section = SfObject("Section", Json::array({{{"$type", "UIPopupContent"}, {"barArea", "Bar"}, {"tableArea", "Table"},
                                                    {"tableBgRect", "Table/Bg"}, {"contentsArea", "Table/Rows"},
                                                    {"tableColumnPrefab", "Table/Row"}}}),
                          Json::array({SfObject("Bar"), SfObject("Table", Json::array(),
                                                                 Json::array({SfObject("Bg"), SfObject("Rows"),
                                                                              SfObject("Row",
                                                                                       Json::array({{{"$type", "UITableColumnTableColumn"}}}),
                                                                                       Json::array(), false)}))}),
                          false);
  // The height is the one measure a caller can choose, which is how a test gets a short or a tall
  // pop-up.
  section["transform"] = {{"sizeDelta", {600, sectionHeight}}};
  Json button = SfObject("IButton");
  button["transform"] = {{"sizeDelta", {40, 40}}, {"localPosition", {120, -300, 0}}};
  Json area = SfObject("Area", Json::array(), Json::array({SfObject("Bg"), SfObject("Pointer")}));
  // These paths start at the pop-up's object, so every object they name has to be among the
  // children below: "Area/Bg" is Bg under Area, and "Scroll/Content" is Content under the object
  // with the ScrollRect.
  return SfObject(name,
                  Json::array({{{"$type", "UIHelpPopup"}, {"iButtonRect", "IButton"}, {"bgRect", "Area/Bg"},
                                {"balloonPartRect", "Area/Pointer"}, {"popupAreaRect", "Area"}, {"scrollRect", "Scroll"},
                                {"scrollContent", "Scroll/Content"}, {"popupContentPrefab", "Section"},
                                {"canvasGroup", ""}},
                               {{"$type", "CanvasGroup"}}}),
                  Json::array({area, button, SfObject("Scroll", Json::array({{{"$type", "ScrollRect"}}}),
                                                      Json::array({SfObject("Content")})),
                               section}));
}

/// What a dialog layout holds.
struct SfLayout {
  // Serves as the component's "$type", the root object's name and the prefab's file name. Two
  // layouts of one class in the same StartProvider call would therefore share one asset path.
  std::string className;
  // When empty, the tabs, the sort list and the two tab handlers are left out; the SortArea and
  // FilterArea objects are made all the same.
  std::vector<std::string> sortKeys = {};
  // The keys of the buttons, group by group. Their order is the order of the characters that
  // GroupLook returns.
  std::vector<std::vector<std::string>> groups = {};
  // Either flag adds the same slider object with both its mint and its availability part. The
  // component is told its kind by availabilitySlider alone, so with both flags set it is an
  // availability slider.
  bool mintSlider = false;
  bool availabilitySlider = false;
  /// (pop-up field, its information button's handler)
  std::vector<std::pair<std::string, std::string>> popups = {};
  /// The handler of the tap outside a tall pop-up; empty: none.
  std::string outClick = {};
  /// Group 0 makes its buttons from a template (zavo dialogs).
  bool zavoTemplate = false;
};

// A filter button with its pictures. "On" and "Off" both start hidden, so GroupLook reads "."
// until the component shows one of them. The group is given as "..", the parent, so the button has
// to sit directly below the object that carries the group component.
inline Json SfSelectButton(const std::string& key) {
  return SfObject(key,
                  Json::array({{{"$type", "Button"}},
                               {{"$type", "UISelectButton"}, {"uiFilterButtonGroup", ".."}, {"selectedFilterImage", "On"},
                                {"notSelectedFilterImage", "Off"}, {"urlImage", "Picture"}, {"imageObject", "Fixed"}}}),
                  Json::array({SfObject("On", Json::array(), Json::array(), false),
                               SfObject("Off", Json::array(), Json::array(), false),
                               SfObject("Picture", Json::array({{{"$type", "UIUrlImage"}}}), Json::array(), false),
                               SfObject("Fixed")}));
}

// Fills three collections side by side: the child objects, the component's fields with paths to
// those objects, and the handlers with the buttons that call them. An optional part must add to
// each one it needs, since a path is of no use without its object. Fields and handlers are joined
// only at the end, when all parts are in.
inline Json SfDialogPrefab(const SfLayout& layout) {
  Json children = Json::array();
  Json fields = {{"$type", layout.className}, {"decisionButton", "Decision"}, {"cancelButton", "Cancel"},
                 {"touchGuard", "TouchGuard"}, {"checkBoxSelectedImage", "CheckMark"}, {"touchGuardOverlay", "Overlay"},
                 {"scrollAreaBgRect", "ScrollBg"}, {"scrollAreaRect", "Scroll"}};
  // The handler is the key and the button's path the value, so one handler has one button; a
  // second entry for the same handler would replace the first.
  Json buttons = {{"OnClickReset", "Reset"}, {"OnClickCheckBox", "CheckBox"}};
  for (const char* name : {"Decision", "Cancel", "Reset", "CheckBox"}) children.push_back(SfButton(name));
  // The guard and the overlay start hidden and the four areas start active. The names are compared
  // as std::string because comparing the bare pointers would not compare their text.
  for (const char* name : {"TouchGuard", "Overlay", "ScrollBg", "Scroll", "SortArea", "FilterArea"})
    children.push_back(SfObject(name, Json::array(), Json::array(), std::string(name) != "TouchGuard" && std::string(name) != "Overlay"));
  children.push_back(SfObject("CheckMark", Json::array(), Json::array(), false));
  if (!layout.sortKeys.empty()) {
    children.push_back(SfObject("Tabs", Json::array({{{"$type", "UIPageListTab"}}})));
    children.push_back(SfButton("SortTab"));
    children.push_back(SfButton("FilterTab"));
    fields["sortFilterTab"] = "Tabs";
    fields["sortArea"] = "SortArea";
    fields["filterArea"] = "FilterArea";
    buttons["OnSelectSort"] = "SortTab";
    buttons["OnSelectFilter"] = "FilterTab";
    Json options = Json::array();
    Json paths = Json::array();
    for (const auto& key : layout.sortKeys) {
      options.push_back(SfObject(key, Json::array({{{"$type", "Button"}}, {{"$type", "UISortDisplayButton"}, {"radioButtonObject", "Radio"}}}),
                                 Json::array({SfObject("Radio", Json::array(), Json::array(), false)})));
      // This path starts at the dialog and so needs the "Sort/" parent, while "Radio" above
      // belongs to a component on the option itself and needs none.
      paths.push_back("Sort/" + key);
    }
    children.push_back(SfObject("Sort", Json::array(), options));
    fields["sortDisplayButtons"] = paths;
  }
  Json groups = Json::array();
  Json groupPaths = Json::array();
  // The index becomes the name: the second entry of layout.groups is "G1", found at "Groups/G1" by
  // the component, by Tap and by GroupLook.
  for (std::size_t g = 0; g < layout.groups.size(); ++g) {
    const std::string name = "G" + std::to_string(g);
    Json groupButtons = Json::array();
    Json links = Json::array();
    for (const auto& key : layout.groups[g]) {
      groupButtons.push_back(SfSelectButton(key));
      // A bare key is enough here, as the group component sits on the direct parent of these
      // buttons.
      links.push_back(key);
    }
    Json group = {{"$type", "UIFilterButtonGroup"}, {"filterBtnGroup", links}};
    // The template is inactive and is not among the group's links, so it does not count as a
    // button of its own. The buttons made from it belong under Holder, which is where GroupLook
    // looks when there is one.
    if (layout.zavoTemplate && g == 0) {
      Json templ = SfSelectButton("ZavoTemplate");
      templ["active"] = false;
      groupButtons.push_back(templ);
      groupButtons.push_back(SfObject("Holder"));
      group["buttonTemplate"] = "ZavoTemplate";
      group["parentObject"] = "Holder";
    }
    groups.push_back(SfObject(name, Json::array({group}), groupButtons));
    groupPaths.push_back("Groups/" + name);
  }
  // The parent object is made even without groups; the field below is then an empty list, not a
  // missing one.
  children.push_back(SfObject("Groups", Json::array(), groups));
  fields["filterButtonGroups"] = groupPaths;
  if (layout.mintSlider || layout.availabilitySlider) {
    Json fill = SfObject("Fill");
    fill["transform"] = {{"anchoredPosition", {12, 0}}};
    // Whole numbers with both ends included: a mint handle has eight positions, 0 to 7, and the
    // availability handle eleven, 0 to 10. The top and bottom mint handles share the same limits.
    const Json mintLimits = {{"$type", "Slider"}, {"minValue", 0}, {"maxValue", 7}, {"wholeNumbers", true}};
    const Json availabilityLimits = {{"$type", "Slider"}, {"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}};
    children.push_back(SfObject(
        "Slider",
        Json::array({{{"$type", "UIFilterSlider"}, {"isAvailabilitySlider", layout.availabilitySlider},
                      {"mintFilterSlider", "Mint"}, {"availabilityFilterSlider", "Availability"},
                      {"mintTopSlider", "Mint/Top"}, {"mintBottomSlider", "Mint/Bottom"},
                      {"mintSliderFillImage", "Mint/Fill"}, {"availabilitySlider", "Availability/Handle"}}}),
        Json::array({SfObject("Mint", Json::array(),
                              Json::array({SfObject("Top", Json::array({mintLimits})), SfObject("Bottom", Json::array({mintLimits})), fill})),
                     SfObject("Availability", Json::array(),
                              Json::array({SfObject("Handle", Json::array({availabilityLimits}))}))})));
    fields["filterSlider"] = "Slider";
  }
  // The field's name is also the pop-up's object name and its path. For a field "a" with the
  // handler "b", the dialog gets the objects "a" and "I_a", and a tap on "I_a" calls "b".
  for (const auto& [field, handler] : layout.popups) {
    children.push_back(SfHelpPopup(field));
    children.push_back(SfButton("I_" + field));
    fields[field] = field;
    buttons[handler] = "I_" + field;
  }
  if (!layout.outClick.empty()) {
    children.push_back(SfButton("Outside"));
    buttons[layout.outClick] = "Outside";
  }
  // This assignment copies the handlers, so it has to come after the last of them; one added to
  // `buttons` later would not reach the prefab.
  fields["buttons"] = buttons;
  return SfObject(layout.className, Json::array({fields}), children);
}

/// The dialog provider over the layouts, the facade, the view models' container, the
/// help texts and the save layer.
class SortFilterFixture : public kiv::test::ProviderFixture {
 protected:
  // The base fixture comes first, then the save folder, the component types, the scope and the
  // layer. The types have to be known before a prefab that uses them is built.
  void SetUp() override {
    ProviderFixture::SetUp();
    // Saves go to this fixture's own folder, so a test does not meet the files of another.
    plat::Application::set_persistentDataPath(saveFolder.path().string());
    plat::UIComponentTypes::RegisterAll();
    // The readers of these three types do nothing, because their JSON here holds no more than the
    // "$type". A type registered by name here also has to be added to the list in TearDown.
    plat::ComponentRegistry::Register<plat::Button>("Button", [](plat::Button&, const Json&) {});
    plat::ComponentRegistry::Register<plat::CanvasGroup>("CanvasGroup", [](plat::CanvasGroup&, const Json&) {});
    plat::ComponentRegistry::Register<plat::ScrollRect>("ScrollRect", [](plat::ScrollRect&, const Json&) {});
    plat::ComponentRegistry::Register<plat::Slider>("Slider", [](plat::Slider& s, const Json& j) {
      // Keys that are missing give a slider from 0 to 1 that is not bound to whole numbers.
      s.set_maxValue(j.value("maxValue", 1.0f));
      s.set_minValue(j.value("minValue", 0.0f));
      s.set_wholeNumbers(j.value("wholeNumbers", false));
    });
    GameUIComponentRegistry::RegisterAll();
    scope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "SortFilterScope", nullptr, [](plat::di::ContainerBuilder& builder) { DialogBuilder::ContainerBuild(builder); });
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    // The object's name, "Dialog", is the layer name that StartProvider gives to the provider; the
    // two have to stay the same.
    layer->uiLayerList().push_back({plat::GameObject::CreateUI("Dialog", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
  }
  void TearDown() override {
    // The facade was built on the provider, so it goes before the base fixture takes its objects
    // down.
    facade.reset();
    ProviderFixture::TearDown();
    // The registry is static and outlives the fixture, so a name left in it would carry over into
    // the next test.
    for (const char* name : {"Button", "CanvasGroup", "ScrollRect", "Slider"}) plat::ComponentRegistry::Unregister(name);
    dataApi.Dispose();
    models.Dispose();
  }

  /// The help texts of the "HelpString" table, every key of `keys` given `text`.
  void PutHelpTexts(const std::vector<std::string>& keys, const std::string& text) {
    Json entries;
    // Every key gets its text for "en-US" alone. The first assignment is what turns `entries` into
    // a JSON object; with no keys it stays null.
    for (const auto& key : keys) entries[key] = {{"en-US", text}};
    Put("Localization/HelpString.json", Json{{"name", "HelpString"}, {"entries", entries}});
  }

  /// Registers the layouts under their dialog keys and starts the provider.
  void StartProvider(const std::vector<std::pair<std::string, SfLayout>>& layouts) {
    Json entries = Json::array();
    for (const auto& [key, layout] : layouts) {
      Put("UI/" + layout.className + ".prefab", SfDialogPrefab(layout));
      entries.push_back({{"name", key}, {"dialogAssetRef", "UI/" + layout.className + ".prefab"}});
    }
    // The prefabs and this list are in the store before the provider exists, so it can load them
    // whenever it starts to.
    Put("Settings/SortFilterDialogs.json", Json{{"dialogSettingsDataList", entries}});
    provider = plat::GameObject::Create("UIDialogProvider")->AddComponent<kiv::UIDialogProvider>();
    provider->DialogSettingsList().emplace_back("Settings/SortFilterDialogs.json");
    provider->SetDialogUILayerName("Dialog");
    provider->SetUILayer(layer);
    provider->SetDialogInjectionLifeTimeScope(scope);
    // The provider's services start only after its settings, layer and scope are set.
    StartServices(provider);
    facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, nullptr);
  }

  // Resolves from the scope that the provider also injects from. For a view model registered as a
  // singleton, this is the very instance the dialog works on, so a test can set it up or read it
  // directly.
  template <class VM>
  [[nodiscard]] std::shared_ptr<VM> Model() const {
    return scope->container()->Resolve<VM>();
  }

  /// The dialog object registered under `key` (null before its first opening).
  [[nodiscard]] std::shared_ptr<kiv::UIDialogBase> Dialog(const std::string& key) const {
    const auto it = provider->LoadedInfoMap().find(kiv::Kiv::H(key));
    return it == provider->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
  }

  /// Opens through `open` and runs frames until the dialog is shown.
  plat::Task<std::int64_t> OpenShown(plat::Task<std::int64_t> (*open)(plat::CancellationToken), const std::string& key) {
    auto task = open({});
    // Waiting for the task alone would not do, since the dialog stays open until a choice is made.
    // A task that has already ended also stops the wait. The dialog is looked up anew each time
    // because it does not exist before its first opening, and the checks for an undecided result
    // keep a reopened dialog from passing on its earlier one.
    engine.RunUntil([&] {
      const auto d = Dialog(key);
      return task.IsCompleted() || (d && d->gameObject().activeSelf() && !d->IsDecided() &&
                                    d->DialogResult() == kiv::UIDialogResult::Selecting && Settled(d));
    });
    engine.StepFrames(2);
    return task;
  }

  /// The object at `path` ("Groups/G0/BUG") below `root`.
  static plat::GameObject* SfFind(plat::GameObject& root, const std::string& path) {
    // Goes down one name at a time and takes the first child that matches, active or not. A step
    // without a match makes `at` null, which ends the loop and is the result.
    plat::GameObject* at = &root;
    std::stringstream steps(path);
    std::string step;
    while (at && std::getline(steps, step, '/')) {
      plat::GameObject* next = nullptr;
      for (const auto& child : at->children())
        if (child->name() == step) {
          next = child.get();
          break;
        }
      at = next;
    }
    return at;
  }
  /// Presses the button of the object at `path` of the dialog; fails the test when it is
  /// missing or does not take the press.
  void Tap(const std::shared_ptr<kiv::UIDialogBase>& dialog, const std::string& path) {
    // A failed ASSERT leaves only this function: the test is marked as failed but goes on after
    // the tap.
    auto* object = SfFind(dialog->gameObject(), path);
    ASSERT_NE(object, nullptr) << path;
    const auto button = object->GetComponent<plat::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->Press()) << path;
  }
  // Reads the object's own flag, so an active object below a hidden parent counts as shown. A
  // missing object gives false, just as a hidden one does.
  [[nodiscard]] static bool Shown(const std::shared_ptr<kiv::UIDialogBase>& dialog, const std::string& path) {
    auto* object = SfFind(dialog->gameObject(), path);
    return object && object->activeSelf();
  }
  /// Per button of group `g`: "+" selected image, "-" not-selected image, "." neither.
  [[nodiscard]] static std::string GroupLook(const std::shared_ptr<kiv::UIDialogBase>& dialog, int g) {
    // Beyond the three signs above, "!" means both images show and "?" means there is no such
    // group. Three buttons with only the first selected read "+--".
    std::string look;
    auto* group = SfFind(dialog->gameObject(), "Groups/G" + std::to_string(g));
    if (!group) return "?";
    if (auto* holder = SfFind(*group, "Holder")) group = holder;  // made from the zavo
    for (const auto& child : group->children()) {
      // A hidden button leaves no sign at all, so later signs move up: with A off, B hidden and C
      // on, the result is "-+".
      if (!child->GetComponent<UISelectButton>() || !child->activeSelf()) continue;
      const bool on = SfFind(*child, "On")->activeSelf();
      const bool off = SfFind(*child, "Off")->activeSelf();
      look += on && off ? "!" : on ? "+" : off ? "-" : ".";
    }
    return look;
  }
  /// The key of the sort option whose radio mark is shown (empty: none; several joined by ",").
  [[nodiscard]] static std::string ShownSort(const std::shared_ptr<kiv::UIDialogBase>& dialog) {
    // Joining the keys makes a leftover mark visible: if "A" stays marked when "B" is chosen, the
    // result is "A,B" and a comparison with "B" fails.
    std::string shown;
    auto* sort = SfFind(dialog->gameObject(), "Sort");
    if (!sort) return shown;
    for (const auto& child : sort->children())
      if (SfFind(*child, "Radio")->activeSelf()) shown += (shown.empty() ? "" : ",") + child->name();
    return shown;
  }

  /// The JSON of a save file, deciphered by `openssl enc -d` from the file's own bytes.
  nlohmann::json DecryptWithOpenssl(const std::string& saveName) {
    return DecryptSaveFileWithOpenssl(saveName, kSaveKey, scratch);
  }

  test_support::TemporaryFolder saveFolder;
  // Work files of the deciphering go here, apart from the saves under test.
  test_support::TemporaryFolder scratch;
  // DecryptWithOpenssl is given the same key, so the two have to change together.
  test_support::ScopedEncryptKey key{kSaveKey};
  // Members are initialised in the order they are declared, so the store has to stand above
  // `models` and the executor above `dataApi`, which are built from them.
  std::shared_ptr<kiv::DataModelContainer> dataStore = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{dataStore};
  std::shared_ptr<kiv::DataApiExecutor> executor = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi{executor};
  plat::LocalizationSystem localization{store};
  std::shared_ptr<plat::di::LifetimeScope> scope;
  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIDialogProvider> provider;
  std::unique_ptr<UIUtil> facade;

 private:
  static bool Settled(const std::shared_ptr<kiv::UIDialogBase>&) { return true; }
};

}  // namespace nerolu::test
