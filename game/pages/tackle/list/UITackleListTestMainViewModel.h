#pragma once
// UITackleListTestMainViewModel: the tackle list's offline twin. Every virtual operation
// answers at once without server or save-file access: LoadAsync touches neither footer,
// header nor list frame; the list and header loads bring no data (rows empty, caches
// unset); the filters do nothing; the counts read 2434, 28, 9, 4 and 0.

#include "game/pages/tackle/list/UITackleListMainViewModel.h"

namespace nerolu {

class UITackleListTestMainViewModel final : public UITackleListMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetTacklesApiAsync(bool isForce, plat::CancellationToken token) override;
  void FilterTackleListData() override;
  plat::Task<> OnGetTackleBoxesApiAsync(bool isForce, plat::CancellationToken token) override;
  void FilterTackleBoxListData() override;
  plat::Task<> OnGetZavoApiAsync(bool isForce, plat::CancellationToken token) override;
  void FilterZavoListData() override;
  plat::Task<> OnGetTicketsApiAsync(bool isForce, plat::CancellationToken token) override;
  plat::Task<> OnGetItemsApiAsync(bool isForce, plat::CancellationToken token) override;
  void FilterOtherListData() override;
  plat::Task<> OnGetInventoryStatsApiAsync(bool isForce, plat::CancellationToken token) override;
  plat::Task<> OnGetHeaderInfoApiAsync(bool isForce, plat::CancellationToken token) override;
};

}  // namespace nerolu
