#pragma once
// The game's cut-scene views, the least each needs until its cut scene is built in full:
// a class per cut scene (registered with the component registry under its class name),
// shown while it plays (the framework's active cut scene). InitializeAsync prepares it
// from its shared view model; the play ends when the cut scene reports it (OnPlayEnd).
// The warning keeps the cancel action of its Initialize (its cancel press invokes it and
// ends the play, its OK press only ends it); the movie keeps its parameter. Every view notes
// the facade's calls on it (CallLog).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/cutscene/UICutSceneBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class IGameCutSceneView {
 public:
  virtual ~IGameCutSceneView() = default;
  virtual plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) = 0;
  struct Call {
    std::string name;
    plat::CancellationToken token;
  };
  [[nodiscard]] const std::vector<Call>& CallLog() const noexcept { return callLog_; }
  void ClearCallLog() noexcept { callLog_.clear(); }

 protected:
  void NoteCall(const char* name, const plat::CancellationToken& token) { callLog_.push_back(Call{name, token}); }

 private:
  std::vector<Call> callLog_;
};

template <class Self>
class UIGameCutScene : public plat::Cloneable<Self, kiv::UIActiveCutScene>, public IGameCutSceneView {
 public:
  UIGameCutScene() = default;
  UIGameCutScene(const UIGameCutScene& other) : plat::Cloneable<Self, kiv::UIActiveCutScene>(other) {}
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override {
    NoteCall("InitializeAsync", cancelToken);
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override {
    NoteCall("PlayAsync", cancelToken);
    return kiv::UIActiveCutScene::PlayAsync(std::move(cancelToken));
  }
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override {
    NoteCall("EndPlayAsync", cancelToken);
    return kiv::UIActiveCutScene::EndPlayAsync(std::move(cancelToken));
  }
};

class UIRewardsCutScene : public UIGameCutScene<UIRewardsCutScene> {
 public:
  UIRewardsCutScene() = default;
  UIRewardsCutScene(const UIRewardsCutScene& other) = default;
};
class UITacklePowerUpCutScene : public UIGameCutScene<UITacklePowerUpCutScene> {
 public:
  UITacklePowerUpCutScene() = default;
  UITacklePowerUpCutScene(const UITacklePowerUpCutScene& other) = default;
};
class UITackleBoxOpenCutScene : public UIGameCutScene<UITackleBoxOpenCutScene> {
 public:
  UITackleBoxOpenCutScene() = default;
  UITackleBoxOpenCutScene(const UITackleBoxOpenCutScene& other) = default;
};
class UIRepairCutScene : public UIGameCutScene<UIRepairCutScene> {
 public:
  UIRepairCutScene() = default;
  UIRepairCutScene(const UIRepairCutScene& other) = default;
};
class UIRarityUpCutScene : public UIGameCutScene<UIRarityUpCutScene> {
 public:
  UIRarityUpCutScene() = default;
  UIRarityUpCutScene(const UIRarityUpCutScene& other) = default;
};
class UITackleUnlockCutScene : public UIGameCutScene<UITackleUnlockCutScene> {
 public:
  UITackleUnlockCutScene() = default;
  UITackleUnlockCutScene(const UITackleUnlockCutScene& other) = default;
};
class UITackleBoxGetCutScene : public UIGameCutScene<UITackleBoxGetCutScene> {
 public:
  UITackleBoxGetCutScene() = default;
  UITackleBoxGetCutScene(const UITackleBoxGetCutScene& other) = default;
};
class UIItemCraftCutScene : public UIGameCutScene<UIItemCraftCutScene> {
 public:
  UIItemCraftCutScene() = default;
  UIItemCraftCutScene(const UIItemCraftCutScene& other) = default;
};
class UITokenCraftCutScene : public UIGameCutScene<UITokenCraftCutScene> {
 public:
  UITokenCraftCutScene() = default;
  UITokenCraftCutScene(const UITokenCraftCutScene& other) = default;
};
class UICapsuleCraftCutScene : public UIGameCutScene<UICapsuleCraftCutScene> {
 public:
  UICapsuleCraftCutScene() = default;
  UICapsuleCraftCutScene(const UICapsuleCraftCutScene& other) = default;
};
class UIAvatarCraftCutScene : public UIGameCutScene<UIAvatarCraftCutScene> {
 public:
  UIAvatarCraftCutScene() = default;
  UIAvatarCraftCutScene(const UIAvatarCraftCutScene& other) = default;
};
class UIWhaleCapturedCutScene : public UIGameCutScene<UIWhaleCapturedCutScene> {
 public:
  UIWhaleCapturedCutScene() = default;
  UIWhaleCapturedCutScene(const UIWhaleCapturedCutScene& other) = default;
};
class UIBuyAndOpenCutScene : public UIGameCutScene<UIBuyAndOpenCutScene> {
 public:
  UIBuyAndOpenCutScene() = default;
  UIBuyAndOpenCutScene(const UIBuyAndOpenCutScene& other) = default;
};
class UIInGameGetCutScene : public UIGameCutScene<UIInGameGetCutScene> {
 public:
  UIInGameGetCutScene() = default;
  UIInGameGetCutScene(const UIInGameGetCutScene& other) = default;
};

class UIWarningCutScene : public UIGameCutScene<UIWarningCutScene> {
 public:
  UIWarningCutScene() = default;
  UIWarningCutScene(const UIWarningCutScene& other) = default;
  /// Keeps the cancel button's action.
  void Initialize(std::function<void()> onClickCancelBtnAction);
  /// The cancel button: the kept action, then the play ends.
  void OnClickCancelButton();
  /// The OK button: the play ends.
  void OnClickOkButton();

 private:
  std::function<void()> onClickCancelBtnAction_;
};

struct UIFullScreenMovieCutSceneParameter {
  std::string VideoAddress;
  float AspectRatio = 0.0f;
  float FadeOutDurationSeconds = 0.0f;
  std::function<void()> OnPlayStartAction;
  std::function<void()> OnPlayFinishAction;
};

class UIFullScreenMovieCutScene : public UIGameCutScene<UIFullScreenMovieCutScene> {
 public:
  UIFullScreenMovieCutScene() = default;
  UIFullScreenMovieCutScene(const UIFullScreenMovieCutScene& other) = default;
  /// Prepares the movie from the parameter (kept).
  plat::Task<> InitializeAsync(UIFullScreenMovieCutSceneParameter parameter, plat::CancellationToken cancelToken);
  using UIGameCutScene::InitializeAsync;
  [[nodiscard]] const std::shared_ptr<UIFullScreenMovieCutSceneParameter>& Parameter() const noexcept { return parameter_; }

 private:
  std::shared_ptr<UIFullScreenMovieCutSceneParameter> parameter_;
};

/// The component names of the cut-scene views.
class GameCutSceneViews {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
