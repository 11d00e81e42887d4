#pragma once
// FrameComponentRegistry: registers the page frame's parts with plat::ComponentRegistry
// (called by GameUIComponentRegistry::RegisterAll). Links are paths from the part's
// object; lists of links are arrays of paths; other fields are their values:
//   "UIPageListTab" {"tabFirstButtonRoot" … "tabFifthButtonRoot", "tabButtonGuard",
//                    "colorDataList": [{"chainEnum", "tabButtonSprite"}]}
//   "UIAssetDownloadPageBgWave", "UIInGamePageBgWave" {"parentTransform", "waveRectArray"}
//   "UIAssetDownloadPageBg" {"waveMoveIntervalSec", "waveLieneNum", "waveArray"},
//   "UIInGamePageBg" (also "image"), "UIOutGamePageBg" {"bgImage", "headerFooterImage"}
//   "UIStreamVideoPageCommon" {"vlcPlayer", "vlcPlayerRawImage"}
//   "UIPlayerRatioNum" {"txtRatio", "txtMaxValue", "easeType"}, "UIPlayerIconBtn" {"button",
//                    "urlImage", "imageGraphicArray"}, "UIProfileIconButton" {"urlImage",
//                    "checkImage", "button", "deferUrlImageLoad"}, "UIProfileIconButtonGroup"
//                    {"container"; its cell template is set by code}
//   "UIPageHeader" and "UIPageFooter": every link under its own field name; the footer's
//                    "colorDataList": [{"chainEnum", "backButtonIconSprite", "centerButtonIconSprite"}]

namespace nerolu {

class FrameComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
