#pragma once
// UITokenTransferHistoryDetailInfo: one entry of a transfer history (the spending history
// or the wallet's): sender and receiver (names over 13 characters shortened to their first
// 8, "\n...." and their last 6), an icon by history type, a pending or failed badge, the
// signed amount(s) rounded to each token's display places (a text that is no number is
// shown as it stands), or the moved NFT's id and picture, and the date against today's
// local date. Every draw recomputes TransferContractType from PaymentTokenType. A history
// type outside the four fails a token entry's draw with std::out_of_range once the names,
// badge and date are written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

enum class TransferHistoryType : std::int32_t { Transfer = 0, Receipt = 1, Swap = 2, Bridge = 3 };
enum class TransferContractType : std::int32_t { Token = 0, Nft = 1 };

class UITokenTransferHistoryDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UITokenTransferHistoryDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  bool IsWalletHistory = false;
  std::string TransactionHash;
  std::string TransferFromName;
  std::string TransferToName;
  std::string NftId;
  /// Decimal text of the amount sent.
  std::string PaymentValue;
  /// NUM for an NFT move.
  ETokenType PaymentTokenType = ETokenType::UT;
  /// Decimal text of the amount received in a swap.
  std::string GetValue;
  ETokenType GetTokenType = ETokenType::UT;
  ENonFungibleTokenType NftType = ENonFungibleTokenType::TACKLE;
  /// Local time.
  plat::DateTime TransactionDate;
  ::nerolu::TransferHistoryType TransferHistoryType = ::nerolu::TransferHistoryType::Transfer;
  /// Set by the card from PaymentTokenType whenever it draws.
  ::nerolu::TransferContractType TransferContractType = ::nerolu::TransferContractType::Token;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  ESpendingTransferHistoryStatus TransferHistoryStatus = ESpendingTransferHistoryStatus::DONE;
  saved::WalletTransactionStatus WalletTransactionStatus = saved::WalletTransactionStatus::Pending;
  std::string ChainId;
};

class UITokenTransferHistoryDetailInfo
    : public plat::Cloneable<UITokenTransferHistoryDetailInfo, CommonListItemDetailInfoBase>,
      public kiv::IAnimatablePageObject {
 public:
  static constexpr std::size_t AddressMaxLength = 13;
  static constexpr std::size_t ShortenTextStartIndex = 8;
  static constexpr std::size_t ShortenTextEndIndex = 6;

  UITokenTransferHistoryDetailInfo() = default;
  UITokenTransferHistoryDetailInfo(const UITokenTransferHistoryDetailInfo& other);

  kiv::ComponentLink<UIText> transferSourceText;
  kiv::ComponentLink<UIText> transferDestinationText;
  kiv::ComponentLink<UIText> paymentValueText;
  kiv::ComponentLink<UIText> paymentTokenText;
  kiv::ComponentLink<plat::Transform> paymentTokenArea;
  kiv::ComponentLink<UIText> swapPaymentValueText;
  kiv::ComponentLink<UIText> swapPaymentTokenText;
  kiv::ComponentLink<UIText> swapGetValueText;
  kiv::ComponentLink<UIText> swapGetTokenText;
  kiv::ComponentLink<plat::Transform> swapArea;
  kiv::ComponentLink<UIText> transactionDateText;
  kiv::ComponentLink<UIText> statusFrameText;
  kiv::ComponentLink<UIText> nftIdText;
  kiv::ComponentLink<UIUrlImage> nftImage;
  kiv::ComponentLink<plat::Image> statusFrame;
  kiv::ComponentLink<plat::Transform> transferStatusIcon;
  kiv::ComponentLink<plat::Transform> receiptStatusIcon;
  kiv::ComponentLink<plat::Transform> swapStatusIcon;
  kiv::ComponentLink<plat::Transform> bridgeStatusIcon;
  kiv::ComponentLink<plat::Transform> nftArea;

  [[nodiscard]] std::shared_ptr<UITokenTransferHistoryDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITokenTransferHistoryDetailInfoViewModel>(ViewModel());
  }
  /// Binds and draws; nothing for no view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UITokenTransferHistoryDetailInfoViewModel> viewModel,
                               plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  void SetDisplayMode(TransferHistoryType type);
  void SetTransferType(TransferContractType type);
  void SetImageFrameColor();
  /// Writes `text` into `target`, shortened when longer than AddressMaxLength characters.
  static void SetShortenText(UIText* target, std::string_view text, std::size_t shortenStartIndex,
                             std::size_t shortenEndIndex);
  /// The shortened form SetShortenText writes (counted in characters, not bytes).
  [[nodiscard]] static std::string ShortenText(std::string_view text, std::size_t shortenStartIndex,
                                               std::size_t shortenEndIndex);
  /// Throws std::out_of_range for a history type outside the four.
  void SetPaymentValueText(const std::string& paymentValue, const std::string& getValue, ETokenType paymentTokenType,
                           ETokenType getTokenType);
  void SetTransactionDateText(const plat::DateTime& date);
  /// The date text as SetTransactionDateText writes it, against the local date `today`.
  [[nodiscard]] static std::string DateText(const plat::DateTime& date, const plat::DateTime& today);

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;
};

}  // namespace nerolu
