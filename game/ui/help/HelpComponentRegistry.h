#pragma once
// Registers the help pop-up's parts with plat::ComponentRegistry (links are paths from the
// part's object):
//   "UIHelpPopup" {"iButtonRect", "balloonPartRect", "bgRect", "popupAreaRect", "scrollRect",
//                  "scrollContent", "popupContentPrefab" (an inactive template object),
//                  "canvasGroup", "setLayoutEnable"}
//   "UIPopupContent" {"txtTitle", "txtContent", "titleTMP", "discordButton", "tableArea",
//                  "tableBgRect", "contentsArea", "tableColumnPrefab", "barArea"}
//   "UITableColumnTableColumn" {"itemText", "priceText", "incentiveText"}
// The community-chat button of a section ("discordButton", when it has a Button) opens the chat.

namespace nerolu {

class HelpComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
