/*
 * Replaces the base view model's loads and filters with bodies that do no work: the coroutines
 * reach co_return without awaiting anything, and their unnamed parameters show that neither the
 * force flag nor the token has an effect. Only the inventory stats load writes state.
 */
#include "game/pages/tackle/list/UITackleListTestMainViewModel.h"

namespace nerolu {

plat::Task<> UITackleListTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) { co_return; }
plat::Task<> UITackleListTestMainViewModel::OnGetTacklesApiAsync(bool, plat::CancellationToken) { co_return; }
void UITackleListTestMainViewModel::FilterTackleListData() {}
plat::Task<> UITackleListTestMainViewModel::OnGetTackleBoxesApiAsync(bool, plat::CancellationToken) { co_return; }
void UITackleListTestMainViewModel::FilterTackleBoxListData() {}
plat::Task<> UITackleListTestMainViewModel::OnGetZavoApiAsync(bool, plat::CancellationToken) { co_return; }
void UITackleListTestMainViewModel::FilterZavoListData() {}
plat::Task<> UITackleListTestMainViewModel::OnGetTicketsApiAsync(bool, plat::CancellationToken) { co_return; }
plat::Task<> UITackleListTestMainViewModel::OnGetItemsApiAsync(bool, plat::CancellationToken) { co_return; }
void UITackleListTestMainViewModel::FilterOtherListData() {}
plat::Task<> UITackleListTestMainViewModel::OnGetInventoryStatsApiAsync(bool, plat::CancellationToken) {
  // The vector is assigned whole rather than appended to, so repeated loads still leave exactly
  // these five entries.
  CountList = std::vector<std::int32_t>{2434, 28, 9, 4, 0};
  co_return;
}
plat::Task<> UITackleListTestMainViewModel::OnGetHeaderInfoApiAsync(bool, plat::CancellationToken) { co_return; }

}  // namespace nerolu
