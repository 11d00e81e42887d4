#pragma once
// TackleDialogFields: how the tackle dialogs read their template fields (links given as
// paths from the dialog's object, a localised line with its table, key and label) and show
// or hide their parts. For the dialogs' sources only (it brings the JSON header).

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace nerolu {

struct TackleDialogFields {
  /// The link at `key`, when the template gives a path.
  template <class T>
  static void Link(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
    if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
  }
  /// The localised line at `key` ({"table", "key", "text": the label's path}); null when absent.
  static std::shared_ptr<plat::LocalizeStringEvent> Localized(const nlohmann::json& j, const char* key,
                                                              kiv::ComponentLink<UIText>& label) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return nullptr;
    auto line = std::make_shared<plat::LocalizeStringEvent>();
    if (const auto table = it->find("table"); table != it->end() && table->is_string())
      line->table = plat::TableReference::ByName(table->get<std::string>());
    if (const auto entry = it->find("key"); entry != it->end() && entry->is_string()) line->key = entry->get<std::string>();
    Link(*it, "text", label);
    return line;
  }
  /// A copy of a localised line for a clone (null stays null).
  static std::shared_ptr<plat::LocalizeStringEvent> CopyLine(const std::shared_ptr<plat::LocalizeStringEvent>& line) {
    return line ? std::make_shared<plat::LocalizeStringEvent>(*line) : nullptr;
  }
  /// Gives the line one whole-number argument, refreshes it and writes it into `label`.
  static void RefreshLine(const std::shared_ptr<plat::LocalizeStringEvent>& line, const std::shared_ptr<UIText>& label,
                          std::int64_t argument) {
    if (!line) return;
    line->SetArguments({argument});
    line->OnUpdateString = [weak = std::weak_ptr<UIText>(label)](const std::string& text) {
      if (const auto target = weak.lock(); target && target->IsAlive()) target->SetText(text);
    };
    line->RefreshString();
  }
  /// Shows or hides the object of `component` (nothing for none).
  template <class T>
  static void SetShown(const std::shared_ptr<T>& component, bool isShown) {
    if (component && component->IsAlive()) component->gameObject().SetActive(isShown);
  }
};

}  // namespace nerolu
