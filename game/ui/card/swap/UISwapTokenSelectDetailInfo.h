#pragma once
// UISwapTokenSelectDetailInfo: one token of the wallet's token choice (swap and send
// pages): its icon and display name, the selected mark drawn straight from IsSelected
// (so it shows on a card that cannot be tapped too) with the current chain's sprite read at
// every draw, and a cover over a token that may not be chosen. Tapping is set only when
// the card is initialised. A colour list without an entry for the current chain leaves the
// mark's sprite as it was (logged once per card).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/image/Sprite.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UISwapTokenSelectDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UISwapTokenSelectDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UITokenImgViewModel> TokenTypeViewModel;
  bool IsEnableSelect = false;
  bool IsSelected = false;
  /// Not read by the card.
  TokenAmount MaxTokenValue{plat::Decimal(0)};
};

class UISwapTokenSelectDetailInfo : public plat::Cloneable<UISwapTokenSelectDetailInfo, CommonListItemDetailInfoBase>,
                                    public kiv::IAnimatablePageObject {
 public:
  struct UISwapTokenSelectDetailInfoColorData {
    ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
    std::shared_ptr<plat::Sprite> selectedSprite;
  };

  UISwapTokenSelectDetailInfo() = default;
  UISwapTokenSelectDetailInfo(const UISwapTokenSelectDetailInfo& other);

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> tokenNameText;
  kiv::ComponentLink<plat::Image> selectedImage;
  kiv::ComponentLink<plat::Transform> disabledObject;
  std::vector<UISwapTokenSelectDetailInfoColorData> colorDataList;

  [[nodiscard]] std::shared_ptr<UISwapTokenSelectDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UISwapTokenSelectDetailInfoViewModel>(ViewModel());
  }
  /// The object of the card base's selected mark, or none.
  [[nodiscard]] plat::GameObject* SelectedImageObject() const;
  /// Tapping from IsEnableSelect, then binds and draws; nothing for no view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UISwapTokenSelectDetailInfoViewModel> viewModel,
                               plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] const UISwapTokenSelectDetailInfoColorData* ColorData() const noexcept { return _colorData; }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 private:
  const UISwapTokenSelectDetailInfoColorData* _colorData = nullptr;
  bool _missingColorLogged = false;
};

}  // namespace nerolu
