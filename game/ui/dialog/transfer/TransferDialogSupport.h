#pragma once
// What the transfer and bridge dialogs share for their templates and their views: links
// read by member name, the colour list read from "colorDataList", the picked entry applied
// to the background and the buttons, objects shown or hidden by link. For the dialogs'
// sources only (it brings the JSON header).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/ui/controls/button/UIButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

/// Sets `link` to the path the template gives under `key`.
template <class T>
void TransferDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// The entries of the template's "colorDataList" (an entry type with allButtonSprite reads it).
template <class Entry>
void ReadTransferColorEntries(const nlohmann::json& j, std::vector<Entry>& entries) {
  const auto it = j.find("colorDataList");
  if (it == j.end() || !it->is_array()) return;
  entries.clear();
  for (const auto& row : *it) {
    Entry entry;
    entry.chainEnum = static_cast<ChangeColorChainEnum>(row.value("chainEnum", 0));
    entry.bgSprite = row.value("bgSprite", std::string());
    if constexpr (requires { entry.allButtonSprite; }) entry.allButtonSprite = row.value("allButtonSprite", std::string());
    entry.cancelButtonSprite = row.value("cancelButtonSprite", std::string());
    entry.decisionButtonSprite = row.value("decisionButtonSprite", std::string());
    entries.push_back(std::move(entry));
  }
}

/// The entry's pictures on the background and the buttons; the cancel button's (and the
/// all button's, when given) label in the chain's main colour.
template <class Entry>
void ApplyTransferColorEntry(const Entry& entry, const std::shared_ptr<plat::Image>& background,
                             const std::shared_ptr<UIButton>& cancel, const std::shared_ptr<UIButton>& decision,
                             const std::shared_ptr<UIButton>& all = nullptr) {
  const plat::Color main = ChangeColorDefine::GetColor(entry.chainEnum, ChangeColorDefineColorType::Main);
  if (background) background->set_spriteName(entry.bgSprite);
  if (cancel) {
    if (const auto face = cancel->Image()) face->set_spriteName(entry.cancelButtonSprite);
    cancel->SetColor(main);
  }
  if (decision)
    if (const auto face = decision->Image()) face->set_spriteName(entry.decisionButtonSprite);
  if constexpr (requires { entry.allButtonSprite; }) {
    if (all) {
      if (const auto face = all->Image()) face->set_spriteName(entry.allButtonSprite);
      all->SetColor(main);
    }
  }
}

/// Shows or hides the object of `link` (nothing when it is gone).
template <class T>
void ShowTransferDialogObject(const kiv::ComponentLink<T>& link, const plat::Component& owner, bool shown) {
  if (const auto target = link.Get(owner); target && target->IsAlive()) target->gameObject().SetActive(shown);
}

}  // namespace nerolu
