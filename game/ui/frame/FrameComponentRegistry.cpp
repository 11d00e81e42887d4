/*
 * Tells plat::ComponentRegistry how to fill the page frame's components from their template JSON.
 * RegisterAll gives each component name a reader that takes the component and its JSON, and the
 * readers are built from a few helpers: Link and Links store object paths, Value copies plain
 * fields, and Chain reads the colour chain of a list entry. The readers look up no objects, they
 * only store paths. A key that is absent leaves the component's field as it was, so the defaults
 * live in the component classes.
 */
#include "game/ui/frame/FrameComponentRegistry.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/presentation/video/VlcPlayer.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/background/UIPageBg.h"
#include "game/ui/frame/background/UIPageBgWave.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

namespace {

// A key that is absent or not a string leaves the link untouched, so a template may name just some
// of a component's links.
template <class T>
void Link(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// An array replaces the whole list, and an empty one empties it; anything else leaves the list
// alone.
template <class T>
void Links(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  links.clear();
  for (const auto& path : *it) {
    links.emplace_back();
    // An entry that is not a string keeps its slot as a link with no path, so the later indices
    // still match the template: ["a", null, "b"] gives three links, the second unset.
    if (path.is_string()) links.back().SetPath(path.get<std::string>());
  }
}

// Null counts as absent, but a value that does not convert to T makes get throw, unlike in Link,
// which skips a wrong type.
template <class T>
void Value(const nlohmann::json& j, const char* key, T& value) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) value = it->get<T>();
}

// An entry without "chainEnum" gets the value 0. The number is cast as it stands, so renumbering
// the enum would change what existing templates mean.
ChangeColorChainEnum Chain(const nlohmann::json& entry) {
  return static_cast<ChangeColorChainEnum>(entry.value("chainEnum", 0));
}

// The wave rows of the two backgrounds are separate types with the same two fields, so one reader
// serves both; Row must have parentTransform and waveRectArray.
template <class Row>
void RegisterRow(const char* name) {
  plat::ComponentRegistry::Register<Row>(name, [](Row& c, const nlohmann::json& j) {
    Link(j, "parentTransform", c.parentTransform);
    Links(j, "waveRectArray", c.waveRectArray);
  });
}

}  // namespace

// The names and keys are the contract with the templates: renaming a C++ field does not touch it,
// but changing a string here cuts off the templates that use it.
void FrameComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UIPageListTab>("UIPageListTab", [](UIPageListTab& c, const nlohmann::json& j) {
    Link(j, "tabFirstButtonRoot", c.tabFirstButtonRoot);
    Link(j, "tabSecondButtonRoot", c.tabSecondButtonRoot);
    Link(j, "tabThirdButtonRoot", c.tabThirdButtonRoot);
    Link(j, "tabFourthButtonRoot", c.tabFourthButtonRoot);
    Link(j, "tabFifthButtonRoot", c.tabFifthButtonRoot);
    Link(j, "tabButtonGuard", c.tabButtonGuard);
    // The list is replaced, not merged: two entries in the template give a list of exactly two,
    // whatever the component held before. An entry without "tabButtonSprite" gets an empty name.
    if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
      c.colorDataList.clear();
      for (const auto& entry : *it) c.colorDataList.push_back({Chain(entry), entry.value("tabButtonSprite", std::string())});
    }
  });
  ComponentRegistry::Register<UIPlayerRatioNum>("UIPlayerRatioNum", [](UIPlayerRatioNum& c, const nlohmann::json& j) {
    Link(j, "txtRatio", c.txtRatio);
    Link(j, "txtMaxValue", c.txtMaxValue);
    // Only a whole number is taken; an ease given by name or as 1.0 keeps the component's default.
    if (const auto it = j.find("easeType"); it != j.end() && it->is_number_integer())
      c.easeType = static_cast<kiv::Ease>(it->get<int>());
  });
  ComponentRegistry::Register<UIPlayerIconBtn>("UIPlayerIconBtn", [](UIPlayerIconBtn& c, const nlohmann::json& j) {
    Link(j, "button", c.button);
    Link(j, "urlImage", c.urlImage);
    Links(j, "imageGraphicArray", c.imageGraphicArray);
  });
  ComponentRegistry::Register<UIProfileIconButton>("UIProfileIconButton", [](UIProfileIconButton& c, const nlohmann::json& j) {
    Link(j, "urlImage", c.urlImage);
    Link(j, "checkImage", c.checkImage);
    Link(j, "button", c.button);
    // UIProfileIconButtonGroup sets this flag itself on the cells it creates, so the template's
    // value counts for buttons used outside a group.
    Value(j, "deferUrlImageLoad", c.deferUrlImageLoad);
  });
  ComponentRegistry::Register<UIProfileIconButtonGroup>(
      "UIProfileIconButtonGroup", [](UIProfileIconButtonGroup& c, const nlohmann::json& j) { Link(j, "container", c.container); });
  RegisterRow<UIAssetDownloadPageBgWave>("UIAssetDownloadPageBgWave");
  RegisterRow<UIInGamePageBgWave>("UIInGamePageBgWave");
  ComponentRegistry::Register<UIAssetDownloadPageBg>("UIAssetDownloadPageBg", [](UIAssetDownloadPageBg& c, const nlohmann::json& j) {
    Value(j, "waveMoveIntervalSec", c.waveMoveIntervalSec);
    // The key is spelled as the field is, and a template must use that spelling for its value to
    // be read.
    Value(j, "waveLieneNum", c.waveLieneNum);
    Links(j, "waveArray", c.waveArray);
  });
  ComponentRegistry::Register<UIInGamePageBg>("UIInGamePageBg", [](UIInGamePageBg& c, const nlohmann::json& j) {
    Value(j, "waveMoveIntervalSec", c.waveMoveIntervalSec);
    Value(j, "waveLieneNum", c.waveLieneNum);
    // The one key in this file that differs from its field's name.
    Link(j, "image", c._image);
    Links(j, "waveArray", c.waveArray);
  });
  ComponentRegistry::Register<UIOutGamePageBg>("UIOutGamePageBg", [](UIOutGamePageBg& c, const nlohmann::json& j) {
    Link(j, "bgImage", c.bgImage);
    // Read as a list in spite of the singular name: a lone string would be ignored, so even one
    // image is given as an array.
    Links(j, "headerFooterImage", c.headerFooterImage);
  });
  ComponentRegistry::Register<UIStreamVideoPageCommon>(
      "UIStreamVideoPageCommon", [](UIStreamVideoPageCommon& c, const nlohmann::json& j) {
        Link(j, "vlcPlayer", c.vlcPlayer);
        Link(j, "vlcPlayerRawImage", c.vlcPlayerRawImage);
      });
  ComponentRegistry::Register<UIPageHeader>("UIPageHeader", [](UIPageHeader& c, const nlohmann::json& j) {
    // A coin is spread over several links here: its value text, its difference text and the canvas
    // group of the difference; Nt has an object link besides.
    Link(j, "coinUtValueTxt", c.coinUtValueTxt);
    Link(j, "coinGtValueTxt", c.coinGtValueTxt);
    Link(j, "coinNtValueTxt", c.coinNtValueTxt);
    Link(j, "playerIconBtn", c.playerIconBtn);
    Link(j, "walletCoinAreaCanvasGroup", c.walletCoinAreaCanvasGroup);
    Link(j, "walletBtn", c.walletBtn);
    Link(j, "coinNtObject", c.coinNtObject);
    Link(j, "canvasGroup", c.canvasGroup);
    Link(j, "coinUtDiffTxt", c.coinUtDiffTxt);
    Link(j, "coinUtDiffCanvasGroup", c.coinUtDiffCanvasGroup);
    Link(j, "coinGtDiffTxt", c.coinGtDiffTxt);
    Link(j, "coinGtDiffCanvasGroup", c.coinGtDiffCanvasGroup);
    Link(j, "coinNtDiffTxt", c.coinNtDiffTxt);
    Link(j, "coinNtDiffCanvasGroup", c.coinNtDiffCanvasGroup);
  });
  ComponentRegistry::Register<UIPageFooter>("UIPageFooter", [](UIPageFooter& c, const nlohmann::json& j) {
    // Link deduces the component type from the field, so roots, images, texts and buttons all go
    // through the same call; a new footer part needs its field and one line here.
    Link(j, "launcherRoot", c.launcherRoot);
    Link(j, "launcherTouchGuard", c.launcherTouchGuard);
    Link(j, "homeButtonRoot", c.homeButtonRoot);
    Link(j, "tackleListButtonRoot", c.tackleListButtonRoot);
    Link(j, "marketButtonRoot", c.marketButtonRoot);
    Link(j, "shopButtonRoot", c.shopButtonRoot);
    Link(j, "rankingButtonRoot", c.rankingButtonRoot);
    Link(j, "profileButtonRoot", c.profileButtonRoot);
    Link(j, "homeButtonImage", c.homeButtonImage);
    Link(j, "tackleListButtonImage", c.tackleListButtonImage);
    Link(j, "marketButtonImage", c.marketButtonImage);
    Link(j, "shopButtonImage", c.shopButtonImage);
    Link(j, "rankingButtonImage", c.rankingButtonImage);
    Link(j, "backButtonIconImage", c.backButtonIconImage);
    Link(j, "centerButtonIconImage", c.centerButtonIconImage);
    Link(j, "shopButtonBadge", c.shopButtonBadge);
    Link(j, "backButtonRoot", c.backButtonRoot);
    Link(j, "centerButtonRoot", c.centerButtonRoot);
    Link(j, "confirmButtonAreaRoot", c.confirmButtonAreaRoot);
    Link(j, "centerButtonText", c.centerButtonText);
    Link(j, "cancelButtonText", c.cancelButtonText);
    Link(j, "decisionButtonText", c.decisionButtonText);
    Link(j, "balloonPriceValueText", c.balloonPriceValueText);
    Link(j, "backButton", c.backButton);
    Link(j, "centerButton", c.centerButton);
    Link(j, "cancelButton", c.cancelButton);
    Link(j, "decisionButton", c.decisionButton);
    Link(j, "inactiveCenterButton", c.inactiveCenterButton);
    Link(j, "tokenImg", c.tokenImg);
    Link(j, "balloonArea", c.balloonArea);
    Link(j, "marketEffect", c.marketEffect);
    Link(j, "shopEffect", c.shopEffect);
    Link(j, "canvasGroup", c.canvasGroup);
    Link(j, "playerIconBtn", c.playerIconBtn);
    if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
      c.colorDataList.clear();
      // Both sprite names are strings, so swapping them would still compile: the order here has to
      // match the order of the row's fields, back button first, then centre button.
      for (const auto& entry : *it)
        c.colorDataList.push_back({Chain(entry), entry.value("backButtonIconSprite", std::string()),
                                   entry.value("centerButtonIconSprite", std::string())});
    }
  });
}

}  // namespace nerolu
