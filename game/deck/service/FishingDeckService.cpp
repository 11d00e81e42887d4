/*
 * Connects pages, events and the container to the deck view. InjectChild resolves the shared
 * objects and copies the deck's share onto it, events subscribed at Awake are passed straight on,
 * and the open and close calls are awaited on the deck. Offset presets from the settings place
 * both the default camera and the capture camera. Injection has to come before
 * InitializeDeckAsync, which needs the camera provider, the settings and the view model to place
 * the camera.
 */
#include "game/deck/service/FishingDeckService.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/device/Clipboard.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

// The injected pointers and the event handle are not copied: a clone has to be injected itself and
// subscribes at its own Awake. The capture texture is shared with the source.
FishingDeckService::FishingDeckService(const FishingDeckService& other)
    : Cloneable(other),
      fishingDeck(kiv::ComponentLink<FishingDeck>::CopyFor(other.fishingDeck, other)),
      deckCaptureCamera(kiv::ComponentLink<plat::Camera>::CopyFor(other.deckCaptureCamera, other)),
      deckCaptureTexture(other.deckCaptureTexture) {}

std::shared_ptr<FishingDeck> FishingDeckService::GetFishingDeck() const { return fishingDeck.Get(*this); }

void FishingDeckService::Awake() {
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Awake();
  // The handler holds a weak pointer, so the subscription neither keeps the service alive nor
  // calls into one that is gone.
  const std::weak_ptr<FishingDeckService> weak = std::static_pointer_cast<FishingDeckService>(SharedSelf());
  eventHandle_ = kiv::KivEvent::Subscribe(
      this,
      kiv::KivEvent::Handler([weak](const kiv::EventParameter& ep) {
        if (const auto self = weak.lock()) self->OnEvent(ep);
      }),
      FishingDeckConst::EventAtt);
}

void FishingDeckService::OnDestroy() {
  kiv::KivEvent::UnSubscribe(eventHandle_);
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::OnDestroy();
}

void FishingDeckService::Dispose() {
  // OnDestroy and Dispose both drop the same handle, and both do it ahead of the base class's own
  // teardown, so no deck event is subscribed while that runs.
  kiv::KivEvent::UnSubscribe(eventHandle_);
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
}

void FishingDeckService::InjectChild(plat::di::IObjectResolver& resolver) {
  // Pointers already set are kept, so an assigned view model wins over the container's, and a
  // repeated call resolves only what is still missing.
  if (!_viewModel) _viewModel = resolver.TryResolve<FishingDeckViewModel>();
  if (!_deckSettings) _deckSettings = resolver.TryResolve<FishingDeckSettings>();
  if (!_cameraProvider) _cameraProvider = resolver.TryResolve<kiv::CameraProvider>();
  if (!_touchGestureDispatcher) _touchGestureDispatcher = resolver.TryResolve<kiv::TouchGestureDispatcher>();
  InjectChild();
}

// Overwrites the deck's three pointers with the ones held here, nulls included, so it has to run
// again after any of them changes. The camera provider is not passed on.
void FishingDeckService::InjectChild() {
  const auto deck = GetFishingDeck();
  if (!deck) return;
  deck->_viewModel = _viewModel;
  deck->deckSettings = _deckSettings;
  deck->_touchGestureDispatcher = _touchGestureDispatcher;
}

void FishingDeckService::OnEvent(const kiv::EventParameter& ep) {
  if (const auto deck = GetFishingDeck()) deck->OnEvent(ep);
}

plat::Task<> FishingDeckService::InitializeDeckAsync(plat::CancellationToken cancelToken) {
  const auto deck = GetFishingDeck();
  if (deck) {
    auto init = deck->InitializeAsync(cancelToken);
    co_await init;
  }
  // Read after the await, so the offsets are those in force once the deck has initialised. The
  // camera is placed even without a deck. A preset of (0, 1, 0) and a DetailOffsetPos of (0, 0.5,
  // 0) give (0, 1.5, 0); without settings the preset counts as zero, and without a view model both
  // do.
  const auto vm = _viewModel;
  const glm::vec3 preset = _deckSettings && vm ? _deckSettings->GetOffsetPos(vm->OffsetPosKeyString) : glm::vec3(0.0f);
  SetOffsetPos(preset + (vm ? vm->DetailOffsetPos : glm::vec3(0.0f)));
}

void FishingDeckService::SetOffsetPosKey(const std::string& offsetPos) {
  // Uses the preset alone: DetailOffsetPos, which InitializeDeckAsync adds, is not part of the
  // position set here.
  SetOffsetPos(_deckSettings ? _deckSettings->GetOffsetPos(offsetPos) : glm::vec3(0.0f));
}

void FishingDeckService::SetOffsetPos(glm::vec3 position) {
  // Without a provider or a default camera the call has no effect, and the position is not kept
  // for later.
  if (!_cameraProvider) return;
  if (const auto camera = _cameraProvider->GetDefaultCamera()) camera->transform().set_position(position);
}

plat::Task<> FishingDeckService::OpenAsync(std::function<void()> onAnimationEnd, plat::CancellationToken cancelToken) {
  // With no deck the task finishes without calling onAnimationEnd, so a caller should wait on the
  // task and not on the callback alone. CloseAsync behaves the same way.
  if (const auto deck = GetFishingDeck()) {
    auto open = deck->OpenAsync(std::move(onAnimationEnd), cancelToken);
    co_await open;
  }
}

plat::Task<> FishingDeckService::BackOpenAsync(std::function<void()> onAnimationEnd,
                                               plat::CancellationToken cancelToken) {
  // Coming back to a page plays the same opening as entering it; BackCloseAsync pairs with
  // CloseAsync likewise.
  auto open = OpenAsync(std::move(onAnimationEnd), cancelToken);
  co_await open;
}

plat::Task<> FishingDeckService::CloseAsync(bool isHide, std::function<void()> onAnimationEnd,
                                            plat::CancellationToken cancelToken) {
  if (const auto deck = GetFishingDeck()) {
    auto close = deck->CloseAsync(isHide, std::move(onAnimationEnd), cancelToken);
    co_await close;
  }
}

plat::Task<> FishingDeckService::BackCloseAsync(bool isHide, std::function<void()> onAnimationEnd,
                                                plat::CancellationToken cancelToken) {
  auto close = CloseAsync(isHide, std::move(onAnimationEnd), cancelToken);
  co_await close;
}

// The push and pop hooks and the two display calls return a task that is already complete, so
// awaiting them adds no delay to a page change.
plat::Task<> FishingDeckService::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> FishingDeckService::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> FishingDeckService::DisplayDefaultAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> FishingDeckService::DisplayCenterAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

void FishingDeckService::OpenForce() {
  if (const auto deck = GetFishingDeck()) deck->OpenForce();
}
void FishingDeckService::CloseForce() {
  if (const auto deck = GetFishingDeck()) deck->CloseForce();
}
void FishingDeckService::SetLandDistanceRate(float rate) {
  if (const auto deck = GetFishingDeck()) deck->SetLandDistanceRate(rate);
}

std::shared_ptr<plat::RenderTexture> FishingDeckService::GetDeckCaptureTexture(const std::string& offsetPos) {
  const auto camera = deckCaptureCamera.Get(*this);
  const auto deck = GetFishingDeck();
  if (camera) {
    // Only the capture camera is moved, so the default camera keeps its place during a capture.
    camera->transform().set_position(_deckSettings ? _deckSettings->GetOffsetPos(offsetPos) : glm::vec3(0.0f));
    camera->gameObject().SetActive(true);
  }
  if (deck) {
    // The deck has to be active, open and opaque before Render, because the picture shows whatever
    // state it is in at that moment.
    deck->SetActiveDeck(true);
    deck->OpenForce();
    deck->SetDeckAlpha(1.0f);
  }
  if (camera) {
    // Without a capture texture the camera keeps its present target, and the method returns null.
    if (deckCaptureTexture) camera->set_targetTexture(deckCaptureTexture);
    camera->Render();
  }
  if (deck) {
    // The deck ends up transparent, closed and inactive whatever its state before the call; one
    // that was on show has to be shown again by the caller.
    deck->SetDeckAlpha(0.0f);
    deck->CloseForce();
    deck->SetActiveDeck(false);
  }
  if (camera) camera->gameObject().SetActive(false);
  return deckCaptureTexture;
}

std::string FishingDeckService::DumpDeckInfo() {
  std::string text = "== Deck Cell Info ================== \n";
  const auto vm = _viewModel;
  if (vm)
    for (const auto& cell : vm->DeckCellViewModelList) {
      if (!cell) continue;
      // An id that is not set prints as empty text, so a cell at position 3 with neither gives
      // "DeckPosition:3 LandId: TackleId:".
      text += "DeckPosition:" + std::to_string(cell->DeckPosition.Value) +
              " LandId:" + cell->LandId.Value.value_or(std::string()) +
              " TackleId:" + cell->TackleId.Value.value_or(std::string()) + "\n";
    }
  text += "== Deck Cell Enable Info ================== \n";
  if (const auto deck = GetFishingDeck())
    for (std::int32_t p = 1; p <= 16; ++p) {
      // A position without a cell gets no line, so gaps in the numbers from 1 to 16 mark missing
      // cells.
      if (!deck->GetCell(DeckPosition(p))) continue;
      text += "DeckPosition:" + std::to_string(p) +
              " IsEnableCell:" + (deck->IsEnableDeckCell(DeckPosition(p)) ? "True" : "False") + "\n";
    }
  plat::Clipboard::set_text(text);
  return text;
}

void FishingDeckService::OnLifeTimeEnd(const kiv::CommonParameter& ep) {
  // The end of any other lifetime leaves the gesture dispatcher's settings alone.
  if (ep.Id != kiv::LifeTime::Page) return;
  if (_touchGestureDispatcher) _touchGestureDispatcher->SetConfigData();
}

}  // namespace nerolu
