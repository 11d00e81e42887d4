#pragma once
// UIHomeTestMainViewModel: the home page's view model when the game runs offline. Its loads
// and server steps complete at once without a call, so the page opens with the view
// model's construction defaults (display mode Normal, no cells, no news, banners or
// whales), and a game can always start; the edit cache and the turbo game stay as online.

#include "game/home/viewmodel/UIHomeMainViewModel.h"

namespace nerolu {

class UIHomeTestMainViewModel final : public UIHomeMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
  plat::Task<> GetReloadHomeDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> CheckAndStartGameAsync(plat::CancellationToken) override { co_return true; }

  // Deck editing offline (game/home/preview): no preview, no server details, a canned land.
  void CalculateSkillEffectPreview() override {}
  [[nodiscard]] std::shared_ptr<DeckSkillEffectSummary> GetDeckSkillEffectSummaryFromDeckApiCache(
      DeckPosition position) const override;
  [[nodiscard]] std::shared_ptr<UITackleDetailInfoViewModel> GetTackleDetailInfoFromDeckApiCache(
      DeckPosition) const override {
    return nullptr;
  }
  [[nodiscard]] std::shared_ptr<UILandDetailInfoViewModel> GetLandDetailInfoFromDeckApiCache(
      DeckPosition position) const override;
  [[nodiscard]] std::shared_ptr<UIItemDetailInfoViewModel> GetItemDetailInfoFromDeckApiCache(
      DeckPosition) const override {
    return nullptr;
  }
  plat::Task<> SaveModifyDeckCacheAsync(DeckPosition, plat::CancellationToken) override { co_return; }
  plat::Task<> SetDeckItemsAsync(std::vector<std::shared_ptr<DeckItemInput>>, plat::CancellationToken) override {
    co_return;
  }
  plat::Task<> ReloadDeckFromServerAndRefreshAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> RefreshDeckFromServerIfStaleAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> CheckAddDeckCellEnableAsync(plat::CancellationToken) override { co_return false; }
  plat::Task<> AddDeckCellAndSetLandAsync(plat::CancellationToken) override { co_return; }
  /// Offline the player holds no item for the deck.
  plat::Task<> CheckAndSetIsHaveItemAsync(plat::CancellationToken) override {
    IsHaveItem = false;
    co_return;
  }
  // The pickers: no server, so the fetches complete at once and the filters leave the lists.
  plat::Task<> OnGetTacklesApiAsync(bool, plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetLandsApiAsyncForDeckPickerAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetLandsApiAsync(bool, plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetItemsApiAsync(bool, plat::CancellationToken) override { co_return; }
  void FilterTackleListData() override {}
  void FilterLandListData() override {}
  void FilterItemListData() override {}
};

}  // namespace nerolu
