/*
 * Gives the document dialogs' label its template path; a missing or non-string "contentText"
 * leaves the link unchanged.
 */
#include "game/ui/dialog/document/UIDocumentDialog.h"

#include <string>

#include <nlohmann/json.hpp>

namespace nerolu {

void ReadDocumentDialogContent(kiv::ComponentLink<UIText>& contentText, const nlohmann::json& j) {
  if (const auto it = j.find("contentText"); it != j.end() && it->is_string()) contentText.SetPath(it->get<std::string>());
}

}  // namespace nerolu
