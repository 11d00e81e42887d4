#pragma once
// UITackleMintTestMainViewModel: the tackle mint page's offline view model. Loading only
// presets the left parent from the parameter; the list, the DSR and the frame's modes stay
// as they are; a preview allows the mint with no costs; a mint makes two empty box records
// while telling the acquisition page of one box. Nothing calls a service.

#include "game/pages/tackle/mint/UITackleMintMainViewModel.h"

namespace nerolu {

class UITackleMintTestMainViewModel final : public UITackleMintMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetTacklesApiAsync(plat::CancellationToken, bool) override { co_return; }
  void UpdateTackleListData(std::optional<bool>, bool) override {}
  plat::Task<> OnPrepareMintingTackleBoxApiAsync(::nerolu::TackleId, ::nerolu::TackleId, plat::CancellationToken) override;
  plat::Task<> OnMintTackleBoxApiAsync(::nerolu::TackleId, ::nerolu::TackleId, plat::CancellationToken) override;
  plat::Task<> TackleBoxMintInfoApiAsync(plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
