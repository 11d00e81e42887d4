/*
 * Turns one transfer record into the texts, icons and areas of a history card. UpdateViewAsync
 * drives every draw: it first derives the contract type and stores it in the view model, then the
 * helpers read that model again to choose areas, icon, badge and amount signs. The helpers
 * therefore depend on the bound model as well as on their arguments, and on the contract type
 * being stored before SetDisplayMode runs. Token entries finish without waiting, while NFT entries
 * go on to load a picture.
 */
#include "game/ui/card/transfer/UITokenTransferHistoryDetailInfo.h"

#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/style/StyleSettings.h"
#include "game/protocol/EnumText.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/numeric/Decimal.h"
#include "platform/numeric/NumberParse.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/text/Utf16.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

UITokenTransferHistoryDetailInfo::UITokenTransferHistoryDetailInfo(const UITokenTransferHistoryDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      transferSourceText(CopyLink(other.transferSourceText, other)),
      transferDestinationText(CopyLink(other.transferDestinationText, other)),
      paymentValueText(CopyLink(other.paymentValueText, other)),
      paymentTokenText(CopyLink(other.paymentTokenText, other)),
      paymentTokenArea(CopyLink(other.paymentTokenArea, other)),
      swapPaymentValueText(CopyLink(other.swapPaymentValueText, other)),
      swapPaymentTokenText(CopyLink(other.swapPaymentTokenText, other)),
      swapGetValueText(CopyLink(other.swapGetValueText, other)),
      swapGetTokenText(CopyLink(other.swapGetTokenText, other)),
      swapArea(CopyLink(other.swapArea, other)),
      transactionDateText(CopyLink(other.transactionDateText, other)),
      statusFrameText(CopyLink(other.statusFrameText, other)),
      nftIdText(CopyLink(other.nftIdText, other)),
      nftImage(CopyLink(other.nftImage, other)),
      statusFrame(CopyLink(other.statusFrame, other)),
      transferStatusIcon(CopyLink(other.transferStatusIcon, other)),
      receiptStatusIcon(CopyLink(other.receiptStatusIcon, other)),
      swapStatusIcon(CopyLink(other.swapStatusIcon, other)),
      bridgeStatusIcon(CopyLink(other.bridgeStatusIcon, other)),
      nftArea(CopyLink(other.nftArea, other)) {}

namespace {

// An empty link drops the text silently, so a layout may leave out fields it has no place for.
void Write(const kiv::ComponentLink<UIText>& link, const plat::Component& owner, std::string text) {
  if (const auto target = link.Get(owner)) target->SetText(std::move(text), false);
}

/// The amount rounded to the token's display places in its plain form, or the text as it
/// stands when it is no number.
std::string AmountText(const std::string& value, ETokenType tokenType) {
  // The callers put the sign in front of whatever comes back, so a text such as "abc" that does
  // not parse is shown as "-abc" in a transfer.
  const auto number = plat::TryParse<plat::Decimal>(value);
  if (!number) return value;
  return LocalUserWalletUtil::ConvertTokenToDisplayValue(tokenType, *number).ToString();
}

std::string UnitText(ETokenType tokenType) {
  // NUM stands for no token here, so it gets an empty unit and is not passed to the unit lookup.
  if (tokenType == ETokenType::NUM) return {};
  return LocalUserWalletUtil::GetTokenUnitName(tokenType);
}

}  // namespace

plat::Task<> UITokenTransferHistoryDetailInfo::InitializeAsync(
    std::shared_ptr<UITokenTransferHistoryDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  // A null model returns before the binding, so the card keeps its present model and contents.
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UITokenTransferHistoryDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // Not read again, but it holds a strong reference in the coroutine's frame, so the card's memory
  // lasts through the wait for the NFT picture.
  const auto self = WeakSelfOf(*this).lock();
  // This must come before SetDisplayMode, which reads the stored value to choose between the NFT,
  // payment and swap areas. Stored later, a reused model would show the areas of its previous
  // payment type.
  model->TransferContractType =
      model->PaymentTokenType == ETokenType::NUM ? TransferContractType::Nft : TransferContractType::Token;
  SetShortenText(transferSourceText.Get(*this).get(), model->TransferFromName, ShortenTextStartIndex, ShortenTextEndIndex);
  SetShortenText(transferDestinationText.Get(*this).get(), model->TransferToName, ShortenTextStartIndex,
                 ShortenTextEndIndex);
  SetDisplayMode(model->TransferHistoryType);
  SetTransactionDateText(model->TransactionDate);
  if (model->TransferContractType == TransferContractType::Token) {
    SetPaymentValueText(model->PaymentValue, model->GetValue, model->PaymentTokenType, model->GetTokenType);
    co_return;
  }
  // An id of "12" is shown as "#12"; an empty id leaves the bare "#".
  Write(nftIdText, *this, "#" + model->NftId);
  if (const auto image = nftImage.Get(*this)) {
    plat::Task<> picture = image->InitializeAsync(model->UrlImageViewModel, std::move(token));
    co_await picture;
  }
}

std::string UITokenTransferHistoryDetailInfo::ShortenText(std::string_view text, std::size_t shortenStartIndex,
                                                          std::size_t shortenEndIndex) {
  // Lengths are counted in UTF-16 units rather than bytes, so a name of 13 Japanese characters, 39
  // bytes in UTF-8, still passes whole. With 8 and 6, "0x1234567890abcdef" (18 units) becomes
  // "0x123456", a line break, "....", and "abcdef". At 14 units the two pieces meet exactly: no
  // character is lost, but the break and dots are still inserted.
  const std::u16string wide = plat::Utf8ToUtf16(text);
  if (wide.size() <= AddressMaxLength) return std::string(text);
  // Without this clamp an end count above the length would wrap the unsigned subtraction below,
  // and substr would throw for a start past the end.
  const std::size_t end = std::min(shortenEndIndex, wide.size());
  return plat::Utf16ToUtf8(wide.substr(0, std::min(shortenStartIndex, wide.size()))) + "\n...." +
         plat::Utf16ToUtf8(wide.substr(wide.size() - end));
}

void UITokenTransferHistoryDetailInfo::SetShortenText(UIText* target, std::string_view text, std::size_t shortenStartIndex,
                                                      std::size_t shortenEndIndex) {
  // A null target is skipped, which lets UpdateViewAsync pass the raw pointer of a link that may
  // be empty.
  if (target) target->SetText(ShortenText(text, shortenStartIndex, shortenEndIndex), false);
}

void UITokenTransferHistoryDetailInfo::SetDisplayMode(TransferHistoryType type) {
  const auto model = CurrentViewModel();
  // Areas and badge are settled before the range check, so a history type outside 0 to 3 still
  // updates them and leaves just the icons as they were.
  if (model) SetTransferType(model->TransferContractType);
  SetImageFrameColor();
  // The order must match the values of TransferHistoryType, since the type is used as the index:
  // Swap is 2 and lights the third icon, while the loop turns the other three off.
  const kiv::ComponentLink<plat::Transform>* icons[] = {&transferStatusIcon, &receiptStatusIcon, &swapStatusIcon,
                                                        &bridgeStatusIcon};
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index > 3) return;
  for (std::int32_t i = 0; i < 4; ++i) ShowLinked(*icons[i], *this, i == index);
}

void UITokenTransferHistoryDetailInfo::SetTransferType(TransferContractType type) {
  const auto model = CurrentViewModel();
  // The contract type alone cannot tell a swap from a plain payment, so the history type comes
  // from the model. A Token entry shows one of the two amount areas, with Receipt and Bridge
  // sharing the payment area; an Nft entry hides both, even for a swap.
  const bool swap = model && model->TransferHistoryType == TransferHistoryType::Swap;
  const auto image = nftImage.Get(*this);
  switch (type) {
    case TransferContractType::Nft:
      ShowLinked(nftArea, *this, true);
      if (image && image->IsAlive()) image->gameObject().SetActive(true);
      ShowLinked(nftIdText, *this, true);
      ShowLinked(paymentTokenArea, *this, false);
      ShowLinked(swapArea, *this, false);
      break;
    case TransferContractType::Token:
      ShowLinked(nftArea, *this, false);
      if (image && image->IsAlive()) image->gameObject().SetActive(false);
      ShowLinked(nftIdText, *this, false);
      ShowLinked(paymentTokenArea, *this, !swap);
      ShowLinked(swapArea, *this, swap);
      break;
  }
}

void UITokenTransferHistoryDetailInfo::SetImageFrameColor() {
  const auto model = CurrentViewModel();
  if (!model) return;
  bool pending = false;
  bool failed = false;
  // The two histories keep their status in separate fields, and only the one chosen here counts.
  // The wallet status defaults to Pending, so a spending entry must not be judged by it.
  if (model->IsWalletHistory) {
    using S = saved::WalletTransactionStatus;
    pending = model->WalletTransactionStatus == S::Pending;
    failed = model->WalletTransactionStatus == S::Fail || model->WalletTransactionStatus == S::Error;
  } else {
    using S = ESpendingTransferHistoryStatus;
    pending = model->TransferHistoryStatus == S::TRANSACTING;
    failed = model->TransferHistoryStatus == S::CANCELED || model->TransferHistoryStatus == S::REVERTED;
  }
  const auto frame = statusFrame.Get(*this);
  if (frame && frame->IsAlive()) frame->gameObject().SetActive(pending || failed);
  // For any other status the badge is already hidden, so its old text and colours can stay until a
  // later pending or failed draw overwrites them.
  if (!pending && !failed) return;
  if (const auto text = statusFrameText.Get(*this)) {
    // Pending and failed cannot both be true, so testing pending alone picks the text and both
    // colours: a wallet entry with Fail or Error gets "Failed", TextWhiteColor and a
    // TextErrorColor frame.
    text->SetText(kiv::KivLocalize::CommonStr(pending ? "Pending" : "Failed"), false);
    text->SetColor(Style::GetTextColor(kiv::Kiv::H(pending ? "TextMainColor" : "TextWhiteColor")));
  }
  if (frame) frame->set_color(Style::GetImageColor(kiv::Kiv::H(pending ? "GrayHeaderColor" : "TextErrorColor")));
}

void UITokenTransferHistoryDetailInfo::SetPaymentValueText(const std::string& paymentValue, const std::string& getValue,
                                                           ETokenType paymentTokenType, ETokenType getTokenType) {
  const auto model = CurrentViewModel();
  const auto type = model ? model->TransferHistoryType : TransferHistoryType::Transfer;
  // The sign follows the history type: an amount displayed as 5 reads "-5" for Transfer, "+5" for
  // Receipt and "5" for Bridge. Swap writes its own four fields, "-" for what was paid and "+" for
  // what was received, and is the one case that uses getValue and getTokenType. Every case
  // returns, so the throw below is reached just by a value outside the enum.
  switch (type) {
    case TransferHistoryType::Transfer:
      Write(paymentValueText, *this, "-" + AmountText(paymentValue, paymentTokenType));
      Write(paymentTokenText, *this, UnitText(paymentTokenType));
      return;
    case TransferHistoryType::Receipt:
      Write(paymentValueText, *this, "+" + AmountText(paymentValue, paymentTokenType));
      Write(paymentTokenText, *this, UnitText(paymentTokenType));
      return;
    case TransferHistoryType::Swap:
      Write(swapPaymentValueText, *this, "-" + AmountText(paymentValue, paymentTokenType));
      Write(swapGetValueText, *this, "+" + AmountText(getValue, getTokenType));
      Write(swapPaymentTokenText, *this, UnitText(paymentTokenType));
      Write(swapGetTokenText, *this, UnitText(getTokenType));
      return;
    case TransferHistoryType::Bridge:
      Write(paymentValueText, *this, AmountText(paymentValue, paymentTokenType));
      Write(paymentTokenText, *this, UnitText(paymentTokenType));
      return;
  }
  throw std::out_of_range("transfer history type " + std::to_string(static_cast<std::int32_t>(type)) +
                          " is none of Transfer, Receipt, Swap and Bridge");
}

std::string UITokenTransferHistoryDetailInfo::DateText(const plat::DateTime& date, const plat::DateTime& today) {
  // Only year, month and day are compared, so the time within `today` does not matter. An entry of
  // the same day at 14:05 gives the localized "Today" followed by ", 14:05".
  if (date.Year() == today.Year() && date.Month() == today.Month() && date.Day() == today.Day())
    return kiv::KivLocalize::CommonStr("Today") + ", " + plat::FormatDateTime(date, "HH:mm");
  const bool english = kiv::KivLocalize::GetSelectLocaleCode() == "en-US";
  // Within the year the time is kept and the year dropped: 7 March at 09:30 reads "Mar 7 09:30"
  // for en-US and "03/07 09:30" otherwise. Another year drops the time instead, so on 1 January an
  // entry from the evening before already shows its year and no time.
  if (date.Year() == today.Year()) return plat::FormatDateTime(date, english ? "MMM d HH:mm" : "MM/dd HH:mm");
  return plat::FormatDateTime(date, english ? "MMM d, yyyy" : "yyyy/MM/dd");
}

void UITokenTransferHistoryDetailInfo::SetTransactionDateText(const plat::DateTime& date) {
  // The local date is taken at the moment of writing, so a card left open past midnight keeps
  // saying "Today" until its next draw.
  Write(transactionDateText, *this, DateText(date, plat::DateTime::Today()));
}

// This and the other page transition hooks animate nothing and do not invoke the callback; a
// caller can rely on the returned, already completed task alone.
plat::Task<> UITokenTransferHistoryDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITokenTransferHistoryDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITokenTransferHistoryDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITokenTransferHistoryDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITokenTransferHistoryDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITokenTransferHistoryDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
