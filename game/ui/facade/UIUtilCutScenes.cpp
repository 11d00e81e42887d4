// The facade's cut-scene openings: one common sequence, with the warning's, the staying in-game
// get cut scene's and the movie's departures.

#include <stdexcept>
#include <string>
#include <utility>

#include "game/ui/cutscene/GameCutSceneViews.h"
#include "game/ui/facade/UIUtil.h"

namespace nerolu {

namespace {

[[noreturn]] void ThrowNoGameCutScene(const char* className, std::int64_t key) {
  throw std::runtime_error(std::string("no cut scene of class ") + className + " under the key " + std::to_string(key));
}

/// Get as T, prepare (`prepare` when given, else InitializeAsync), play, wait, end with
/// `isStay`; a cancellation ends it quietly with the later steps skipped.
template <class T>
plat::Task<> PlayGameCutSceneAsync(const char* className, std::int64_t key, bool isStay,
                                   std::function<plat::Task<>(T&, plat::CancellationToken)> prepare,
                                   plat::CancellationToken cancelToken) {
  auto provider = UIUtil::CutSceneProvider();
  if (!provider) co_return;
  try {
    plat::Task<std::shared_ptr<T>> get = provider->template GetAsync<T>(key, cancelToken);
    std::shared_ptr<T> view = co_await get;
    if (!view) ThrowNoGameCutScene(className, key);
    if (prepare) {
      plat::Task<> initialize = prepare(*view, cancelToken);
      co_await initialize;
    } else {
      plat::Task<> initialize = view->InitializeAsync(cancelToken);
      co_await initialize;
    }
    plat::Task<> play = provider->PlayAsync(key, cancelToken);
    co_await play;
    plat::Task<> wait = provider->WaitCloseAsync(key, cancelToken);
    co_await wait;
    plat::Task<> end = provider->EndPlayAsync(key, isStay, cancelToken);
    co_await end;
  } catch (const plat::OperationCanceledException&) {
    // Cancelled: the later steps are skipped; the cut scene stays as it is.
  }
}

constexpr std::int64_t kInGameGetKey = kiv::Kiv::H("InGameGet");
constexpr std::int64_t kFullScreenMovieKey = kiv::Kiv::H("FullScreenMovie");

}  // namespace

plat::Task<> UIUtil::PlayRewardsCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIRewardsCutScene>("UIRewardsCutScene", kiv::Kiv::H("Rewards"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTacklePowerUpCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITacklePowerUpCutScene>("UITacklePowerUpCutScene", kiv::Kiv::H("TacklePowerUp"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTackleBoxOpenCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITackleBoxOpenCutScene>("UITackleBoxOpenCutScene", kiv::Kiv::H("TackleBoxOpen"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayRepairCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIRepairCutScene>("UIRepairCutScene", kiv::Kiv::H("Repair"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayRarityCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIRarityUpCutScene>("UIRarityUpCutScene", kiv::Kiv::H("RarityUp"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTackleUnlockCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITackleUnlockCutScene>("UITackleUnlockCutScene", kiv::Kiv::H("TackleUnlock"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTackleBoxGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITackleBoxGetCutScene>("UITackleBoxGetCutScene", kiv::Kiv::H("TackleBoxGet"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayItemCraftGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIItemCraftCutScene>("UIItemCraftCutScene", kiv::Kiv::H("ItemCraft"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayTokenCraftCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UITokenCraftCutScene>("UITokenCraftCutScene", kiv::Kiv::H("TokenCraft"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayCapsuleCraftGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UICapsuleCraftCutScene>("UICapsuleCraftCutScene", kiv::Kiv::H("CapsuleCraft"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayAvatarCraftGetCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIAvatarCraftCutScene>("UIAvatarCraftCutScene", kiv::Kiv::H("AvatarCraft"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayWhaleCapturedCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIWhaleCapturedCutScene>("UIWhaleCapturedCutScene", kiv::Kiv::H("WhaleCaptured"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayBuyAndOpenCutSceneAsync(plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIBuyAndOpenCutScene>("UIBuyAndOpenCutScene", kiv::Kiv::H("BuyAndOpen"), false, nullptr, std::move(cancelToken));
}

plat::Task<> UIUtil::PlayWarningCutSceneAsync(std::function<void()> onClickCancelBtnAction,
                                              plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIWarningCutScene>(
      "UIWarningCutScene", kiv::Kiv::H("Warning"), false,
      [action = std::move(onClickCancelBtnAction)](UIWarningCutScene& view, plat::CancellationToken) {
        view.Initialize(action);
        return plat::Task<>::CompletedTask();
      },
      std::move(cancelToken));
}

plat::Task<> UIUtil::PlayInGameGetCutSceneAsync(bool isStay, plat::CancellationToken cancelToken) {
  return PlayGameCutSceneAsync<UIInGameGetCutScene>("UIInGameGetCutScene", kInGameGetKey, isStay, nullptr,
                                                    std::move(cancelToken));
}

plat::Task<> UIUtil::EndInGameGetCutSceneAsync(bool isStay, plat::CancellationToken cancelToken) {
  auto provider = CutSceneProvider();
  if (!provider) co_return;
  plat::Task<> end = provider->EndPlayAsync(kInGameGetKey, isStay, cancelToken);
  co_await end;
}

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
  return PlayGameCutSceneAsync<UIFullScreenMovieCutScene>(
      "UIFullScreenMovieCutScene", kFullScreenMovieKey, false,
      [parameter = std::move(parameter)](UIFullScreenMovieCutScene& view, plat::CancellationToken token) {
        return view.InitializeAsync(parameter, std::move(token));
      },
      std::move(cancelToken));
}

}  // namespace nerolu
