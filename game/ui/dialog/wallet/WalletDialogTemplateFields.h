#pragma once
// WalletDialogTemplateFields: how the wallet and swap dialogs read their template fields:
// a link by path, and a colour list whose entries name their sprites by member. For the
// dialogs' sources only (it brings the JSON header).

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "game/app/util/ChangeColorDefine.h"

namespace nerolu::wallet_dialog {

/// Sets `link` to the path under `key`, when the template has one.
template <class T>
void ReadLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// Replaces `list` by the entries under "colorDataList": "chainEnum" and the sprite names of
/// `members` (missing members stay empty).
template <class Entry>
void ReadColorList(const nlohmann::json& j, std::vector<Entry>& list,
                   std::initializer_list<std::pair<const char*, std::string Entry::*>> members) {
  const auto it = j.find("colorDataList");
  if (it == j.end() || !it->is_array()) return;
  list.clear();
  for (const auto& item : *it) {
    Entry entry;
    entry.chainEnum = static_cast<ChangeColorChainEnum>(item.value("chainEnum", 0));
    for (const auto& [name, member] : members) entry.*member = item.value(name, std::string());
    list.push_back(std::move(entry));
  }
}

}  // namespace nerolu::wallet_dialog
