// The facade's cut-scene plays: one common sequence, with the warning's, the staying in-game
// get cut scene's and the movie's departures.

#include <stdexcept>
#include <string>
#include <utility>

#include "game/ui/cutscene/buyandopen/UIBuyAndOpenCutScene.h"
#include "game/ui/cutscene/craft/UIAvatarCraftCutScene.h"
#include "game/ui/cutscene/craft/UICapsuleCraftCutScene.h"
#include "game/ui/cutscene/craft/UIItemCraftCutScene.h"
#include "game/ui/cutscene/craft/UITokenCraftCutScene.h"
#include "game/ui/cutscene/ingame/UIInGameGetCutScene.h"
#include "game/ui/cutscene/movie/UIFullScreenMovieCutScene.h"
#include "game/ui/cutscene/rewards/UIRewardsCutScene.h"
#include "game/ui/cutscene/rewards/UIWarningCutScene.h"
#include "game/ui/cutscene/tackle/UIRarityUpCutScene.h"
#include "game/ui/cutscene/tackle/UIRepairCutScene.h"
#include "game/ui/cutscene/tackle/UITacklePowerUpCutScene.h"
#include "game/ui/cutscene/tackle/UITackleUnlockCutScene.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxGetCutScene.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxOpenCutScene.h"
#include "game/ui/cutscene/whale/UIWhaleCapturedCutScene.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace nerolu {

namespace {

// Builds the class name in the message from the key name, so "Rewards" gives "no cut scene of
// class UIRewardsCutScene under the key Rewards". The text is right only while a cut scene's class
// is called UI, then the key name, then CutScene; a class that breaks the pattern needs its own
// wording here.
[[noreturn]] void ThrowNoGameCutScene(const char* keyName) {
  throw std::runtime_error(std::string("no cut scene of class UI") + keyName + "CutScene under the key " + keyName);
}

/// Get as T, prepare (`prepare` when given, else InitializeAsync), play, wait, end with
/// `isStay`. The play step waits for the cut scene's own play (its timeline to its end),
/// so a close during the timeline does not cut it short: the wait then ends at once. The
/// token is looked at before every step; a cancellation ends it quietly with the later
/// steps skipped (the cut scene stays as it is). The key is logged as the play starts.
template <class T>
plat::Task<> PlayGameCutSceneAsync(const char* keyName, bool isStay,
                                   std::function<plat::Task<>(T&, plat::CancellationToken)> prepare,
                                   plat::CancellationToken cancelToken) {
  // Without a provider the play completes quietly, before the token is looked at and before
  // anything is logged. A caller cannot tell this from a finished play.
  auto provider = UIUtil::CutSceneProvider();
  if (!provider) co_return;
  const std::int64_t key = kiv::Kiv::H(keyName);
  try {
    // Stands inside the try so that a token cancelled before the call ends the play quietly too,
    // instead of throwing at the awaiting caller.
    cancelToken.ThrowIfCancellationRequested();
    plat::Task<std::shared_ptr<T>> get = provider->template GetAsync<T>(key, cancelToken);
    std::shared_ptr<T> view = co_await get;
    // A missing view is an error, not a quiet end: the runtime_error is not an
    // OperationCanceledException, so the catch below lets it through to whoever awaits the play.
    if (!view) ThrowNoGameCutScene(keyName);
    cancelToken.ThrowIfCancellationRequested();
    if (prepare) {
      // The view is passed by reference across a suspension. That holds because the shared_ptr and
      // `prepare`, with its captures, both live in this coroutine's frame until the play is over.
      plat::Task<> initialize = prepare(*view, cancelToken);
      co_await initialize;
    } else {
      plat::Task<> initialize = view->InitializeAsync(cancelToken);
      co_await initialize;
    }
    cancelToken.ThrowIfCancellationRequested();
    plat::Debug::Log(std::string("cut scene ") + keyName + " played at frame " + std::to_string(plat::Time::frameCount()));
    plat::Task<> play = provider->PlayAsync(key, cancelToken);
    co_await play;
    cancelToken.ThrowIfCancellationRequested();
    plat::Task<> wait = provider->WaitCloseAsync(key, cancelToken);
    co_await wait;
    // A cancellation that arrives after the close still skips EndPlayAsync, so `isStay` never
    // reaches the provider in that case.
    cancelToken.ThrowIfCancellationRequested();
    plat::Task<> end = provider->EndPlayAsync(key, isStay, cancelToken);
    co_await end;
  } catch (const plat::OperationCanceledException&) {
    // Cancelled: the later steps are skipped; the cut scene stays as it is.
  }
}

// Must be hashed from the same text that PlayInGameGetCutSceneAsync passes as its key name,
// otherwise EndInGameGetCutSceneAsync would address another cut scene than the one played.
constexpr std::int64_t kInGameGetKey = kiv::Kiv::H("InGameGet");
// Has to match the "FullScreenMovie" text used by PlayFullScreenMovieCutSceneAsync, so that
// fetching the view and playing it reach the same cut scene.
constexpr std::int64_t kFullScreenMovieKey = kiv::Kiv::H("FullScreenMovie");

}  // namespace

// The plain form shared by most plays here: the null `prepare` becomes an empty std::function,
// which selects the view's own InitializeAsync, and false is what EndPlayAsync gets as `isStay`.
// The key name must be a string literal or live as long, since the coroutine keeps just the
// pointer.
plat::Task<> UIUtil::PlayRewardsCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIRewardsCutScene>("Rewards", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTacklePowerUpCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITacklePowerUpCutScene>("TacklePowerUp", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTackleBoxOpenCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITackleBoxOpenCutScene>("TackleBoxOpen", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayRepairCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIRepairCutScene>("Repair", false, nullptr, std::move(cancelToken));
}

// The key follows the class, RarityUp, and not the shorter member name.
plat::Task<> UIUtil::PlayRarityCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIRarityUpCutScene>("RarityUp", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTackleUnlockCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITackleUnlockCutScene>("TackleUnlock", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTackleBoxGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITackleBoxGetCutScene>("TackleBoxGet", false, nullptr, std::move(cancelToken));
}

// The Get in the member name is not part of the key, which is ItemCraft; the capsule and avatar
// craft plays below differ from their keys in the same way.
plat::Task<> UIUtil::PlayItemCraftGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIItemCraftCutScene>("ItemCraft", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTokenCraftCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITokenCraftCutScene>("TokenCraft", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayCapsuleCraftGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UICapsuleCraftCutScene>("CapsuleCraft", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayAvatarCraftGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIAvatarCraftCutScene>("AvatarCraft", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayWhaleCapturedCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIWhaleCapturedCutScene>("WhaleCaptured", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayBuyAndOpenCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIBuyAndOpenCutScene>("BuyAndOpen", false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayWarningCutSceneAsync(std::function<void()> onClickCancelBtnAction,
                                              plat::CancellationToken cancelToken) {
  // Prepares the view with its Initialize and the click action in place of InitializeAsync. The
  // action is captured by value, as it has to outlive this call while the coroutine is suspended.
  return PlayGameCutSceneAsync<UIWarningCutScene>("Warning", false,
      [action = std::move(onClickCancelBtnAction)](UIWarningCutScene& view, plat::CancellationToken) {
        view.Initialize(action);
        // Initialize has done its work by now, so the finished task only satisfies the signature
        // of `prepare`, and the sequence goes straight on to its next token check.
        return plat::Task<>::CompletedTask();
      },
      std::move(cancelToken));
}

// The one play that lets its caller choose `isStay`; EndInGameGetCutSceneAsync can address the
// same cut scene again later through the shared key.
plat::Task<> UIUtil::PlayInGameGetCutSceneAsync(bool isStay, plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIInGameGetCutScene>("InGameGet", isStay, nullptr,
                                                    std::move(cancelToken));
}

// Sends only the end step, with no fetch, play or wait before it. There is no catch here, so a
// cancellation thrown by the provider reaches the caller, unlike in the plays.
plat::Task<> UIUtil::EndInGameGetCutSceneAsync(bool isStay, plat::CancellationToken cancelToken) {
  auto provider = CutSceneProvider();
  if (!provider) co_return;
  plat::Task<> end = provider->EndPlayAsync(kInGameGetKey, isStay, cancelToken);
  co_await end;
}

// Fetches the view without preparing or playing it. The result is null when there is no provider,
// and a null from the provider is passed on without an error, so callers must check it. A
// cancellation is not caught either.
plat::Task<std::shared_ptr<UIFullScreenMovieCutScene>> UIUtil::GetFullScreenMovieCutSceneAsync(
    plat::CancellationToken cancelToken) {
  auto provider = CutSceneProvider();
  if (!provider) co_return nullptr;
  plat::Task<std::shared_ptr<UIFullScreenMovieCutScene>> get =
      provider->GetAsync<UIFullScreenMovieCutScene>(kFullScreenMovieKey, cancelToken);
  std::shared_ptr<UIFullScreenMovieCutScene> view = co_await get;
  co_return view;
}

plat::Task<> UIUtil::PlayFullScreenMovieCutSceneAsync(UIFullScreenMovieCutSceneParameter parameter,
                                                      plat::CancellationToken cancelToken) {
  // The parameter moves into the lambda and so stays alive for the whole play. std::function
  // requires a copyable target, so the parameter type must remain copyable.
  return PlayGameCutSceneAsync<UIFullScreenMovieCutScene>("FullScreenMovie", false,
      [parameter = std::move(parameter)](UIFullScreenMovieCutScene& view, plat::CancellationToken token) {
        return view.InitializeAsync(parameter, std::move(token));
      },
      std::move(cancelToken));
}

}  // namespace nerolu
