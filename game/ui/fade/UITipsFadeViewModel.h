#pragma once
// UITipsFadeViewModel: the tips the tips fade shows while it covers the screen, in
// master-data order. Each cover reloads them: LoadAsync runs LoadTipFunc, which the
// container's factory wires to the tips service (the table re-read every time, the market
// tip left out); a page or a test may put another function in its place.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/master/TipsMasterDataTable.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class TipsInfoService;

class UITipsFadeViewModel : public kiv::ViewModelBase {
 public:
  /// The text key of the market tip, which the fade never shows.
  static constexpr std::string_view MarketTipsLocalizeStringId = "Loading_Tips_Buy_Market";

  UITipsFadeViewModel() : kiv::ViewModelBase(true) {}
  virtual ~UITipsFadeViewModel() = default;

  /// The tips to show, in master-data order.
  std::vector<TipsMasterDataTableData> TipsDataList;
  /// Fills the tips; unset, the load only marks the model changed.
  std::function<plat::Task<>(UITipsFadeViewModel&, plat::CancellationToken)> LoadTipFunc;
  /// A free text a load function may leave for its page; the fade shows TipsDataList.
  std::string TipText;

  /// Runs LoadTipFunc when set, then marks the model changed.
  virtual plat::Task<> LoadAsync(plat::CancellationToken token);
  /// The tips service's load: the table read again (forced); TipsDataList a new list of
  /// its rows without the market tip, empty when there is no table or no service.
  plat::Task<> LoadTipsInfoAsync(plat::CancellationToken token);
  [[nodiscard]] const std::shared_ptr<TipsInfoService>& TipsInfoServiceInUse() const noexcept { return _tipsInfoService; }

  /// The container's factory: online a new UITipsFadeViewModel with the scope's tips
  /// service and LoadTipFunc reading it, offline a new UITipsFadeTestViewModel; either
  /// marked changed.
  [[nodiscard]] static std::shared_ptr<UITipsFadeViewModel> Create(plat::di::IObjectResolver& resolver);

 private:
  std::shared_ptr<TipsInfoService> _tipsInfoService;
};

}  // namespace nerolu
