#pragma once
// The home page's chat ticker: one line per chat message, and whether a new one arrived.

#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

struct UIChatData {
  std::string Title;
  std::string URL;
};

class UIChatAreaViewModel : public kiv::ViewModelBase {
 public:
  UIChatAreaViewModel() : kiv::ViewModelBase(true) {}

  std::vector<UIChatData> ChatList;
  bool IsNew = false;
};

}  // namespace nerolu
