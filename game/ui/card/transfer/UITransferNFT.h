#pragma once
// UITransferNFT: one NFT of the player (tackle, tackle box or item) in the wallet page's
// NFT lists. In Spending mode it shows the spending side (its button area unless NFT
// withdrawals are switched off); in Wallet mode the wallet side, whose transfer button
// hides while NFT deposits are switched off and whose two buttons take the button sprite
// of the chain currently selected, read at every draw. A colour list without an entry for
// the current chain leaves the sprites as they were (logged once per card). Every draw
// writes the asset-id slot of its side and hides the other two, and hides the tackle status
// it does not use, so a reused card never shows the previous NFT's id. The page-animation
// operations are not supported on this card (std::logic_error).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/protocol/Enums.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/engine/Transform.h"
#include "platform/image/Sprite.h"
#include "platform/numeric/UInt256.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

enum class UITransferNFTDisplayMode : std::int32_t { Spending = 0, Wallet = 1 };

class UITransferNFTViewModel : public kiv::ViewModelBase {
 public:
  using ClickHandler = std::function<plat::Task<>(std::shared_ptr<UITransferNFTViewModel>, plat::CancellationToken)>;

  UITransferNFTViewModel() : kiv::ViewModelBase(true) {}

  UITransferNFTDisplayMode DisplayMode = UITransferNFTDisplayMode::Spending;
  ENonFungibleTokenType TransferNFTType = ENonFungibleTokenType::TACKLE;
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  /// The chain's token id (not shown; read by the transfer handlers).
  plat::UInt256 TokenId;
  /// The game's id, shown as "#" and the id.
  std::string AssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// Tackles only.
  std::shared_ptr<UITackleStatusViewModel> TackleStatusViewModel;
  ClickHandler OnTransferButtonClicked;
  ClickHandler OnExternalTransferButtonClicked;

  /// Takes a token id from its decimal text; false (and TokenId unchanged) for a text that
  /// is no unsigned decimal or does not fit 256 bits.
  [[nodiscard]] bool TrySetTokenId(std::string_view decimalText);
};

class UITransferNFT : public plat::Cloneable<UITransferNFT, CommonListItemDetailInfoBase>,
                      public kiv::IAnimatablePageObject {
 public:
  struct UITransferNFTColorData {
    ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
    std::shared_ptr<plat::Sprite> buttonSprite;
  };

  UITransferNFT() = default;
  UITransferNFT(const UITransferNFT& other);

  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::RawImage> tackleImage;
  kiv::ComponentLink<plat::RawImage> tackleBoxImage;
  kiv::ComponentLink<plat::RawImage> otherImage;
  /// 0 the spending side's id, 1 the wallet side's of a tackle, 2 the wallet side's of the other kinds.
  std::vector<kiv::ComponentLink<UIAssetId>> assetIdList;
  /// 0 the spending side, 1 the wallet side.
  std::vector<kiv::ComponentLink<UITackleStatus>> tackleStatusList;
  kiv::ComponentLink<plat::Transform> spendingBtnArea;
  kiv::ComponentLink<plat::Transform> walletBtnArea;
  kiv::ComponentLink<UIButton> spendingTransferButton;
  kiv::ComponentLink<UIButton> walletTransferButton;
  kiv::ComponentLink<UIButton> externalTransferButton;
  kiv::ComponentLink<plat::Transform> spendingTransferData;
  kiv::ComponentLink<plat::Transform> walletTransferData;
  std::vector<UITransferNFTColorData> colorDataList;

  [[nodiscard]] std::shared_ptr<UITransferNFTViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITransferNFTViewModel>(ViewModel());
  }
  /// Binds and draws; nothing for no view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UITransferNFTViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void SetDisplayMode(UITransferNFTDisplayMode mode, plat::CancellationToken token = {});

  /// Button handlers: each starts its handler on the card's destruction token, unawaited.
  void OnClickTransferButton();
  void OnClickExternalTransferButton();
  plat::Task<> OnClickTransferButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickExternalTransferButtonImplAsync(plat::CancellationToken token);

  /// The entry chosen for the chain at the last wallet-side draw, or none.
  [[nodiscard]] const UITransferNFTColorData* ColorData() const noexcept { return _colorData; }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 protected:
  void OnDestroy() override;

 private:
  void ShowAssetId(std::size_t slot, const std::string& assetId);

  const UITransferNFTColorData* _colorData = nullptr;
  bool _missingColorLogged = false;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
