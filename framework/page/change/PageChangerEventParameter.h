#pragma once
// PageChangerEventParameter: the framework event record of page entry animations and
// overlay pops: the page concerned, the page parameter and whether server data was
// updated since that page was last shown.

#include <memory>

#include "framework/core/event/EventParameter.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/page/parameter/IPageParameter.h"

namespace kiv {

struct PageChangerPageData;

class PageChangerEventParameter : public ParameterChain<PageChangerEventParameter, EventParameter> {
 public:
  /// An event `id` with the attribute KivFrameworkEvent::EventAtt.
  explicit PageChangerEventParameter(std::int64_t id) : ParameterChain(id) { AddAttribute(KivFrameworkEvent::EventAtt); }

  /// The page record concerned; may be null.
  std::shared_ptr<PageChangerPageData> PageData;
  /// The page parameter; may be null.
  std::shared_ptr<IPageParameter> PageParameter;
  /// The page is shown again after at least one server data update.
  bool IsServerUpdate = false;
};

}  // namespace kiv
