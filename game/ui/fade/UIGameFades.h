#pragma once
// The game's three full-screen overlays, timeline fades of the framework registered with
// the fade provider as "Tips", "Cloud" and "Seagull", each bound to its view model from
// the container (FadeBuilder registers them): UITipsFade, UICloudFade, UISeagullFade.

#include "game/ui/fade/UICloudFade.h"
#include "game/ui/fade/UISeagullFade.h"
#include "game/ui/fade/UISeagullFadeViewModel.h"
#include "game/ui/fade/UITipsFade.h"
#include "game/ui/fade/UITipsFadeViewModel.h"
