#pragma once
// UIWhaleCapturedCutScene, key "WhaleCaptured": announces that a player captured a whale: the
// whale kind's area, the capturer's avatar and name and the reward, over two scrolling line
// images. When made, the render groups of the background and the front area move to the
// "CutScene" sorting layer.
//
// Each play: the avatar and token pictures; the three whale areas hidden and the captured
// kind's shown; on the loop timeline, the tracks named after the two other kinds muted (every
// other track plays); the name and the reward ("{0:#,##0.####}"), the reward row widened on
// both sides by negative padding when the text is wider than its label's maximum; two fresh
// copies of the line material. The timeline's "StartLineAnim" signal scrolls the copies'
// "_MainTex" offset each frame (speed rising linearly to 0.5 texture widths a second over the
// first 0.1 s, the offset the fractional part of time × speed) and hands them to the two
// line images. The end stops the scroll, destroys the copies, puts the line material's offset
// and the padding back to 0, then hides the cut scene.
//
// Template fields (paths from the cut scene's object), besides the game base's: "bg",
// "uiArea", "blueWhaleArea", "spermWhaleArea", "belugaArea" (objects), "line1Img",
// "line2Img" (Image), "avatarUrlImage" (UIUrlImage), "userNameTxt", "tokenValueTxt"
// (UIText), "tokenImg" (UITokenImg), "rewardLayoutGroup" (HorizontalLayoutGroup),
// "loopDirector" (PlayableDirector), "lineMaterial" (a material object as in ".mat" files).

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Material.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

class UIWhaleCapturedCutScene : public UIGameCutScene<UIWhaleCapturedCutScene, UIWhaleCapturedCutSceneViewModel> {
 public:
  /// The texture whose offset scrolls, its top speed (texture widths a second) and the rise.
  static constexpr const char* OffsetPropertyName = "_MainTex";
  static constexpr float TargetSpeed = 0.5f;
  static constexpr float AccelerationTime = 0.1f;

  UIWhaleCapturedCutScene() = default;
  UIWhaleCapturedCutScene(const UIWhaleCapturedCutScene& other);
  /// Names the view for templates under its class name, with its signal's handler.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> bg;
  kiv::ComponentLink<plat::Transform> uiArea;
  kiv::ComponentLink<plat::Image> line1Img;
  kiv::ComponentLink<plat::Image> line2Img;
  kiv::ComponentLink<plat::Transform> blueWhaleArea;
  kiv::ComponentLink<plat::Transform> spermWhaleArea;
  kiv::ComponentLink<plat::Transform> belugaArea;
  kiv::ComponentLink<UIUrlImage> avatarUrlImage;
  kiv::ComponentLink<UIText> userNameTxt;
  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> tokenValueTxt;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> rewardLayoutGroup;
  kiv::ComponentLink<plat::PlayableDirector> loopDirector;
  std::shared_ptr<plat::Material> lineMaterial;

  /// Fills the view as the header says, then binds the view model (no title tweak).
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The timeline's signal: starts the line scroll on the cut scene's destruction token.
  void StartLineAnim();
  /// The line scroll, once per frame until cancelled (see the header comment).
  plat::Task<> StartLineAnimAsync(plat::CancellationToken cancelToken);
  /// Stops the scroll, releases the copies, resets offset and padding, then the base's end.
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override;

  /// The two copies of this play (null outside a play).
  [[nodiscard]] const std::shared_ptr<plat::Material>& CopiedMaterial1() const noexcept { return _copiedMaterial1; }
  [[nodiscard]] const std::shared_ptr<plat::Material>& CopiedMaterial2() const noexcept { return _copiedMaterial2; }

 protected:
  void OnCreated() override;

 private:
  void StopLineAnim();

  std::shared_ptr<plat::Material> _copiedMaterial1;
  std::shared_ptr<plat::Material> _copiedMaterial2;
  std::shared_ptr<plat::CancellationTokenSource> _animationCts;
};

}  // namespace nerolu
