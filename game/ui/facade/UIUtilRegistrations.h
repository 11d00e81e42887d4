#pragma once
// UIUtilRegistrations: the game UI layer's places in the root scope. "UIUtil" registers the
// facade as a singleton built from the container's four UI providers, with a build
// callback that resolves it right after the container is built (so the providers are bound
// before the first page runs). The six builders fill their places: "DialogBuilder" (every
// dialog's view model, the maintenance and forced-update ones of the server-error reactions
// included), then "UINewsDialogViewModel" the news dialog's, "CutSceneBuilder",
// "LoadingBuilder", "PageCommonBuilder", "FadeBuilder" and "NotificationBuilder"; each view
// model is one singleton of the composition. The client installs them before the boot scene
// loads; a place already filled is left as it is. RegisterComponents names the game's fade,
// dialog, cut-scene and overlay views for the templates.

namespace nerolu {

class UIUtilRegistrations {
 public:
  static void InstallRootRegistrations();
  static void RegisterComponents();
};

}  // namespace nerolu
