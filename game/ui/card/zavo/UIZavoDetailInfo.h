#pragma once
// UIZavoDetailInfo: the card of one caught zavo: picture, rarity stars, name, weight (the
// argument of a localised text) and a NEW mark. It draws first and binds afterwards, so
// its view model is bound only once drawn; a change of the model redraws nothing.
//
// UIZavoTabButton: one tab of the zavo tab bar: the all-zavo tab shows its label and
// loads no picture, a species tab shows the species' small picture. A tab with a common
// sound on its object plays it on every click.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/app/sound/PlayCommonSoundComponent.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/time/DateTime.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UIZavoDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIZavoDetailInfoViewModel() : kiv::ViewModelBase(true) {}
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  bool IsDisplayNewIcon = false;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string ZavoName;
  /// As the server gave it (0 when absent).
  float Weight = 0.0f;
  plat::DateTime AcquiredAt;
  std::string Type;
};

class UIZavoDetailInfo : public plat::Cloneable<UIZavoDetailInfo, CommonListItemDetailInfoBase>,
                         public kiv::IAnimatablePageObject {
 public:
  /// The weight argument: up to five decimals, no trailing zeros.
  static constexpr const char* kWeightFormat = "0.#####";

  UIZavoDetailInfo() = default;
  UIZavoDetailInfo(const UIZavoDetailInfo& other);

  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<plat::Transform> imgNewIcon;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> zavoNameTxt;
  kiv::ComponentLink<UIText> weightTxt;
  /// The weight text's localised binder (table and key from the layout).
  std::shared_ptr<plat::LocalizeStringEvent> weightLocalizeStringEvent;

  /// Draws the card from `viewModel`, then binds it.
  plat::Task<> InitializeAsync(std::shared_ptr<UIZavoDetailInfoViewModel> viewModel, plat::CancellationToken token);
  /// Draws nothing: a card is redrawn by a new InitializeAsync only.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] static std::string WeightArgument(float weight);
  [[nodiscard]] std::shared_ptr<UIZavoDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIZavoDetailInfoViewModel>(ViewModel());
  }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;
};

class UIZavoTabButtonViewModel : public kiv::ViewModelBase {
 public:
  UIZavoTabButtonViewModel() : kiv::ViewModelBase(true) {}
  std::uint64_t Id = 0;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  bool IsAll = false;
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
};

class UIZavoTabButton : public plat::Cloneable<UIZavoTabButton, CommonListItemDetailInfoBase> {
 public:
  UIZavoTabButton() = default;
  UIZavoTabButton(const UIZavoTabButton& other);

  kiv::ComponentLink<plat::Button> button;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> allText;

  /// Binds with a forced first update; nothing for a null model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIZavoTabButtonViewModel> viewModel, plat::CancellationToken token);
  /// The label for the all-zavo tab, else the species' picture.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UIZavoTabButtonViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIZavoTabButtonViewModel>(ViewModel());
  }

 protected:
  /// Takes the object's common sound and plays it on every click of the button.
  void Awake() override;

 private:
  std::shared_ptr<PlayCommonSoundComponent> _playCommonSoundComponent;
};

}  // namespace nerolu
