/*
 * Fills TipsDataList for the tips fade, from the tips service online or from two fixed rows
 * offline; Create picks which. Online, LoadAsync goes through LoadTipFunc to LoadTipsInfoAsync,
 * and the model is marked changed once the load is over.
 */
#include "game/ui/fade/UITipsFadeViewModel.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/domain/tips/TipsInfo.h"
#include "game/ui/fade/UITipsFadeTestViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

plat::Task<> UITipsFadeViewModel::LoadAsync(plat::CancellationToken token) {
  if (LoadTipFunc) {
    const auto load = LoadTipFunc;  // the function may replace itself
    plat::Task<> running = load(*this, token);
    co_await running;
  }
  // Reached also when the load found no table, so an emptied list is redrawn too; a load that
  // throws skips it.
  SetChangedAll();
}

plat::Task<> UITipsFadeViewModel::LoadTipsInfoAsync(plat::CancellationToken token) {
  const auto service = _tipsInfoService ? _tipsInfoService : TipsInfoUtil::Service();
  std::shared_ptr<TipsInfoDomain> domain;
  if (service) {
    plat::Task<std::shared_ptr<TipsInfoDomain>> read = service->GetTipsInfoAsync(true, token).AsTask();
    domain = co_await read;
  }
  // Emptied only after the read, so a failed or cancelled read leaves the previous tips in place.
  TipsDataList = {};
  const auto table = domain ? domain->TipsInfoEntity().TipsMasterDataTable : nullptr;
  if (!table) co_return;
  TipsDataList.reserve(table->DataList.size());
  for (const auto& row : table->DataList) {
    if (row.LocalizeStringId != MarketTipsLocalizeStringId) TipsDataList.push_back(row);
  }
  SetChanged();
}

std::shared_ptr<UITipsFadeViewModel> UITipsFadeViewModel::Create(plat::di::IObjectResolver& resolver) {
  if (!kiv::Kiv::IsOnline()) return std::make_shared<UITipsFadeTestViewModel>();
  auto model = std::make_shared<UITipsFadeViewModel>();
  // A scope without the service leaves this null, and LoadTipsInfoAsync then falls back to
  // TipsInfoUtil::Service().
  model->_tipsInfoService = resolver.TryResolve<TipsInfoService>();
  model->LoadTipFunc = [](UITipsFadeViewModel& self, plat::CancellationToken token) {
    return self.LoadTipsInfoAsync(std::move(token));
  };
  return model;
}

plat::Task<> UITipsFadeTestViewModel::LoadAsync(plat::CancellationToken) {
  TipsDataList = {
      TipsMasterDataTableData{2, "Loading_Tips_Nergy", "loading_tips_002"},
      TipsMasterDataTableData{3, "Loading_Tips_Chance", "loading_tips_003"},
  };
  SetChangedAll();
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
