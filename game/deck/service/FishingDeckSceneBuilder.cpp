/*
 * Assembles the deck's object tree in code and returns the service at its root. Build nests the
 * three offset transforms above the cell area, makes one cell for each layout position, then adds
 * the backgrounds, the clip player and the capture camera. SceneCell hangs the parts under the
 * cell object and sets the links through which the cell and its parts reach them. Once these
 * objects exist, the deck component receives its links, and the service is added last to point at
 * the deck and the camera.
 */
#include "game/deck/service/FishingDeckSceneBuilder.h"

#include <cmath>

#include "game/deck/background/FishingDeckBgBase.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/grid/DeckPositionLayout.h"
#include "game/deck/parts/FishingDeckBubble.h"
#include "game/deck/parts/FishingDeckIcon.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/parts/FishingDeckLand.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/parts/FishingDeckTapGauge.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/Transform.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

namespace {

std::shared_ptr<plat::GameObject> SceneChild(plat::GameObject& parent, const std::string& name) {
  return plat::GameObject::Create(name, &parent);
}

// A cell's parts, each a child object; land and tackle carry a sprite renderer.
std::shared_ptr<FishingDeckCell> SceneCell(plat::GameObject& area, int position) {
  auto root = SceneChild(area, "CellRoot" + std::to_string(position));
  int row = 0;
  int col = 0;
  (void)DeckPositionLayout::TryGetRowCol(position, row, col);
  // The grid offset sits on the parent, which leaves the cell object's own local transform free of
  // it. Column 2 and row 2 map to the origin, and y falls as the row grows: row 1, column 3 gives
  // (1, 1).
  root->transform().set_localPosition({static_cast<float>(col - 2), static_cast<float>(2 - row), 0.0f});
  auto object = SceneChild(*root, "Cell");
  auto cell = object->AddComponent<FishingDeckCell>();
  cell->deckPosition = position;
  // Makes a child of the cell object and links its transform. The pointer shares ownership with
  // the child object while pointing at its transform, so a holder of a copy keeps the whole object
  // alive.
  auto part = [&](const char* name, kiv::ComponentLink<plat::Transform>& link) {
    auto child = SceneChild(*object, name);
    link.Set(std::shared_ptr<plat::Transform>(child, &child->transform()));
    return child;
  };
  auto landObject = part("Land", cell->land);
  cell->landSprite.Set(landObject->AddComponent<plat::SpriteRenderer>());
  // The land is drawn inside the cell's sprite mask.
  SceneChild(*landObject, "LandMask")->AddComponent<plat::SpriteMask>()->sprite = "land_mask";
  auto landPart = landObject->AddComponent<FishingDeckLand>();
  landPart->_transAnimation.Set(landObject->AddComponent<plat::ClipAnimation>());
  auto tackleObject = part("Tackle", cell->tackle);
  auto thumbnail = SceneChild(*tackleObject, "Thumbnail")->AddComponent<plat::SpriteRenderer>();
  // One renderer serves two links: the cell's tackleThumbnail here and the tackle part's
  // tackleSprite below.
  cell->tackleThumbnail.Set(thumbnail);
  // The tackle part: its skeleton (empty until the cell builds the tackle's animation),
  // the thumbnail and the clip player that moves it.
  auto tacklePart = tackleObject->AddComponent<FishingDeckTackle>();
  tacklePart->tackleAnimation.Set(SceneChild(*tackleObject, "Animation")->AddComponent<plat::SkeletonRenderer>());
  tacklePart->tackleSprite.Set(thumbnail);
  auto tackleClips = tackleObject->AddComponent<plat::ClipAnimation>();
  tackleClips->AddState("Default", 0.0f);
  tacklePart->_transAnimation.Set(tackleClips);
  // Has to follow the tackleAnimation link above: the capture reads through that link and would
  // store null without it.
  tacklePart->SetAnimationState();
  auto addObject = part("AddCell", cell->addCell);
  cell->emptyCell.Set(addObject->AddComponent<plat::SpriteRenderer>());
  // The item part: its canvas and the picture, with the loading marker and failure text.
  auto itemObject = part("Item", cell->item);
  auto itemPart = itemObject->AddComponent<FishingDeckItem>();
  itemPart->canvas.Set(itemObject->AddComponent<plat::Canvas>());
  auto imageObject = SceneChild(*itemObject, "ItemImage");
  auto image = imageObject->AddComponent<UIUrlImage>();
  image->SetItemImage(imageObject->AddComponent<plat::RawImage>());
  auto itemLoading = SceneChild(*itemObject, "ItemLoading");
  image->loadingImage.Set(std::shared_ptr<plat::Transform>(itemLoading, &itemLoading->transform()));
  auto itemFailed = SceneChild(*itemObject, "ItemFailed");
  // Of the two status objects only the failure text is switched off here; the loading marker is
  // left as created.
  itemFailed->SetActive(false);
  image->failedText.Set(std::shared_ptr<plat::Transform>(itemFailed, &itemFailed->transform()));
  itemPart->itemImage.Set(image);
  auto iconObject = part("Icon", cell->icon);
  iconObject->AddComponent<FishingDeckIcon>()->iconSprite.Set(iconObject->AddComponent<plat::SpriteRenderer>());
  auto bubbleObject = part("Bubble", cell->bubble);
  auto bubblePart = bubbleObject->AddComponent<FishingDeckBubble>();
  bubblePart->bubbleImage.Set(SceneChild(*bubbleObject, "BubbleImage")->AddComponent<plat::SpriteRenderer>());
  // Loading gets no component of its own here; the cell is given just its transform.
  part("Loading", cell->loading);
  auto sprayObject = part("Spray", cell->spray);
  sprayObject->AddComponent<plat::SpriteRenderer>();
  auto sprayClips = sprayObject->AddComponent<plat::ClipAnimation>();
  // The length comes from the cell's own constant, so the spray clip follows when that value
  // changes.
  sprayClips->AddState("PlayAnimation", FishingDeckCell::AnimationDuration);
  cell->spriteSprayAnimator.Set(sprayClips);
  part("HitRate", cell->hitRate)->SetActive(false);   // in-game parts start hidden
  auto gaugeObject = part("TapGauge", cell->tapGauge);
  gaugeObject->SetActive(false);
  auto gauge = gaugeObject->AddComponent<FishingDeckTapGauge>();
  // The gauge's area is the very object that carries the gauge, so ShowGauge and HideGauge switch
  // their own object on and off.
  gauge->gaugeAreaObject.Set(std::shared_ptr<plat::Transform>(gaugeObject, &gaugeObject->transform()));
  gauge->gaugeImage.Set(SceneChild(*gaugeObject, "GaugeImage")->AddComponent<plat::Image>());
  return cell;
}

}  // namespace

std::shared_ptr<FishingDeckService> FishingDeckSceneBuilder::Build(plat::GameObject* parent,
                                                                   const FishingDeckSceneClips& clips) {
  auto root = plat::GameObject::Create("FishingDeckService", parent);
  auto deckObject = SceneChild(*root, "FishingDeck");
  auto resolution = SceneChild(*deckObject, "ResolutionScaleOffset");
  auto cellNum = SceneChild(*resolution, "CellNumScaleOffset");
  auto pinch = SceneChild(*cellNum, "PinchInOutScaleOffset");
  auto area = SceneChild(*pinch, "DeckCellArea");
  auto bgRoot = SceneChild(*deckObject, "Bg");
  std::vector<std::shared_ptr<FishingDeckCell>> cells;
  // Positions count from 1 and the cells are pushed in that order, so index 0 of the list, and
  // later of deckCellList, holds position 1 and index 4 holds position 5.
  for (int p = 1; p <= DeckPositionLayout::PositionCount; ++p) cells.push_back(SceneCell(*area, p));
  auto blue = SceneChild(*bgRoot, "BlueBg")->AddComponent<FishingDeckBgBase>();
  auto tile = SceneChild(*bgRoot, "TileBg")->AddComponent<FishingDeckBgBase>();
  // Blue is left on and Tile is switched off, so the two backgrounds do not start out together.
  tile->gameObject().SetActive(false);
  auto player = deckObject->AddComponent<plat::ClipAnimation>();
  // Only the pairs passed in become states; the default pair for DeckMoveUp, for one, registers a
  // state lasting a quarter of a second.
  for (const auto& [name, length] : clips.clips) player->AddState(name, length);
  auto captureObject = SceneChild(*root, "DeckCaptureCamera");
  auto capture = captureObject->AddComponent<plat::Camera>();
  // The camera's object stays inactive between captures; GetDeckCaptureTexture turns it on for a
  // single render and off again.
  captureObject->SetActive(false);

  auto deck = deckObject->AddComponent<FishingDeck>();
  // Shares ownership of the object while pointing at its transform, as the part helper in
  // SceneCell does.
  auto link = [](const std::shared_ptr<plat::GameObject>& o) {
    return std::shared_ptr<plat::Transform>(o, &o->transform());
  };
  deck->deckCellArea.Set(link(area));
  deck->bg.Set(link(bgRoot));
  deck->resolutionScaleOffset.Set(link(resolution));
  deck->cellNumScaleOffset.Set(link(cellNum));
  deck->pinchInOutScaleOffset.Set(link(pinch));
  deck->simpleAnimation.Set(player);
  for (const auto& cell : cells) {
    deck->deckCellList.emplace_back();
    deck->deckCellList.back().Set(cell);
    // SceneCell has finished placing the cell by now, so the position saved is the one it was
    // built with.
    cell->SaveDefaultPosition();
  }
  // Each entry is pushed with an empty link and filled through back(), which means the entry just
  // added. Keep every push next to its Set: pushing both entries first would send both backgrounds
  // to the Tile entry.
  deck->bgList.push_back({FishingDeckBgType::Blue, {}});
  deck->bgList.back().bg.Set(blue);
  deck->bgList.push_back({FishingDeckBgType::Tile, {}});
  deck->bgList.back().bg.Set(tile);

  auto service = root->AddComponent<FishingDeckService>();
  service->fishingDeck.Set(deck);
  service->deckCaptureCamera.Set(capture);
  return service;
}

}  // namespace nerolu
