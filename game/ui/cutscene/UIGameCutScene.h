#pragma once
// The base of the game's cut scenes: a timeline cut scene (Base, kiv::UITimeLineCutScene
// unless given) that holds the view model of type VM (none for void) the container injects
// when the provider makes it, binds the template's buttons and its timelines' signals to
// handlers by name, moves its parts to the cut-scene sorting layers when it is made, swaps
// the title's outline material for the Chinese locales, and binds the view model last.
//
// Handlers by name: a template's button names its handler
// ({"$type": "Button", "onClick": "OnClickCloseBtn"}) and a timeline's marker names its
// signal ({"name": "StartHeartAnim", "time": 0.5}); each view passes its table of names and
// member functions without arguments when it registers (RegisterGameCutSceneComponent,
// GameCutSceneRegistration.h). "Close" (EndPlayByClose: the play marked ended, nothing
// hidden) is in every table. When the cut scene is made from its template, every button
// of its tree that names a handler is bound, and so is every director of its tree: a marker
// the director sends calls the handler of its name (and so does a marker that the base's
// drive of the cut scene's timeline passes, which the director sends nothing for). A name the table does not have (on a
// button, or on a marker of a timeline the template gives) fails the creation
// (std::invalid_argument, which the engine logs) and then every initialisation of it; a
// marker of a timeline set later that no handler takes is passed over.
//
// A view's InitializeAsync fills its parts and texts and ends with this base's
// InitializeAsync: the title tweak and the binding (SetViewModelAsync with an immediate
// update). Template fields of the base (paths from the cut scene's object), besides the
// timeline cut scene's: "titleText" (the outlined title label, a Text) and
// "outlineMaterial" (its alternative font material, a material object as in ".mat" files).

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/cutscene/UICutSceneBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "game/ui/cutscene/IGameCutSceneView.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

/// One entry of a cut scene's handler table: the name a template gives and the member function.
template <class Self>
struct GameCutSceneHandler {
  const char* name;
  void (Self::*handler)();
};

template <class Self, class VM = void, class Base = kiv::UITimeLineCutScene>
class UIGameCutScene : public plat::Cloneable<Self, Base>, public IGameCutSceneView, public plat::di::IInjectable {
  using Model = std::conditional_t<std::is_void_v<VM>, kiv::ViewModelBase, VM>;

 public:
  using Handler = GameCutSceneHandler<Self>;

  UIGameCutScene() = default;
  /// A copy for a clone: the view model and the parts; the bindings are made again when
  /// the copy wakes.
  UIGameCutScene(const UIGameCutScene& other)
      : plat::Cloneable<Self, Base>(other),
        titleText(kiv::ComponentLink<plat::Text>::CopyFor(other.titleText, other)),
        outlineMaterial(other.outlineMaterial),
        viewModel_(other.viewModel_) {}

  /// The outlined title label and its alternative outline material.
  kiv::ComponentLink<plat::Text> titleText;
  std::shared_ptr<plat::Material> outlineMaterial;

  /// The handler table of Self, filled by its registration.
  [[nodiscard]] static std::vector<Handler>& HandlerTable() {
    static std::vector<Handler> table;
    return table;
  }
  /// The handler named `name`: the table's, else EndPlayByClose for "Close"; null when neither.
  [[nodiscard]] static void (Self::*FindHandler(const std::string& name))() {
    for (const Handler& entry : HandlerTable())
      if (name == entry.name) return entry.handler;
    if (name == "Close") return &Self::EndPlayByClose;
    return nullptr;
  }

  void Inject(plat::di::IObjectResolver& resolver) override {
    if constexpr (!std::is_void_v<VM>) viewModel_ = resolver.TryResolve<VM>();
  }
  /// The injected view model (null before injection or without one).
  [[nodiscard]] const std::shared_ptr<Model>& CutSceneViewModel() const noexcept { return viewModel_; }
  void SetCutSceneViewModel(std::shared_ptr<Model> viewModel) { viewModel_ = std::move(viewModel); }

  /// The pattern's last steps: the title tweak, then the view model bound with an
  /// immediate update. A view's own InitializeAsync ends with this one.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override {
    NoteCall("InitializeAsync", cancelToken);
    ThrowIfBindingFailed();
    cancelToken.ThrowIfCancellationRequested();
    GameCutSceneSupport::ApplyTitleFontTweak(titleText.Get(*this).get(), outlineMaterial);
    if constexpr (!std::is_void_v<VM>) {
      if (viewModel_) {
        plat::Task<> bind = this->SetViewModelAsync(viewModel_, cancelToken, true);
        co_await bind;
      }
    }
  }
  /// The base's play. A timeline the base drives (manual steps, which the director itself
  /// sends no markers for) also has the markers each step passes sent to their handlers.
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override {
    NoteCall("PlayAsync", cancelToken);
    if constexpr (std::is_base_of_v<kiv::UITimeLineCutScene, Base>) {
      if (this->isBaseUpdateEnable && this->TimeLineDirector()) return DrivenPlayAsync(std::move(cancelToken));
    }
    return Base::PlayAsync(std::move(cancelToken));
  }
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override {
    NoteCall("EndPlayAsync", cancelToken);
    return Base::EndPlayAsync(std::move(cancelToken));
  }
  /// The "Close" handler of a close control or a timeline's closing signal: marks the play
  /// ended and hides nothing. The play's end hides the cut scene once its play is over (a
  /// timeline the base drives runs on to its end first, so a close pressed early does not
  /// cut it short), or leaves it shown when it stays. A view with more to do on its close
  /// overrides it.
  virtual void EndPlayByClose() { this->OnPlayEnd(); }

 protected:
  /// Called once when the cut scene is made, after the bindings: where a view moves its
  /// parts to the sorting layers.
  virtual void OnCreated() {}

  void Awake() override {
    Base::Awake();
    BindNamedHandlers();
    BindSignals();
    OnCreated();
  }
  void OnDestroy() override {
    for (const ButtonBinding& binding : buttons_) {
      if (auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
    }
    buttons_.clear();
    for (const SignalBinding& binding : signals_) {
      if (auto director = binding.director.lock(); director && director->IsAlive()) director->markerReached.Remove(binding.id);
    }
    signals_.clear();
    Base::OnDestroy();
  }

 private:
  /// The timeline cut scene's drive (time 0, then a frame's step times `speed` each frame
  /// to the duration), sending the markers of the timeline and its unmuted tracks that each
  /// step passes (those at 0 with the first).
  plat::Task<> DrivenPlayAsync(plat::CancellationToken cancelToken) {
    const auto director = this->TimeLineDirector();
    this->isBaseUpdateEnable = false;  // the base only shows the cut scene
    plat::Task<> show = Base::PlayAsync(cancelToken);
    this->isBaseUpdateEnable = true;
    co_await show;
    director->set_timeUpdateMode(plat::DirectorUpdateMode::Manual);
    director->set_time(0.0);
    director->Play();
    const std::weak_ptr<plat::Object> self = this->WeakSelf();
    double from = -1.0;
    while (true) {
      if (!plat::IsAlive(self)) co_return;
      this->UpdateTimeLine();
      const double to = director->time();
      SendPassedMarkers(*director, from, to);
      from = to;
      if (this->IsTimeLineEnd()) co_return;
      auto frame = plat::Yield(plat::PlayerLoopTiming::Update, cancelToken);
      co_await frame;
    }
  }
  void SendPassedMarkers(plat::PlayableDirector& director, double from, double to) {
    const auto timeline = director.timeline();
    if (!timeline || to <= from) return;
    std::vector<const plat::Marker*> passed;
    const auto take = [&](const std::vector<std::shared_ptr<plat::Marker>>& markers) {
      for (const auto& marker : markers)
        if (marker->time > from && marker->time <= to) passed.push_back(marker.get());
    };
    take(timeline->markers);
    for (const auto& track : timeline->GetOutputTracks())
      if (!track->muted) take(track->markers);
    std::stable_sort(passed.begin(), passed.end(), [](const plat::Marker* a, const plat::Marker* b) { return a->time < b->time; });
    for (const plat::Marker* marker : passed) {
      if (!this->IsAlive()) return;
      if (auto handler = FindHandler(marker->name)) (static_cast<Self&>(*this).*handler)();
    }
  }

  struct ButtonBinding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  struct SignalBinding {
    std::weak_ptr<plat::PlayableDirector> director;
    int id = 0;
  };

  void Fail(std::string failure) {
    bindingFailure_ = std::move(failure);
    throw std::invalid_argument(bindingFailure_);
  }

  void BindNamedHandlers() {
    std::weak_ptr<plat::Object> weakSelf = this->WeakSelf();
    for (const auto& named : this->gameObject().template GetComponentsInChildren<plat::ClickHandlerName>(true)) {
      auto button = named->gameObject().template GetComponent<plat::Button>();
      if (!button) continue;
      auto handler = FindHandler(named->handlerName);
      if (!handler) {
        Fail("the cut scene " + this->gameObject().name() + " has no handler named \"" + named->handlerName +
             "\" (button " + named->gameObject().name() + ")");
      }
      const auto id = button->onClick().AddListener([weakSelf, handler] {
        auto self = std::dynamic_pointer_cast<Self>(weakSelf.lock());
        if (self && self->IsAlive()) ((*self).*handler)();
      });
      buttons_.push_back({button, id});
    }
  }

  void BindSignals() {
    std::weak_ptr<plat::Object> weakSelf = this->WeakSelf();
    for (const auto& director : this->gameObject().template GetComponentsInChildren<plat::PlayableDirector>(true)) {
      if (const auto timeline = director->timeline()) {
        for (const auto& marker : timeline->markers) {
          if (!FindHandler(marker->name))
            Fail("the cut scene " + this->gameObject().name() + " has no signal named \"" + marker->name + "\"");
        }
        for (const auto& track : timeline->GetOutputTracks()) {
          for (const auto& marker : track->markers) {
            if (!FindHandler(marker->name))
              Fail("the cut scene " + this->gameObject().name() + " has no signal named \"" + marker->name + "\"");
          }
        }
      }
      const int id = director->markerReached.Add(
          [weakSelf](plat::PlayableDirector&, const plat::Marker& marker, const plat::TrackAsset*) {
            auto self = std::dynamic_pointer_cast<Self>(weakSelf.lock());
            if (!self || !self->IsAlive()) return;
            if (auto handler = FindHandler(marker.name)) ((*self).*handler)();
          });
      signals_.push_back({director, id});
    }
  }

  void ThrowIfBindingFailed() const {
    if (!bindingFailure_.empty()) throw std::invalid_argument(bindingFailure_);
  }

  std::shared_ptr<Model> viewModel_;
  std::vector<ButtonBinding> buttons_;
  std::vector<SignalBinding> signals_;
  std::string bindingFailure_;
};

}  // namespace nerolu
