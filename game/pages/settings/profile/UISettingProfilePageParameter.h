#pragma once
// UISettingProfilePageParameter: what opens the profile page with a request: start the
// community flow (the join dialog for a player in no community) as soon as the page has
// started. The web pages' "Navigate" to "UserGroups" opens the page with it.

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UISettingProfilePageParameter final : public kiv::PageParameterBase {
 public:
  bool OpenCommunityJoinDialogOnStart = false;
};

}  // namespace nerolu
