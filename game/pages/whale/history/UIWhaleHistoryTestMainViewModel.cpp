/*
 * Fills the whale history page with fixed data in place of the service: LoadAsync runs the same
 * two steps as the base class, but the ids are constants from UIWhaleHistory.
 */
#include "game/pages/whale/history/UIWhaleHistoryTestMainViewModel.h"

#include "game/pages/whale/history/UIWhaleHistory.h"

namespace nerolu {

plat::Task<> UIWhaleHistoryTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  auto keep = shared_from_this();
  co_await OnGetWhaleHistoryWhalesApiAsync(token);
  co_await OnGetWhaleHistoryApiAsync(std::nullopt, token);
}

plat::Task<> UIWhaleHistoryTestMainViewModel::OnGetWhaleHistoryWhalesApiAsync(plat::CancellationToken) {
  WhaleHistoryWhaleIdList = {std::string(UIWhaleHistory::BlueWhaleId), std::string(UIWhaleHistory::SpermWhaleId),
                             std::string(UIWhaleHistory::BelugaId)};
  co_return;
}

// Rows and ListFrameViewModel stay as the base constructor made them, an empty list in a whale
// history frame.
plat::Task<> UIWhaleHistoryTestMainViewModel::OnGetWhaleHistoryApiAsync(std::optional<std::uint64_t>,
                                                                        plat::CancellationToken) {
  co_return;
}

}  // namespace nerolu
