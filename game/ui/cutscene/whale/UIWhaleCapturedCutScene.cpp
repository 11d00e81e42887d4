/*
 * Presents a captured whale with the user's name, avatar and token reward, over two lines whose
 * texture scrolls. InitializeAsync picks the whale's area and timeline track, fills the texts and
 * makes a private material for each line. StartLineAnim, a handler that templates can name, then
 * scrolls those materials frame by frame until StopLineAnim or the object's destruction cancels
 * it. EndPlayAsync stops the scroll before it destroys the materials and puts back the reward
 * padding, so the next play starts from a neutral state.
 */
#include "game/ui/cutscene/whale/UIWhaleCapturedCutScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/text/Format.h"
#include "platform/timeline/TimelineAsset.h"

namespace nerolu {
namespace {

void WhaleCapturedShow(const kiv::ComponentLink<plat::Transform>& link, const plat::Component& owner, bool shown) {
  if (const auto part = link.Get(owner)) part->gameObject().SetActive(shown);
}

}  // namespace

// The line copies and the scroll's cancellation source are not taken over: they belong to one
// instance's play, and InitializeAsync and StartLineAnimAsync make new ones.
UIWhaleCapturedCutScene::UIWhaleCapturedCutScene(const UIWhaleCapturedCutScene& other)
    : UIGameCutScene(other),
      bg(kiv::ComponentLink<plat::Transform>::CopyFor(other.bg, other)),
      uiArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.uiArea, other)),
      line1Img(kiv::ComponentLink<plat::Image>::CopyFor(other.line1Img, other)),
      line2Img(kiv::ComponentLink<plat::Image>::CopyFor(other.line2Img, other)),
      blueWhaleArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.blueWhaleArea, other)),
      spermWhaleArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.spermWhaleArea, other)),
      belugaArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.belugaArea, other)),
      avatarUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.avatarUrlImage, other)),
      userNameTxt(kiv::ComponentLink<UIText>::CopyFor(other.userNameTxt, other)),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      tokenValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.tokenValueTxt, other)),
      rewardLayoutGroup(kiv::ComponentLink<plat::HorizontalLayoutGroup>::CopyFor(other.rewardLayoutGroup, other)),
      loopDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.loopDirector, other)),
      lineMaterial(other.lineMaterial) {}

void UIWhaleCapturedCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIWhaleCapturedCutScene>(
      "UIWhaleCapturedCutScene", {{"StartLineAnim", &UIWhaleCapturedCutScene::StartLineAnim}},
      [](UIWhaleCapturedCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "bg", c.bg);
        GameCutSceneLink(j, "uiArea", c.uiArea);
        GameCutSceneLink(j, "line1Img", c.line1Img);
        GameCutSceneLink(j, "line2Img", c.line2Img);
        GameCutSceneLink(j, "blueWhaleArea", c.blueWhaleArea);
        GameCutSceneLink(j, "spermWhaleArea", c.spermWhaleArea);
        GameCutSceneLink(j, "belugaArea", c.belugaArea);
        GameCutSceneLink(j, "avatarUrlImage", c.avatarUrlImage);
        GameCutSceneLink(j, "userNameTxt", c.userNameTxt);
        GameCutSceneLink(j, "tokenImg", c.tokenImg);
        GameCutSceneLink(j, "tokenValueTxt", c.tokenValueTxt);
        GameCutSceneLink(j, "rewardLayoutGroup", c.rewardLayoutGroup);
        GameCutSceneLink(j, "loopDirector", c.loopDirector);
        // A template that yields no material leaves the current one in place.
        if (auto material = GameCutSceneMaterial(j, "lineMaterial")) c.lineMaterial = std::move(material);
      });
}

void UIWhaleCapturedCutScene::OnCreated() {
  for (const auto* link : {&bg, &uiArea}) {
    if (const auto part = link->Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&part->gameObject(), GameCutSceneSupport::CutSceneLayer);
  }
}

plat::Task<> UIWhaleCapturedCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  // Nothing to fill in, so only the base initialisation runs.
  if (!model) {
    plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
    co_await pattern;
    co_return;
  }
  std::vector<plat::Task<>> images;
  if (const auto avatar = avatarUrlImage.Get(*this)) images.push_back(avatar->InitializeAsync(model->AvatarUrlImageViewModel, cancelToken));
  if (const auto token = tokenImg.Get(*this)) images.push_back(token->InitializeAsync(model->TokenImgViewModel, cancelToken));
  plat::Task<> together = plat::WhenAll(std::move(images));
  co_await together;

  // All three areas are hidden first because an earlier play may have left another whale's area
  // shown.
  WhaleCapturedShow(blueWhaleArea, *this, false);
  WhaleCapturedShow(spermWhaleArea, *this, false);
  WhaleCapturedShow(belugaArea, *this, false);
  const auto director = loopDirector.Get(*this);
  const auto timeline = director ? director->timeline() : nullptr;
  // Leaves after the areas are hidden and before the texts, the line materials and the base
  // initialisation, none of which run without output tracks.
  if (!timeline || timeline->GetOutputTracks().empty()) co_return;  // as the editor data leaves it

  // Starts with all three whale tracks muted; choosing a whale takes its name out. SpermWhale
  // leaves "BlueWhale" and "Beluga" muted, and an unlisted type leaves all three muted with no
  // area shown.
  std::vector<std::string> muted{"BlueWhale", "SpermWhale", "Beluga"};
  const auto choose = [&](const kiv::ComponentLink<plat::Transform>& area, const char* name) {
    WhaleCapturedShow(area, *this, true);
    // The name must match an entry of the list exactly, since erasing at end() is undefined.
    muted.erase(std::find(muted.begin(), muted.end(), name));
  };
  switch (model->WhaleType) {
    case WhaleType::BlueWhale: choose(blueWhaleArea, "BlueWhale"); break;
    case WhaleType::SpermWhale: choose(spermWhaleArea, "SpermWhale"); break;
    case WhaleType::Beluga: choose(belugaArea, "Beluga"); break;
    default: break;
  }
  // The flag is written on each output track, not just the muted ones, which also lifts the mute
  // an earlier play set. Tracks with other names are therefore unmuted.
  for (const auto& track : timeline->GetOutputTracks()) {
    track->muted = std::find(muted.begin(), muted.end(), track->name) != muted.end();
  }

  if (const auto name = userNameTxt.Get(*this)) name->SetText(model->UserName);
  if (const auto value = tokenValueTxt.Get(*this)) {
    // Groups thousands and keeps up to four decimals without trailing zeros: 1234.5 becomes
    // 1,234.5.
    value->SetText(plat::Format("{0:#,##0.####}", model->TokenValue));
    const auto label = value->text.Get(*value);
    const auto group = rewardLayoutGroup.Get(*this);
    if (label && group) {
      // Measured after SetText, so that the width is that of the new value.
      const float width = plat::LayoutRebuilder::GetPreferredWidth(label->gameObject());
      const auto maximum = static_cast<float>(value->maxWidth);
      if (width > maximum) {
        // Splits the excess into equal negative paddings: a width of 260 against a maximum of 200
        // gives -30 on each side. The cast drops the fraction towards zero, so an excess of 61
        // also gives -30.
        const auto padding = static_cast<float>(static_cast<int>(-(width - maximum) * 0.5f));
        group->paddingLeft = padding;
        group->paddingRight = padding;
      }
    }
  }
  // The scroll writes offsets into these copies, one per line image, and so leaves the source
  // material untouched.
  if (lineMaterial) {
    _copiedMaterial1 = std::make_shared<plat::Material>(*lineMaterial);
    _copiedMaterial2 = std::make_shared<plat::Material>(*lineMaterial);
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
  co_await pattern;
}

void UIWhaleCapturedCutScene::StartLineAnim() {
  // forget: the scroll ends with the cut scene's end or destruction
  StartLineAnimAsync(GetCancellationTokenOnDestroy()).Forget();
}

// Scrolls both lines once per frame until cancelled. The linked source lets two things stop it:
// the token passed in, and StopLineAnim through _animationCts.
plat::Task<> UIWhaleCapturedCutScene::StartLineAnimAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  float elapsed = 0.0f;
  auto source = std::make_shared<plat::CancellationTokenSource>(plat::CancellationTokenSource::CreateLinkedTokenSource({cancelToken}));
  _animationCts = source;
  try {
    while (!source->IsCancellationRequested()) {
      elapsed += plat::Time::deltaTime();
      // Speed grows linearly to TargetSpeed over AccelerationTime and then stays there. Halfway
      // through, the speed is half and the distance, elapsed times speed, is a quarter of what it
      // is at the end of the ramp.
      const float speed = TargetSpeed * std::clamp(elapsed / AccelerationTime, 0.0f, 1.0f);
      const float travelled = elapsed * speed;
      // Keeps the fractional part, so 2.3 becomes 0.3 and the offset stays below 1 however long
      // the scroll runs.
      const float offset = travelled - std::floor(travelled);
      for (const auto& [copy, image] : {std::pair{_copiedMaterial1, line1Img.Get(*this)}, std::pair{_copiedMaterial2, line2Img.Get(*this)}}) {
        if (copy) copy->SetTextureOffset(OffsetPropertyName, {offset, 0.0f});
        if (image) image->set_material(copy);
      }
      auto frame = plat::Yield(plat::PlayerLoopTiming::Update, source->Token());
      co_await frame;
    }
  } catch (const plat::OperationCanceledException&) {
    // stopped by the end or the destruction
  }
  source->Dispose();
  // Cleared only if it is still this run's source, so that a newer run's source is not dropped.
  if (_animationCts == source) _animationCts.reset();
}

void UIWhaleCapturedCutScene::StopLineAnim() {
  if (!_animationCts) return;
  // The member is emptied before Cancel, so a loop that resumes during the call finds it already
  // cleared, and the local pointer keeps the source alive until Cancel returns. A second stop
  // returns at the test above.
  const auto source = std::move(_animationCts);
  source->Cancel();
}

plat::Task<> UIWhaleCapturedCutScene::EndPlayAsync(plat::CancellationToken cancelToken) {
  // Must come before the materials are destroyed, because the running loop writes to them each
  // frame.
  StopLineAnim();
  plat::Material::Destroy(_copiedMaterial1);
  plat::Material::Destroy(_copiedMaterial2);
  if (lineMaterial) lineMaterial->SetTextureOffset(OffsetPropertyName, {0.0f, 0.0f});
  // InitializeAsync sets the padding only for a value that is too wide, so a short value in the
  // next play would otherwise inherit the negative padding.
  if (const auto group = rewardLayoutGroup.Get(*this)) {
    group->paddingLeft = 0.0f;
    group->paddingRight = 0.0f;
  }
  plat::Task<> end = UIGameCutScene::EndPlayAsync(std::move(cancelToken));
  co_await end;
}

}  // namespace nerolu
