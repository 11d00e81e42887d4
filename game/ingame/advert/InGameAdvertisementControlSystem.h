#pragma once
// InGameAdvertisementControlSystem: the video adverts of a fishing game. Its state machine
// (from the settings' inGameAdvertisementStateSettings, made at PostInitGameAsync) waits
// for the game's start behind the cloud, then cycles the server's adverts: each drawn from
// those not yet played in this game (all again once every one has played), played in the
// streaming-video area, uncovered, shown to its end (or for displayAdIntervalSec of frame
// time when the area cannot play it), covered and stopped. Going to the background during
// an advert covers it and stops the video; coming back draws a new one. A cut scene during
// a timed default-image display covers it until the cut scene is over. A tap on the advert
// opens its link and sends "AdClick"; the advert-volume events set the area's volume.
//
// Server addresses are used only when they are absolute http or https: an advert whose
// video is not is skipped, a link that is not is not opened (both logged); links open
// through the platform's opener, never a shell. The draw is over all adverts left.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/ingame/advert/InGameAdvertViews.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/state/InGameRandom.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class InGameAdvertisementControlSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameAdvertisementStateSettings.asset";
  static constexpr std::int64_t StartGame = kiv::Kiv::H("StartGame");
  static constexpr std::int64_t InitState = StartGame;
  static constexpr std::int64_t SelectAdKind = kiv::Kiv::H("SelectAdKind");
  static constexpr std::int64_t LoadGameBuiltinAd = kiv::Kiv::H("LoadGameBuiltinAd");
  static constexpr std::int64_t DisplayGameBuiltinAd = kiv::Kiv::H("DisplayGameBuiltinAd");
  static constexpr std::int64_t LoadGoogleAdMob = kiv::Kiv::H("LoadGoogleAdMob");
  static constexpr std::int64_t DisplayGoogleAdMob = kiv::Kiv::H("DisplayGoogleAdMob");
  struct StartGameEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct LoadGameBuiltinAdEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct LoadGoogleAdMobEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct DisplayGameBuiltinAdEvent {
    static constexpr std::int64_t Select = kiv::Kiv::H("select");
  };
  struct DisplayGoogleAdMobEvent {
    static constexpr std::int64_t Select = kiv::Kiv::H("select");
  };
};

class InGameAdvertisementControlSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGameAdvertisementControlSystem>;
  /// Finds the streaming-video area (StreamVideoAdvertArea::FindAsync in the game).
  using AreaFinder = std::function<plat::Task<std::shared_ptr<IInGameAdvertVideoArea>>(plat::CancellationToken)>;

  InGameAdvertisementControlSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                   std::shared_ptr<InGameRandom> randomGenerator,
                                   std::shared_ptr<IInGameAdvertPageView> uiInGame, AreaFinder findArea);
  ~InGameAdvertisementControlSystem() override;

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token) override;
  plat::Task<> StartSystemAsync(plat::CancellationToken token) override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void TerminateSystem() override;
  void OnPostPreStartGameEvent(const kiv::EventParameter& ep) override;
  void OnStartMainUIEvent(const kiv::EventParameter& ep) override;
  void OnPlayCutSceneUIEvent(const kiv::EventParameter& ep) override;
  void OnEnterBackGround() override;
  void OnEnterForeGround(float backGroundTimeSec) override;
  /// The area's click action: in DisplayGameBuiltinAd with a link, opens it and sends "AdClick".
  void OnclickStreamingVideoAd();
  [[nodiscard]] bool IsInitializedState() const noexcept { return machine_ != nullptr; }

  void ChangeState(std::int64_t state);
  void ExecStateEvent(std::int64_t eventId);
  [[nodiscard]] bool CheckState(std::int64_t state) const;

  /// Whether a server address may be used: absolute http or https with a host.
  [[nodiscard]] static bool IsWebAddress(const std::string& url);
  /// Where "AdClick" goes (KivAnalytics::SendEventCount unless a test replaces it).
  std::function<void(const std::string&)> SendAnalyticsEvent;

  [[nodiscard]] const std::string& AdUrl() const noexcept { return adUrl_; }
  [[nodiscard]] const std::vector<std::string>& AdPlayedUrlList() const noexcept { return adPlayedUrlList_; }

  static void RegisterStateFunctions(kiv::FunctionStateTable<InGameAdvertisementControlSystem>& table);

 private:
  using Weak = std::weak_ptr<InGameAdvertisementControlSystem>;
  plat::Task<> State_StartGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SelectAdKind(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_LoadGameBuiltinAd(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_DisplayGameBuiltinAd(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_LoadGoogleAdMob(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_DisplayGoogleAdMob(Machine& machine, std::any parameter, plat::CancellationToken token);
  static plat::Task<> LoadGameBuiltinAdBody(Weak weak, plat::CancellationToken token);
  void OnProjectEvent(const kiv::EventParameter& ep);
  [[nodiscard]] Weak WeakSelf();
  [[nodiscard]] bool IsGone() const noexcept { return IsDisposed(); }
  void UncoverInBackground();

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  bool isStarTableAd_ = false;
  std::string adUrl_;
  bool isHideAdMob_ = false;
  bool isBackgroundAd_ = false;
  bool isBackground_ = false;
  std::shared_ptr<const InGameSettings> inGameSettings_;
  std::shared_ptr<InGameRandom> randomGenerator_;
  std::shared_ptr<IInGameAdvertPageView> uiInGame_;
  float displayAdTimeSec_ = 0;
  std::vector<std::string> adPlayedUrlList_;
  std::shared_ptr<IInGameAdvertVideoArea> uiStreamVideo_;
  AreaFinder findArea_;
  kiv::Handle projectEventHandle_ = kiv::Handle::InvalidHandle;
  std::shared_ptr<Machine> machine_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
