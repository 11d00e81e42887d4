#pragma once
// The home page's news ticker: its items and the action of a tapped item.

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct UINewsData {
  plat::DateTime PublishedAt;
  std::string Title;
  std::string URL;
};

class UINewsAreaViewModel : public kiv::ViewModelBase {
 public:
  UINewsAreaViewModel() : kiv::ViewModelBase(true) {}

  std::vector<UINewsData> NewsList;
  std::function<void(const UINewsData&)> OnClickNewsCallback;
};

}  // namespace nerolu
