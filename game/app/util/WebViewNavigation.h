#pragma once
// WebViewNavigation: turns a destination named by an in-app web page into a page change.
// Destinations compare without regard to letter case after trimming white space. The page
// parameter of an entry is made by a factory that the page's own layer installs
// (SetPageParameterFactory); until then the entry resolves with no parameter.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/page/parameter/IPageParameter.h"

namespace nerolu {

class WebViewNavigation {
 public:
  using ParameterFactory = std::function<std::shared_ptr<kiv::IPageParameter>()>;

  struct Entry {
    std::string PageName;
    ParameterFactory CreatePageParameter;
  };

  /// False, with both outputs empty, for a blank destination or one outside the map.
  static bool TryResolve(std::string_view destination, std::string& pageName,
                         std::shared_ptr<kiv::IPageParameter>& pageParameter);
  /// Installs the parameter factory of a destination of the map (nothing for others).
  static void SetPageParameterFactory(std::string_view destination, ParameterFactory factory);
};

}  // namespace nerolu
