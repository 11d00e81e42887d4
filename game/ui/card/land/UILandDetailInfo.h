#pragma once
// UILandDetailInfo: the card of one land: title, the land picture with its congestion
// mark, the player ratio with a gauge that turns to the error colour above the
// congestion limit, the ring of zavo rates by size, the commission, deck zone and swap
// mark. UILandDetailInfoViewModel: what it shows; SetLand fills it from one decoded Land.
//
// UILandImage: the land picture and its congestion mark, shared with the land and ranking
// detail pages.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CardZoneIcon.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

struct Land;

class UILandImageViewModel : public kiv::ViewModelBase {
 public:
  UILandImageViewModel() : kiv::ViewModelBase(true) {}
  ::nerolu::LandId LandId;
  std::string LandImageUrl;
  std::string LandMaskImageUrl;
  float LandImagePoolCenterX = 0.0f;
  float LandImagePoolCenterY = 0.0f;
  ::nerolu::LandAssetId LandAssetId;
  bool IsExclamationEnabled = false;
  /// Built by the view from LandImageUrl.
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::shared_ptr<kiv::ILifeTimeHandle> LandImageLifeTimeHandle;
};

class UILandImage : public plat::Cloneable<UILandImage, kiv::ViewBase> {
 public:
  UILandImage() = default;
  UILandImage(const UILandImage& other);

  kiv::ComponentLink<UIUrlImage> imgLand;
  kiv::ComponentLink<plat::Image> imgIconExclamation;

  /// Builds the picture's model, binds the picture, sets the mark, then binds; nothing for
  /// a null model.
  plat::Task<> InitializeAsync(std::shared_ptr<UILandImageViewModel> viewModel, plat::CancellationToken token);
  [[nodiscard]] std::shared_ptr<UILandImageViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UILandImageViewModel>(ViewModel());
  }
};

class UILandDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UILandDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  ::nerolu::LandId LandId;
  ::nerolu::LandAssetId LandAssetId;
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::string Title;
  std::shared_ptr<UILandImageViewModel> LandImageViewModel;
  std::shared_ptr<UIPlayerRatioNumViewModel> PlayerRatioViewModel;
  std::shared_ptr<UICircleGaugeViewModel> ZavoRateViewModel;
  /// Percent.
  float CommissionRate = 0.0f;
  bool IsDisplaySelected = false;
  bool IsOriginalOnCurrentEditDeckCell = false;
  std::string LandImageUrl;
  std::string LandMaskImageUrl;
  float LandImagePoolCenterX = 0.0f;
  float LandImagePoolCenterY = 0.0f;
  std::int32_t ZoneNum = 0;
  bool ShowZoneSwapIcon = false;

  [[nodiscard]] bool IsShowSwapIcon() const noexcept {
    return ShowZoneSwapIcon && ZoneNum != 0 && !IsOriginalOnCurrentEditDeckCell;
  }
  /// Fills the model from `land` and returns it (the asset id is the caller's).
  UILandDetailInfoViewModel& SetLand(const Land& land);
  /// Copies every field but IsDisplaySelected; children shared. A null source changes nothing.
  void DeepCopy(const std::shared_ptr<UILandDetailInfoViewModel>& source);
};

class UILandDetailInfo : public plat::Cloneable<UILandDetailInfo, CommonListItemDetailInfoBase> {
 public:
  static constexpr const char* kEnglishLocale = "en-US";

  UILandDetailInfo() = default;
  UILandDetailInfo(const UILandDetailInfo& other);

  kiv::ComponentLink<UIText> txtTitle;
  kiv::ComponentLink<UILandImage> landImage;
  kiv::ComponentLink<UIPlayerRatioNum> playerRatioTxt;
  kiv::ComponentLink<UIGauge> playerRatioGauge;
  kiv::ComponentLink<UIText> commissionPercentText;
  kiv::ComponentLink<UICircleGauge> zavoRateGauge;
  kiv::ComponentLink<plat::Image> zoneNumImage;
  kiv::ComponentLink<plat::Transform> imgZoneSwap;

  /// A null model changes nothing; otherwise binds it and draws the card once.
  plat::Task<> InitializeAsync(std::shared_ptr<UILandDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UILandDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UILandDetailInfoViewModel>(ViewModel());
  }

 private:
  CardZoneIcon zoneIcon_;
};

}  // namespace nerolu
