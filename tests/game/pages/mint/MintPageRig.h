#pragma once
// A tackle mint page view outside the page system, for its presentation: the view on an
// object of its own with the scene parts it draws on linked by hand (the meter's arrow and
// centre, the skeleton with its two pedestal bones and selection animations, the parents'
// images and collect marks, the canvas with its world camera, the background, the cost
// row), an offline view model injected, and the engine stepping frames of a fixed length.

#include <memory>

#include "game/pages/tackle/mint/UITackleMint.h"
#include "game/pages/tackle/mint/UITackleMintMainViewModel.h"
#include "game/pages/tackle/mint/UITackleMintTestMainViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/render/Camera.h"

namespace nerolu::test {

struct MintPageRig {
  static plat::EngineSettings Settings() {
    plat::EngineSettings s;
    s.stepDelta = 0.125f;  // exact in binary: elapsed times add up without rounding
    return s;
  }

  MintPageRig() {
    canvasObject = plat::GameObject::CreateUI("Canvas");
    pageCanvas = canvasObject->AddComponent<plat::Canvas>();
    cameraObject = plat::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<plat::Camera>();
    pageObject = plat::GameObject::CreateUI("UITackleMint", canvasObject.get());
    page = pageObject->AddComponent<UITackleMint>();
    const auto child = [&](const char* name) { return plat::GameObject::CreateUI(name, pageObject.get()); };
    arrowObject = child("Arrow");
    centreObject = child("Centre");
    page->dsrArrowRect.Set(arrowObject->GetComponent<plat::RectTransform>());
    skeletonObject = child("SpineBg");
    skeleton = skeletonObject->AddComponent<plat::SkeletonRenderer>();
    auto data = std::make_shared<plat::SkeletonData>();
    data->AddBone("root", "", 0, 0);
    data->AddBone(UITackleMint::leftBoneName, "root", -2.5f, -1.2f);
    data->AddBone(UITackleMint::rightBoneName, "root", 2.5f, -1.2f);
    data->AddAnimation("Tackle_L", 0.5f);
    data->AddAnimation("Tackle_R", 0.5f);
    skeleton->set_skeletonData(data);
    page->skeletonGraphic.Set(skeleton);
    leftImageObject = child("LeftImage");
    leftImage = leftImageObject->AddComponent<plat::RawImage>();
    rightImageObject = child("RightImage");
    rightImage = rightImageObject->AddComponent<plat::RawImage>();
    page->leftTackleImage.Set(leftImage);
    page->rightTackleImage.Set(rightImage);
    leftCollect = child("LeftCollect");
    rightCollect = child("RightCollect");
    page->leftCollect.Set(leftCollect->GetComponent<plat::Transform>());
    page->rightCollect.Set(rightCollect->GetComponent<plat::Transform>());
    bg = child("Bg");
    page->spineBg.Set(bg->GetComponent<plat::Transform>());
    page->canvas.Set(pageCanvas);
    page->tackleSelectMaterial = std::make_shared<plat::Material>("TackleSelect");
    leftDirectorObject = child("LeftDirector");
    leftDirector = leftDirectorObject->AddComponent<plat::PlayableDirector>();
    page->leftTackleDirector.Set(leftDirector);

    plat::di::ContainerBuilder builder;
    builder.Register<UITackleMintMainViewModel>([vm = viewModel](plat::di::IObjectResolver&) { return vm; });
    container = builder.Build();
    page->Inject(*container);
  }

  plat::Engine engine{Settings()};
  std::shared_ptr<UITackleMintMainViewModel> viewModel = std::make_shared<UITackleMintTestMainViewModel>();
  std::shared_ptr<plat::di::Container> container;
  std::shared_ptr<plat::GameObject> canvasObject, cameraObject, pageObject, arrowObject, centreObject, skeletonObject;
  std::shared_ptr<plat::GameObject> leftImageObject, rightImageObject, leftCollect, rightCollect, bg, leftDirectorObject;
  std::shared_ptr<plat::Canvas> pageCanvas;
  std::shared_ptr<plat::Camera> camera;
  std::shared_ptr<UITackleMint> page;
  std::shared_ptr<plat::SkeletonRenderer> skeleton;
  std::shared_ptr<plat::RawImage> leftImage, rightImage;
  std::shared_ptr<plat::PlayableDirector> leftDirector;
};

}  // namespace nerolu::test
