#pragma once
// UIChatPageParameter: what opens the chat page: the chat site's address, and whether the
// home page's chat overlay opens it (then the shared header and footer keep the home
// page's modes until the site shows).

#include <optional>
#include <string>

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UIChatPageParameter final : public kiv::PageParameterBase {
 public:
  std::optional<std::string> WebViewUrl;
  bool IsHomeWebOverlay = false;
};

}  // namespace nerolu
