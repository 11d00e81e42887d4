/*
 * Tells the component registry how to build the tackle pages' components from template JSON. Each
 * registration pairs a type name with a reader that copies the JSON values into the component's
 * fields, mostly as paths handed to component links. The small helpers keep the readers tolerant:
 * a missing or wrongly typed link is passed over, not treated as an error. RegisterComponents is
 * the entry point and also runs the mint page's registrations.
 */
#include "game/pages/tackle/TacklePageRegistrations.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/tackle/list/UITackleList.h"
#include "game/pages/tackle/list/UITackleListLifeTimeScope.h"
#include "game/pages/tackle/repair/UITackleRepair.h"
#include "game/pages/tackle/repair/UITackleRepairLifeTimeScope.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGet.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGetLifeTimeScope.h"
#include "game/pages/tackle/mint/UITackleMint.h"
#include "game/pages/tackle/mint/UITackleMintLifeTimeScope.h"
#include "game/pages/tackle/mint/UITackleMintSignalReceiver.h"
#include "game/pages/tackle/ticketdetail/UITicketDetail.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Material.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelineComponentTypes.h"

namespace nerolu {

namespace {

// Sets one link's path from a string value. If the key is missing or holds something else, the
// link keeps what it had, so a template may leave out optional parts.
template <class T>
void TacklePageLink(const nlohmann::json& j, const char* key, T& target) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
}

// Reads an array of paths into a list of links. A missing key or a non-array returns before the
// clear, so the list is replaced only when the template really supplies one.
template <class T>
void TacklePageLinks(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& target) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  target.clear();
  // Entries that are not strings are dropped without leaving a gap, so later links move up: ["A",
  // 3, "B"] gives two links, with "B" at index 1.
  for (const auto& path : *it)
    if (path.is_string()) target.emplace_back().SetPath(path.get<std::string>());
}

}  // namespace

void TacklePageRegistrations::RegisterComponents() {
  // The quoted name is the key the type is registered under, so it has to match the name used in
  // templates. The JSON keys below must likewise stay in step with the templates: a misspelt link
  // key is silently passed over.
  plat::ComponentRegistry::Register<UITackleList>("UITackleList", [](UITackleList& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // Stricter than the link helpers: a missing key gives an empty text, but a value that is
    // present and not a string makes the JSON library throw.
    ui.stateSettings = j.value("stateSettings", std::string());
    TacklePageLink(j, "pageListTab", ui.pageListTab);
    TacklePageLinks(j, "countObjList", ui.countObjList);
    TacklePageLinks(j, "countTextList", ui.countTextList);
    TacklePageLink(j, "listFrame", ui.listFrame);
    TacklePageLink(j, "craftBtn", ui.craftBtn);
  });
  // The scope has no template fields, hence the empty reader; the registration is still what makes
  // the type known by name. The other scopes follow the same pattern.
  plat::ComponentRegistry::Register<UITackleListLifeTimeScope>(
      "UITackleListLifeTimeScope", [](UITackleListLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UITicketDetail>("UITicketDetail", [](UITicketDetail& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    TacklePageLink(j, "ticketDetailInfo", ui.ticketDetailInfo);
    TacklePageLink(j, "leftArrowButton", ui.leftArrowButton);
    TacklePageLink(j, "rightArrowButton", ui.rightArrowButton);
    TacklePageLink(j, "usageLimitArea", ui.usageLimitArea);
    TacklePageLink(j, "usageLimitTxt", ui.usageLimitTxt);
  });
  plat::ComponentRegistry::Register<UITicketDetailLifeTimeScope>(
      "UITicketDetailLifeTimeScope", [](UITicketDetailLifeTimeScope&, const nlohmann::json&) {});
  // The tackle repair page and the tackle box acquisition page.
  plat::ComponentRegistry::Register<UITackleRepair>("UITackleRepair", [](UITackleRepair& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    TacklePageLink(j, "urlImage", ui.urlImage);
    TacklePageLink(j, "tackleHp", ui.tackleHp);
    TacklePageLink(j, "raritySymbol", ui.raritySymbol);
    TacklePageLink(j, "listFrame", ui.listFrame);
    TacklePageLink(j, "touchGuard", ui.touchGuard);
    TacklePageLink(j, "playableDirector", ui.playableDirector);
  });
  plat::ComponentRegistry::Register<UITackleRepairLifeTimeScope>(
      "UITackleRepairLifeTimeScope", [](UITackleRepairLifeTimeScope&, const nlohmann::json&) {});
  // This page adds no links of its own, so the common template fields are all it reads.
  plat::ComponentRegistry::Register<UITackleBoxGet>(
      "UITackleBoxGet", [](UITackleBoxGet& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UITackleBoxGetLifeTimeScope>(
      "UITackleBoxGetLifeTimeScope", [](UITackleBoxGetLifeTimeScope&, const nlohmann::json&) {});
  // Without this call the mint page's types would stay unregistered, as the method is private and
  // has no other caller in this class.
  RegisterMintComponents();
}

// The tackle mint page: its view (links, the two mint timelines and the two materials
// written in the template), its scope and the timeline signals' receiver.
void TacklePageRegistrations::RegisterMintComponents() {
  // Builds a material from an object with a name and a table of floats, or gives null when the key
  // is missing or not an object. Values that are not numbers are left out:
  // {"name":"M","floats":{"a":0.5,"b":"x"}} makes a material named M with only a set.
  const auto material = [](const nlohmann::json& j, const char* key) -> std::shared_ptr<plat::Material> {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return nullptr;
    auto made = std::make_shared<plat::Material>(it->value("name", std::string()));
    if (const auto floats = it->find("floats"); floats != it->end() && floats->is_object())
      for (const auto& [name, value] : floats->items())
        if (value.is_number()) made->SetFloat(name, value.get<float>());
    return made;
  };
  // Same rule as for materials: anything but an object under the key means null, and only an
  // object reaches the timeline reader.
  const auto timeline = [](const nlohmann::json& j, const char* key) -> std::shared_ptr<plat::PlayableAsset> {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return nullptr;
    return plat::TimelineComponentTypes::ReadTimeline(*it);
  };
  // Both helpers are captured by value because the registry keeps this reader after the function
  // has returned; references to the locals would dangle.
  plat::ComponentRegistry::Register<UITackleMint>("UITackleMint", [material, timeline](UITackleMint& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    ui.stateSettings = j.value("stateSettings", std::string());
    TacklePageLink(j, "contentsTackleList", ui.contentsTackleList);
    TacklePageLink(j, "listFrame", ui.listFrame);
    TacklePageLink(j, "dsrArea", ui.dsrArea);
    TacklePageLink(j, "possessionValue", ui.possessionValue);
    TacklePageLink(j, "zavoUnit", ui.zavoUnit);
    TacklePageLink(j, "zavoValue", ui.zavoValue);
    TacklePageLink(j, "squidValue", ui.squidValue);
    TacklePageLink(j, "outlineTitleTMP", ui.outlineTitleTMP);
    // A new material is made on each read, so two mint views built from the same template do not
    // share one and can change its values independently.
    ui.outlineMaterial = material(j, "outlineMaterial");
    TacklePageLink(j, "leftTackleUIUrlImage", ui.leftTackleUIUrlImage);
    TacklePageLink(j, "rightTackleUIUrlImage", ui.rightTackleUIUrlImage);
    TacklePageLink(j, "probabilityBtnObj", ui.probabilityBtnObj);
    TacklePageLink(j, "probabilityPopup", ui.probabilityPopup);
    TacklePageLink(j, "uiAreaCanvasGroup", ui.uiAreaCanvasGroup);
    TacklePageLink(j, "costValueAreaCanvasGroup", ui.costValueAreaCanvasGroup);
    TacklePageLink(j, "uiAreaDirector", ui.uiAreaDirector);
    TacklePageLink(j, "titleAreaDirector", ui.titleAreaDirector);
    TacklePageLink(j, "costValueAreaDirector", ui.costValueAreaDirector);
    TacklePageLink(j, "probabilityBtnDirector", ui.probabilityBtnDirector);
    TacklePageLink(j, "probabilityPopupDirector", ui.probabilityPopupDirector);
    TacklePageLink(j, "touchGuardObj", ui.touchGuardObj);
    TacklePageLink(j, "dsrArrowRect", ui.dsrArrowRect);
    TacklePageLink(j, "dsrMeterCenterRect", ui.dsrMeterCenterRect);
    TacklePageLink(j, "dsrNumText", ui.dsrNumText);
    TacklePageLink(j, "dsrStatusText", ui.dsrStatusText);
    TacklePageLink(j, "leftTackleImage", ui.leftTackleImage);
    TacklePageLink(j, "rightTackleImage", ui.rightTackleImage);
    TacklePageLink(j, "skeletonGraphic", ui.skeletonGraphic);
    TacklePageLink(j, "playableDirector", ui.playableDirector);
    // The success and great success timelines are read separately, and either may be null if the
    // template leaves it out.
    ui.successTimeline = timeline(j, "successTimeline");
    ui.greatSuccessTimeline = timeline(j, "greatSuccessTimeline");
    ui.tackleSelectMaterial = material(j, "tackleSelectMaterial");
    TacklePageLink(j, "leftTackleDirector", ui.leftTackleDirector);
    TacklePageLink(j, "rightTackleDirector", ui.rightTackleDirector);
    TacklePageLink(j, "leftCollect", ui.leftCollect);
    TacklePageLink(j, "rightCollect", ui.rightCollect);
    TacklePageLink(j, "canvas", ui.canvas);
    TacklePageLink(j, "spineBg", ui.spineBg);
    TacklePageLink(j, "contValuesRect", ui.contValuesRect);
  });
  plat::ComponentRegistry::Register<UITackleMintLifeTimeScope>(
      "UITackleMintLifeTimeScope", [](UITackleMintLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UITackleMintSignalReceiver>(
      "UITackleMintSignalReceiver", [](UITackleMintSignalReceiver& receiver, const nlohmann::json& j) {
        // Cleared before the lookup, so a template without bindings ends with an empty list,
        // unlike the link lists above, which then keep their contents.
        receiver.bindings.clear();
        // Each entry maps a signal name to a method name and becomes one pair; entries whose value
        // is not a string are skipped. {"Start":"OnStart","End":5} leaves the single pair Start,
        // OnStart.
        if (const auto it = j.find("bindings"); it != j.end() && it->is_object())
          for (const auto& [signal, method] : it->items())
            if (method.is_string()) receiver.bindings.emplace_back(signal, method.get<std::string>());
      });
}

}  // namespace nerolu
