// The mint page view's presentation on a hand-linked rig: the DSR meter drawn onto its
// arrow (with and without a centre, and nothing without an arrow), the background scaled
// when the screen changes between frames, the selection effect on the stepped clock (the
// material copy's "_Height", the remembered material given back, the side's animation on
// track 0, none once the mint animation started), the images following the pedestal bones
// only after the start signal and only with a world camera, the timelines' signals calling
// the page's receivers through the signal table, and the parameter cache kept or dropped
// by the next page's name.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/pages/tackle/mint/TackleMintGeometry.h"
#include "game/pages/tackle/mint/UITackleMintSignalReceiver.h"
#include "platform/engine/Time.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/layout/RectGeometry.h"
#include "tests/game/pages/mint/MintPageRig.h"

namespace nerolu::test {
namespace {

float RotationZ(const plat::Transform& t) { return glm::degrees(glm::eulerAngles(t.localRotation()).z); }

TEST(MintPresentationTest, TheMeterIsDrawnOntoItsArrowAboutItsCentre) {
  MintPageRig rig;
  const auto arrow = rig.arrowObject->GetComponent<plat::RectTransform>();
  struct Case {
    int dsr;
    bool centre;
  };
  for (const Case c : {Case{0, false}, Case{50, true}, Case{100, true}, Case{73, false}}) {
    SCOPED_TRACE(c.dsr);
    rig.page->dsrMeterCenterRect.Set(c.centre ? rig.centreObject->GetComponent<plat::RectTransform>() : nullptr);
    rig.centreObject->GetComponent<plat::RectTransform>()->anchoredPosition = {10.0f, -20.0f};
    rig.viewModel->DsrNum = c.dsr;
    rig.page->SetDsr();
    const auto want = TackleMintGeometry::Meter(c.dsr, c.centre ? glm::vec2(10.0f, -20.0f) : glm::vec2(0.0f));
    EXPECT_NEAR(arrow->anchoredPosition.x, want.position.x, 1e-4);
    EXPECT_NEAR(arrow->anchoredPosition.y, want.position.y, 1e-4);
    EXPECT_NEAR(RotationZ(*arrow), want.rotationZ, 1e-3);
  }
  // DSR 50 about (10, -20): straight up, not turned.
  rig.page->dsrMeterCenterRect.Set(rig.centreObject->GetComponent<plat::RectTransform>());
  rig.viewModel->DsrNum = 50;
  rig.page->SetDsr();
  EXPECT_NEAR(arrow->anchoredPosition.x, 10.0f, 1e-4);
  EXPECT_NEAR(arrow->anchoredPosition.y, 42.0f, 1e-4);
  EXPECT_NEAR(RotationZ(*arrow), 0.0f, 1e-3);
  // Without an arrow nothing is drawn.
  rig.page->dsrArrowRect.Set(nullptr);
  rig.viewModel->DsrNum = 5;
  const auto before = arrow->anchoredPosition;
  rig.page->SetDsr();
  EXPECT_EQ(arrow->anchoredPosition, before);
}

TEST(MintPresentationTest, TheBackgroundFollowsAScreenChangeAtTheNextFrame) {
  MintPageRig rig;
  const auto& bg = rig.bg->transform();
  plat::Screen::SetResolution(1080, 1920);
  rig.page->UpdateSpineBgScale();
  EXPECT_EQ(bg.localScale(), glm::vec3(1.0f));
  rig.page->AfterLateUpdate();
  plat::Screen::SetResolution(1920, 1080);
  rig.page->AfterLateUpdate();
  EXPECT_EQ(bg.localScale(), glm::vec3(2.0f, 1.0f, 1.0f));
  plat::Screen::SetResolution(720, 1280);  // kept as it was
  rig.page->AfterLateUpdate();
  EXPECT_EQ(bg.localScale(), glm::vec3(2.0f, 1.0f, 1.0f));
  plat::Screen::SetResolution(1440, 2560);
  rig.page->AfterLateUpdate();
  EXPECT_NEAR(bg.localScale().y, 1.3f, 1e-6);
  EXPECT_EQ(bg.localScale().x, 1.0f);
}

TEST(MintPresentationTest, TheSelectionEffectRunsItsDurationThenPlaysTheSidesAnimation) {
  MintPageRig rig;
  auto original = std::make_shared<plat::Material>("ImageMaterial");
  rig.leftImage->set_material(original);
  auto effect = rig.page->SetTackleMaterialAsync(false);
  const auto during = rig.leftImage->material();
  ASSERT_NE(during, nullptr);
  EXPECT_NE(during, original);
  EXPECT_NE(during, rig.page->tackleSelectMaterial);  // a copy of its own
  EXPECT_GE(during->GetFloat("_Height"), TackleMintGeometry::tackleStartValue);
  float previous = during->GetFloat("_Height");
  for (int frame = 0; frame < 2; ++frame) {
    rig.engine.StepFrame();
    EXPECT_GT(during->GetFloat("_Height"), previous);
    EXPECT_LT(during->GetFloat("_Height"), TackleMintGeometry::tackleEndValue);
    previous = during->GetFloat("_Height");
    EXPECT_EQ(rig.skeleton->AnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(rig.leftImage->material(), during);
  }
  rig.engine.StepFrames(3);  // 0.4 s have passed by now
  EXPECT_TRUE(effect.IsCompleted());
  EXPECT_EQ(rig.leftImage->material(), original);
  const auto* track = rig.skeleton->AnimationState()->GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->animationName, "Tackle_L");
  EXPECT_FALSE(track->loop);

  // Once the mint animation began, a running effect ends without its animation.
  rig.skeleton->AnimationState()->ClearTrack(0);
  auto right = rig.page->SetTackleMaterialAsync(true);
  rig.page->PlayMintAsync().Forget();  // no timeline player linked: only the flag
  EXPECT_TRUE(rig.page->IsSkipAnimation());
  rig.engine.StepFrames(5);
  EXPECT_TRUE(right.IsCompleted());
  EXPECT_EQ(rig.skeleton->AnimationState()->GetCurrent(0), nullptr);
}

TEST(MintPresentationTest, TheImagesFollowThePedestalsOnlyAfterTheStartSignalAndWithAWorldCamera) {
  MintPageRig rig;
  plat::Screen::SetResolution(1080, 1920);
  rig.page->AfterLateUpdate();
  const glm::vec3 resting(7.0f, 8.0f, 0.0f);
  rig.leftImage->transform().set_localPosition(resting);
  rig.page->AfterLateUpdate();
  EXPECT_EQ(rig.leftImage->transform().localPosition(), resting);  // before the start signal

  rig.page->OnStartTackleMint();
  rig.page->AfterLateUpdate();
  EXPECT_EQ(rig.leftImage->transform().localPosition(), resting);  // no world camera yet

  rig.camera->set_orthographic(true);
  rig.cameraObject->transform().set_localPosition({0.0f, 0.0f, -10.0f});
  rig.pageCanvas->set_worldCamera(rig.camera);
  rig.page->AfterLateUpdate();
  const auto expect = [&](const char* bone, float offset) {
    const auto world = rig.skeleton->BoneWorldPosition(bone);
    const auto local = plat::ScreenPointToLocalPointInRectangle(*rig.canvasObject->rectTransformOrNull(),
                                                                glm::vec2(rig.camera->WorldToScreenPoint(*world)), rig.camera.get());
    return glm::vec3(local->x, local->y * 100.0f - offset, 0.0f);
  };
  const auto left = expect(UITackleMint::leftBoneName, 240.0f);
  const auto right = expect(UITackleMint::rightBoneName, 236.0f);
  EXPECT_NE(left, resting);
  EXPECT_EQ(rig.leftImage->transform().localPosition(), left);
  EXPECT_EQ(rig.leftCollect->transform().localPosition(), left);
  EXPECT_EQ(rig.rightImage->transform().localPosition(), right);
  EXPECT_EQ(rig.rightCollect->transform().localPosition(), right);
  EXPECT_LT(left.x, right.x);
}

TEST(MintPresentationTest, TimelineSignalsCallThePagesReceiversByName) {
  MintPageRig rig;
  auto directorObject = plat::GameObject::CreateUI("MintDirector", rig.pageObject.get());
  auto receiver = directorObject->AddComponent<UITackleMintSignalReceiver>();
  receiver->bindings = {{"MintStart", "OnStartTackleMint"}, {"Other", "NoSuchMethod"}};
  auto director = directorObject->AddComponent<plat::PlayableDirector>();
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = 0.5;
  for (const char* signal : {"Other", "MintStart"}) {
    auto emitter = std::make_shared<plat::SignalEmitter>(signal, 0.25);
    emitter->asset = std::make_shared<plat::SignalAsset>();
    emitter->asset->name = signal;
    timeline->markers.push_back(emitter);
  }
  director->set_playableAsset(timeline);
  EXPECT_FALSE(rig.page->IsExecuteLateUpdateLogic());
  director->Play();
  rig.engine.StepFrames(3);
  EXPECT_TRUE(rig.page->IsExecuteLateUpdateLogic());
  EXPECT_NE(UITackleMint::SignalMethod("OnFinishTackleMint"), nullptr);
  EXPECT_EQ(UITackleMint::SignalMethod("OnClickMintBtn"), nullptr);  // only the table's receivers
}

TEST(MintPresentationTest, LeavingForTheAcquisitionPageDropsTheParameterCacheByItsPageName) {
  MintPageRig rig;
  struct Case {
    const char* next;
    bool dropped;
  };
  for (const Case c : {Case{"tackle_box_get", false}, Case{"TackleDetail", false}, Case{"TackleBoxGet", true}}) {
    SCOPED_TRACE(c.next);
    rig.page->SetPageParameterCache(std::any(7));
    auto leave = rig.page->TerminateMainUIAsync(c.next, "TackleMint", {});
    EXPECT_TRUE(leave.IsCompleted());
    EXPECT_EQ(!rig.page->PageParameterCache.has_value(), c.dropped);
  }
}

}  // namespace
}  // namespace nerolu::test
