#pragma once
// UILandDetailMainViewModel: the land detail page's view model. It shows one land of the
// land list the land service holds (the opening page loaded it): picture with its
// congestion mark, name, usage against capacity, commission in whole percent and the
// zavo-size rates as a circle, each with a help balloon's text. It never asks the server:
// the land is looked up in the cached list. Create makes the offline twin while the game
// runs offline.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

struct Land;
class LandInfoService;
class UICircleGaugeViewModel;
class UIHelpPopupViewModel;
class UILandImageViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UILandDetailPageParameter;
class UIPlayerRatioNumViewModel;

class UILandDetailMainViewModel : public UIProjectMainViewModelBase {
 public:
  UILandDetailMainViewModel();
  ~UILandDetailMainViewModel() override;

  /// Online this class, offline UILandDetailTestMainViewModel; then the resolver's services.
  [[nodiscard]] static std::shared_ptr<UILandDetailMainViewModel> Create(plat::di::IObjectResolver& resolver);
  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  ::nerolu::LandId LandId;
  std::shared_ptr<UILandImageViewModel> LandImageViewModel;
  std::string LandName;
  /// The land counts as congested (its usage rate is above the project's limit).
  bool IsLandImageExclamationEnabled = false;
  std::shared_ptr<UIPlayerRatioNumViewModel> PlayerRatioViewModel;
  std::shared_ptr<UICircleGaugeViewModel> TrendRateViewModel;
  std::int32_t CommissionPercent = 0;
  std::shared_ptr<UIHelpPopupViewModel> CapacityHelpPopupViewModel;
  std::shared_ptr<UIHelpPopupViewModel> CommissionHelpPopupViewModel;
  std::shared_ptr<UIHelpPopupViewModel> FishingTrendHelpPopupViewModel;
  std::string LandImageUrl;
  std::string LandMaskImageUrl;
  float LandImagePoolCenterX = 0.0f;
  float LandImagePoolCenterY = 0.0f;
  std::vector<::nerolu::LandId> LandIdList;

  /// The frame settings, the land and its list from a UILandDetailPageParameter (any
  /// other parameter leaves them), then the land from the cached list.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The land with `landId` from the land service's cached list; completes at once.
  virtual plat::Task<> OnGetLandApiAsync(::nerolu::LandId landId, plat::CancellationToken token);
  /// Every shown value from `land`.
  void SetLand(const Land& land);

 protected:
  /// The parameter handed in when it is a land detail page's; null for any other.
  [[nodiscard]] static std::shared_ptr<UILandDetailPageParameter> LandDetailParameterOf(const std::any& parameter);

  std::shared_ptr<LandInfoService> _landInfoService;
};

}  // namespace nerolu
