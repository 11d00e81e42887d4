#pragma once
// PageTransitionSettings: a node of the page settings tree. It lists children (further
// nodes or page leaves) and gives its category to the pages it lists directly.
//
// JSON ("$type": "PageTransitionSettings"):
//   {"category": "Shop", "pageTransitionDataList": [entry, ...],
//    "outputData": {"outPutContPath": "", "namespaceValue": "", "prefix": ""}}
// entry: {"debugName": "", "isDisable": false, "isRemote": false, "isDevelop": false,
//         "isSkipGenConst": false, "pageSettings": ref}
// Missing members keep their defaults (empty, false).

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/page/settings/PageSettingsBase.h"
#include "platform/assets/AssetReference.h"

namespace kiv {

/// Editor-side settings for generating the page-name constants; not read at run time.
struct PageTransitionOutputData {
  std::string outPutContPath;
  std::string namespaceValue;
  std::string prefix;
};

/// One child entry of a tree node.
struct PageTransitionData {
  /// Editor label; not read at run time.
  std::string debugName;
  /// The entry is skipped.
  bool isDisable = false;
  /// Not read at run time.
  bool isRemote = false;
  /// The entry is skipped (in every build).
  bool isDevelop = false;
  /// Editor-side; not read at run time.
  bool isSkipGenConst = false;
  /// The child: a PageTransitionSettings node or a PageSettings leaf.
  plat::AssetReference pageSettings;
};

class PageTransitionSettings : public PageSettingsBase {
 public:
  /// The category given to every page listed directly below this node.
  std::string category;
  /// The children, in order.
  std::vector<PageTransitionData> pageTransitionDataList;
  /// Editor-side only.
  PageTransitionOutputData outputData;
};

void from_json(const nlohmann::json& j, PageTransitionOutputData& data);
void from_json(const nlohmann::json& j, PageTransitionData& data);
void from_json(const nlohmann::json& j, PageTransitionSettings& settings);

}  // namespace kiv
