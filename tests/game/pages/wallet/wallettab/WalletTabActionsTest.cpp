// The wallet tab's actions against the local chain and the local game server: finishing a
// creation stores the passcode, the phrase and the created flag and registers the address
// in its checksummed form, and a store that fails stops after the passcode; the import
// check and the import's finish per server record (none, the same address in other letter
// case, another account); deposits fill their confirmation, the fee covered up to and
// including the whole NT balance, a failing estimate leaves the confirmation as it was,
// and the send moves the tokens on the chain and registers its hash; the bridge signs with
// the wallet's own account inside the wallet layer; a same-token swap is refused.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UIWalletNewImportWalletViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2WalletMakePasscodeViewModel.h"
#include "tests/game/pages/wallet/wallettab/WalletOnboardingFixture.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {
namespace {

// Entered by the tests that finish a creation or an import. The offline test later changes to
// "112233", so that its second check cannot pass on this code being still in the record.
constexpr const char* kActionsPasscode = "246810";
// A valid phrase of another account than the test phrase's.
constexpr const char* kOtherPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

/// A secure store that refuses every write.
class RefusingSecureStore final : public ISecureDataRepository {
 public:
  // A refused write is reported as false, not thrown. Only writing fails here: Read answers a
  // default result and Delete succeeds, so a creation that stops with this store was stopped by
  // the write.
  bool Save(const std::string&, const std::string&) override { return false; }
  [[nodiscard]] SecureReadResult Read(const std::string&) override { return {}; }
  bool Delete(const std::string&) override { return true; }
};

/// The chain reads of the wallet service with the native balance fixed, so that a fee can
/// be set against a balance of exactly the fee or one unit less.
class FixedNativeReads final : public ILocalUserWalletChainReads {
 public:
  // Shares the real controller, which keeps answering for everything except the native balance.
  explicit FixedNativeReads(std::shared_ptr<LocalUserWalletController> inner) : inner_(std::move(inner)) {}
  // Has to be set before a cache reads through this object. FixNativeBalance does so right after
  // construction, before the cache is given these reads.
  plat::Decimal native;
  plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, plat::CancellationToken token) override {
    // NT is answered at once from the fixed value, without asking the chain and without looking at
    // the cancellation token. Other token types fall through to the real read below, so a GT
    // deposit still sees the account's true GT holding.
    if (tokenType == ETokenType::NT) return plat::Task<WalletBalance>::FromResult(WalletBalance{native, std::nullopt});
    return inner_->GetTokenAsync(tokenType, std::move(token));
  }
  plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType tokenType,
                                                              plat::CancellationToken token) override {
    // NFT reads go through unchanged, since only the balance that pays the fee has to be
    // controlled.
    return inner_->GetNftListAsync(tokenType, std::move(token));
  }
  plat::Task<std::shared_ptr<NftUrlData>> GetChainTackleJsonAsync(ENonFungibleTokenType tokenType, std::uint32_t tokenId,
                                                                  plat::CancellationToken token) override {
    return inner_->GetChainTackleJsonAsync(tokenType, tokenId, std::move(token));
  }

 private:
  // Held by shared ownership, so the real controller lives at least as long as the reads that
  // forward to it.
  std::shared_ptr<LocalUserWalletController> inner_;
};

// Tests write to the fixture's own view models (passcode, phrase, typed) and read results from the
// confirmations, because the page scope registers those same instances for the view model under
// test. The three transaction hash hooks are static state shared by the whole process, so they are
// set and cleared around each test.
class WalletTabActionsTest : public WalletOnboardingFixture {
 protected:
  void SetUp() override {
    // Runs first because it loads the user record and creates the LocalUserDataUtil that the hooks
    // below work through.
    WalletOnboardingFixture::SetUp();
    // The deposit's hash queue, in the user record as the game-play scope keeps it.
    WalletAppHooks::LoadSendToServerTransactionHashes =
        [](plat::CancellationToken token) -> plat::Task<std::vector<std::string>> {
      // The record is loaded before it is read, so the list does not depend on an earlier step
      // having loaded it.
      co_await LocalUserDataUtil::LoadLocalUserDataAsync(token);
      // A missing repository, a missing record and a record without a hash list all give an empty
      // queue, so callers of the hook do not have to tell these cases apart.
      const auto users = LocalUserDataUtil::Repository();
      const auto record = users ? users->GetLocalUserData() : nullptr;
      co_return record && record->SendToServerTransactionHashList ? *record->SendToServerTransactionHashList
                                                                   : std::vector<std::string>();
    };
    // The lambda captures nothing and finds the record through LocalUserDataUtil's static
    // functions, so the static hook holds no pointer to this fixture.
    WalletAppHooks::AddSendToServerTransactionHash = [](std::string hash, plat::CancellationToken token) {
      return LocalUserDataUtil::AddSendToServerTransactionHashAsync(std::move(hash), std::move(token));
    };
    WalletAppHooks::RemoveSendToServerTransactionHash = [](std::string hash, plat::CancellationToken token) {
      return LocalUserDataUtil::RemoveSendToServerTransactionHashAsync(std::move(hash), std::move(token));
    };
    // Registers the fixture's members as instances, so the members must not be replaced with new
    // objects after this point. A test changes their fields instead, otherwise the scope would
    // still hand out the old objects.
    MakeOnboardingScope("WalletTabActionsScope");
  }
  void TearDown() override {
    // The hooks are cleared before the base class disposes of the user data they reach for. Left
    // set, they would also carry over into the next test in the process.
    WalletAppHooks::LoadSendToServerTransactionHashes = nullptr;
    WalletAppHooks::AddSendToServerTransactionHash = nullptr;
    WalletAppHooks::RemoveSendToServerTransactionHash = nullptr;
    WalletOnboardingFixture::TearDown();
  }

  // Copies the list out while the server's state is open for reading. An unknown player makes at()
  // throw, which fails the test instead of looking like an empty list.
  std::vector<std::string> RegisteredHashes() {
    std::vector<std::string> hashes;
    peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      hashes = s.players.at(peers->player.userId).social.registeredHashes;
    });
    return hashes;
  }
  /// ethers' checksummed form of an address.
  static std::string Checksummed(const std::string& address) {
    return WalletTabChain().Request({{"op", "address"}, {"text", address}}).at("address").get<std::string>();
  }
  // The address is derived by the chain peer and not by the wallet layer under test, so it serves
  // as an independent expectation.
  static std::string AddressOfPhrase(const std::string& words) {
    return WalletTabChain().Request({{"op", "wallet"}, {"phrase", words}}).at("address").get<std::string>();
  }
  // Asks the same verification the app offers instead of reading the stored value, so the tests do
  // not depend on how the passcode is kept in the record.
  bool PasscodeStored(const std::string& code) {
    auto verify = LocalUserDataUtil::VerifyPassCodeAsync(code, {});
    return RunToEnd(verify);
  }
  /// Binds the facade to a cache whose native balance is `native`.
  void FixNativeBalance(const plat::Decimal& native) {
    // The old facade is released first. Assigning straight over it would construct the new one
    // before destroying the old, and for a moment two would exist, with the old one's destructor
    // running last.
    wallet.reset();
    fixedReads = std::make_shared<FixedNativeReads>(controller);
    fixedReads->native = native;
    // Each call makes a new cache component, so a balance kept by the previous cache cannot answer
    // for the new one. The earlier objects stay in cacheObjects and are not destroyed here.
    cacheObjects.push_back(plat::GameObject::Create("FixedCache"));
    cache = cacheObjects.back()->AddComponent<LocalUserWalletCacheController>();
    // Only the cache reads through the fixed balance. The facade made below still gets the real
    // controller.
    cache->SetChainReads(fixedReads);
    cache->SetCacheSettings({30.0f});
    wallet = std::make_unique<LocalUserWalletUtil>(controller, cache);
  }
  // Fills just the token type and the amount. The amount is parsed from text, so it is an exact
  // decimal with no floating point rounding.
  std::shared_ptr<UITransferTokenDialogViewModel> TokenDialog(ETokenType type, const char* amount) {
    auto dialog = std::make_shared<UITransferTokenDialogViewModel>();
    dialog->DisplayTokenViewModel = std::make_shared<UIDisplayTokenViewModel>();
    dialog->DisplayTokenViewModel->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(type);
    dialog->AmountValue = TokenAmount(plat::Decimal::Parse(amount));
    return dialog;
  }

  // Null until FixNativeBalance is called, and replaced by each further call.
  std::shared_ptr<FixedNativeReads> fixedReads;
};

TEST_F(WalletTabActionsTest, CreationStoresPasscodePhraseAndFlagAndRegistersTheChecksummedAddress) {
  // Emptied first, so an address found afterwards can only have come from the finish.
  SetServerAddress(std::nullopt);
  const auto model = MakeViewModel();
  // FinishCreateWalletAsync takes nothing but a cancellation token, so the passcode and the phrase
  // must be in the shared view models before it is called.
  passcode->Passcode = kActionsPasscode;
  phrase->SecretPhrase = kOtherPhrase;
  auto finish = model->FinishCreateWalletAsync({});
  ASSERT_TRUE(RunToEnd(finish));

  EXPECT_TRUE(PasscodeStored(kActionsPasscode));
  EXPECT_EQ(LocalUserWalletUtil::LoadSecretRecoveryPhrase().value_or(""), kOtherPhrase);
  EXPECT_TRUE(flagStore->CheckFlag(ProjectFlagConst::WalletCreateOrImport));
  const std::string expected = AddressOfPhrase(kOtherPhrase);
  EXPECT_EQ(ServerAddress().value_or(""), Checksummed(expected)) << "registered in its EIP-55 form";
  // The chain peer's derived address is already in checksummed form, so it must equal the
  // registered text letter for letter, without normalising either side.
  EXPECT_EQ(ServerAddress().value_or(""), expected);

  // A creation always registers the new wallet, whatever the server held.
  SetServerAddress(WalletTabLower(WalletTabChain().Account(1)));
  // This phrase belongs to account 0 while the server now holds account 1 in lower case, so the
  // final check can only pass if the held address was overwritten.
  phrase->SecretPhrase = kiv::test::ChainPeer::kPhrase;
  auto again = model->FinishCreateWalletAsync({});
  ASSERT_TRUE(RunToEnd(again));
  EXPECT_EQ(ServerAddress().value_or(""), Checksummed(WalletTabChain().Account(0)));
}

TEST_F(WalletTabActionsTest, AFailingStoreAtCreationKeepsThePasscodeAndSetsAndRegistersNothing) {
  SetServerAddress(std::nullopt);
  // Replaces only the store that takes the phrase. The passcode is kept through the user record,
  // which is why it can succeed while the phrase fails.
  LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<RefusingSecureStore>());
  const auto model = MakeViewModel();
  passcode->Passcode = kActionsPasscode;
  phrase->SecretPhrase = kOtherPhrase;
  auto finish = model->FinishCreateWalletAsync({});
  EXPECT_FALSE(RunToEnd(finish));
  EXPECT_TRUE(PasscodeStored(kActionsPasscode)) << "the passcode was stored before the phrase";
  EXPECT_FALSE(flagStore->CheckFlag(ProjectFlagConst::WalletCreateOrImport));
  EXPECT_EQ(ServerAddress(), std::nullopt);

  // An empty phrase is no phrase to store either.
  LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
  // The working store is back and the passcode is still filled in, so the empty phrase is the one
  // thing left that can stop this creation.
  phrase->SecretPhrase.clear();
  auto empty = model->FinishCreateWalletAsync({});
  EXPECT_FALSE(RunToEnd(empty));
  EXPECT_EQ(ServerAddress(), std::nullopt);
}

TEST_F(WalletTabActionsTest, TheImportCheckAndFinishFollowTheServersRecord) {
  const std::string own = AddressOfPhrase(kiv::test::ChainPeer::kPhrase);
  struct Case {
    const char* name;
    std::optional<std::string> server;
    const char* phraseTyped;
    bool enabled;
    std::optional<std::string> registeredAfter;  // what the server holds after the finish
  };
  // Rows with enabled false never reach the finish, so their last column is not read. In the third
  // row the server holds the player's address in lower case: the check ignores letter case and
  // allows the import, and the finish leaves the lower case text in place. Only the first row,
  // with no address held, ends with a newly registered checksummed one.
  const Case cases[] = {
      {"no server address", std::nullopt, kiv::test::ChainPeer::kPhrase, true, Checksummed(own)},
      {"the same address", own, kiv::test::ChainPeer::kPhrase, true, own},
      {"the same address in lower case", WalletTabLower(own), kiv::test::ChainPeer::kPhrase, true, WalletTabLower(own)},
      {"another account's address", AddressOfPhrase(kOtherPhrase), kiv::test::ChainPeer::kPhrase, false, std::nullopt},
      {"no phrase, no server address", std::nullopt, "test test test", false, std::nullopt},
      {"no phrase, a server address", own, "test test test", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetServerAddress(c.server);
    const auto model = MakeViewModel();
    // Sets the check on the shared import view model, replacing the one bound in the previous
    // round by a view model that no longer belongs to this case.
    model->BindImportWalletCheck();
    ASSERT_TRUE(typed->IsEnableImportWalletAction);
    auto check = typed->IsEnableImportWalletAction(c.phraseTyped);
    EXPECT_EQ(RunToEnd(check), c.enabled);
    if (!c.enabled) continue;
    passcode->Passcode = kActionsPasscode;
    typed->ImportWalletSecretPhrase = c.phraseTyped;
    // The flag store is shared by all rows. Without clearing it, a flag set by the first row would
    // satisfy the check in the later ones.
    flagStore->set.clear();
    auto finish = model->FinishImportWalletAsync({});
    ASSERT_TRUE(RunToEnd(finish));
    EXPECT_EQ(ServerAddress(), c.registeredAfter) << "an import never replaces the server's address";
    EXPECT_TRUE(flagStore->CheckFlag(ProjectFlagConst::WalletCreateOrImport));
    EXPECT_TRUE(PasscodeStored(kActionsPasscode));
    // Finishing leaves the passcode and the typed phrase in their view models. This separate call
    // empties them, and it comes after the checks that need the import to be done.
    model->ClearOnboardingSecrets();
    EXPECT_TRUE(passcode->Passcode.empty());
    EXPECT_TRUE(typed->ImportWalletSecretPhrase.empty());
  }
}

TEST_F(WalletTabActionsTest, ATokenDepositIsCoveredUpToTheWholeNtBalanceAndItsSendReachesTheChain) {
  const auto model = MakeViewModel();
  // Estimated for the same token and amount that are prepared below, so the confirmation's fee can
  // be compared for equality.
  auto estimate = LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(ETokenType::GT, "1", {});
  const kiv::TransactionFeeReply fee = RunToEnd(estimate);
  ASSERT_EQ(fee.Result, kiv::GetGasResult::Success) << fee.ErrorMessage.value_or("");
  ASSERT_GT(fee.TransactionFee, plat::Decimal());
  // One wei, the smallest step of the native balance. With a fee of 0.00021, for example, the
  // second case would hold 0.000209999999999999 and must be refused.
  const plat::Decimal wei = plat::Decimal::Parse("0.000000000000000001");

  struct Case {
    const char* name;
    plat::Decimal native;
    bool covered;
  };
  // The order matters: the uncovered case runs last and leaves its shortage message and disabled
  // transfer behind, which the failing estimate further down must find unchanged.
  for (const Case& c : {Case{"the fee equals the balance", fee.TransactionFee, true},
                        Case{"the fee is one unit above", fee.TransactionFee - wei, false}}) {
    SCOPED_TRACE(c.name);
    FixNativeBalance(c.native);
    // The confirmation is shared by the cases, and the covered case expects an empty message, so
    // text from earlier use is removed first.
    tokenConfirm->AlertDialogMessage.clear();
    auto prepare = model->OnPrepareSendTokenFromWalletToSpendingAsync(TokenDialog(ETokenType::GT, "1"), {});
    const auto [result, covered, error] = RunToEnd(prepare);
    // The estimate itself succeeds even when the balance is too small. Result says whether a fee
    // could be found, covered whether the balance can pay it.
    EXPECT_EQ(result, kiv::GetGasResult::Success) << error;
    EXPECT_EQ(covered, c.covered);
    EXPECT_EQ(tokenConfirm->IsEnableTransfer, c.covered);
    EXPECT_EQ(tokenConfirm->GasFee, fee.TransactionFee);
    EXPECT_EQ(tokenConfirm->AlertDialogMessage, c.covered ? "" : kiv::KivLocalize::CommonStr("AmountShortageGasFee"));
    EXPECT_EQ(tokenConfirm->DisplayMode, UIConfirmTransferTokenDialogDisplayMode::DepositMode);
    EXPECT_EQ(tokenConfirm->TokenType->TokenType(), ETokenType::GT);
    EXPECT_EQ(tokenConfirm->AmountResult.Value, plat::Decimal(1));
    EXPECT_EQ(tokenConfirm->AccountId, "angler@example.com");
  }

  // A failing estimate answers its text and leaves the confirmation as the last use left it.
  auto failing = model->OnPrepareSendTokenFromWalletToSpendingAsync(TokenDialog(ETokenType::GT, "999999999999"), {});
  const auto [failed, coveredAfterFailure, failure] = RunToEnd(failing);
  EXPECT_EQ(failed, kiv::GetGasResult::Failed);
  EXPECT_FALSE(coveredAfterFailure);
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(tokenConfirm->AlertDialogMessage, kiv::KivLocalize::CommonStr("AmountShortageGasFee"));
  EXPECT_FALSE(tokenConfirm->IsEnableTransfer);

  // The send the confirmation is bound to takes the deposit prepared last.
  FreshWalletCache();
  auto prepare = model->OnPrepareSendTokenFromWalletToSpendingAsync(TokenDialog(ETokenType::GT, "1"), {});
  (void)RunToEnd(prepare);
  // Read just before the send, so the difference is this deposit alone. Gas is paid in NT and does
  // not touch this token, which is why the balance must fall by exactly 1.
  const plat::Decimal before = TokenOnChain(WalletTabChain().Game().at("token"));
  ASSERT_TRUE(tokenConfirm->SendTokenFromWalletToSpendingAsync);
  auto send = tokenConfirm->SendTokenFromWalletToSpendingAsync({});
  const SendSpendingTokenReply sent = RunToEnd(send);
  ASSERT_EQ(sent.Result, SendSpendingTokenResult::Success) << sent.ErrorMessage.value_or("");
  EXPECT_EQ(TokenOnChain(WalletTabChain().Game().at("token")), before - plat::Decimal(1));
  const auto hashes = RegisteredHashes();
  EXPECT_NE(std::find(hashes.begin(), hashes.end(), sent.TransactionHash), hashes.end());
}

TEST_F(WalletTabActionsTest, AnNftDepositFillsItsConfirmationByKindAndWritesTheFeeEvenWhenNotCovered) {
  const auto model = MakeViewModel();
  auto estimate = LocalUserWalletUtil::GetTransferNftToServerTransactionFeeAsync(ENonFungibleTokenType::ITEM, 1, {});
  const kiv::TransactionFeeReply fee = RunToEnd(estimate);
  ASSERT_EQ(fee.Result, kiv::GetGasResult::Success) << fee.ErrorMessage.value_or("");

  auto dialog = std::make_shared<UITransferNFTDialogViewModel>();
  dialog->UITransferNftDialogNftType = ENonFungibleTokenType::ITEM;
  dialog->TokenId = 1;
  // Different from the token id 1, so that swapping the two ids on the way to the confirmation
  // would show.
  dialog->AssetId = "301";
  dialog->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("https://pictures.example/item1");
  FixNativeBalance(fee.TransactionFee);
  // Unlike the token deposit, this answers only whether the fee is covered. The fee and the
  // message have to be read from the confirmation.
  auto covered = model->OnPrepareSendNftFromWalletToSpendingAsync(dialog, {});
  EXPECT_TRUE(RunToEnd(covered));
  // The confirmation keeps two kinds: a display kind, where an ITEM counts as Other, and
  // TransferNftType, which keeps the exact kind for the transfer.
  EXPECT_EQ(nftConfirm->UIConfirmTransferNftDialogNftType, UIConfirmTransferNFTDialogNftType::Other);
  EXPECT_EQ(nftConfirm->TransferNftType, ENonFungibleTokenType::ITEM);
  EXPECT_EQ(nftConfirm->TokenId, 1u);
  EXPECT_EQ(nftConfirm->AssetId, "301");
  EXPECT_EQ(nftConfirm->UrlImageViewModel->ImageUrl, "https://pictures.example/item1");
  EXPECT_NE(nftConfirm->UrlImageViewModel, dialog->UrlImageViewModel) << "a picture of its own";
  EXPECT_TRUE(nftConfirm->IsEnableTransfer);
  EXPECT_EQ(nftConfirm->GasFee, fee.TransactionFee);
  EXPECT_TRUE(nftConfirm->SendNftFromWalletToSpendingAsync);

  FixNativeBalance(fee.TransactionFee - plat::Decimal::Parse("0.000000000000000001"));
  auto short_ = model->OnPrepareSendNftFromWalletToSpendingAsync(dialog, {});
  EXPECT_FALSE(RunToEnd(short_));
  EXPECT_FALSE(nftConfirm->IsEnableTransfer);
  EXPECT_EQ(nftConfirm->GasFee, fee.TransactionFee);
  EXPECT_EQ(nftConfirm->AlertDialogMessage, kiv::KivLocalize::CommonStr("AmountShortageGasFee"));

  dialog->UITransferNftDialogNftType = ENonFungibleTokenType::XT1;
  auto other = model->OnPrepareSendNftFromWalletToSpendingAsync(dialog, {});
  // XT1 is not accepted as a kind for this confirmation. The call above only creates the task, and
  // the exception comes out when the task is run to its end, so that is the part wrapped here.
  EXPECT_THROW(RunToEnd(other), std::out_of_range);
}

TEST_F(WalletTabActionsTest, TheBridgeSignsWithTheWalletsOwnAccountAndAFailureIsAnAnswer) {
  const auto model = MakeViewModel();
  auto estimate = model->GeBridgeEstimateGasAsync("31337", plat::Decimal::Parse("0.01"), {});
  const auto [fee, estimateError] = RunToEnd(estimate);
  EXPECT_EQ(estimateError, "");
  EXPECT_GT(fee, plat::Decimal());

  auto bridge = model->BridgeTokenAsync("1337", plat::Decimal::Parse("0.01"), {});
  const BridgeTokenReply bridged = RunToEnd(bridge);
  ASSERT_EQ(bridged.Result, BridgeTokenResult::Success) << bridged.ErrorMessage;
  // The sender is taken from the transaction on the chain, not from the reply, so it shows which
  // account really signed. Both sides are lowered because the two sources may differ in letter
  // case.
  const auto receipt = WalletTabChain().Rpc("eth_getTransactionByHash", {bridged.TransactionHash});
  EXPECT_EQ(WalletTabLower(receipt.at("from").get<std::string>()), WalletTabLower(WalletTabChain().Account(0)));
  auto history = LocalUserWalletUtil::LoadWalletTransactionDataListAsync({});
  const auto entries = RunToEnd(history);
  // Stops the test here if the history is empty, since back() on an empty list is undefined. The
  // newest transaction is the last entry.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().transactionHash, bridged.TransactionHash);
  EXPECT_EQ(WalletTabLower(entries.back().toAddress), WalletTabLower(WalletTabChain().Account(0)))
      << "the player's own address on the other side";

  // A chain the settings do not know, and no stored wallet: answers, not exceptions.
  auto unknown = model->BridgeTokenAsync("4242", plat::Decimal::Parse("0.01"), {});
  const BridgeTokenReply refused = RunToEnd(unknown);
  EXPECT_EQ(refused.Result, BridgeTokenResult::Failed);
  EXPECT_FALSE(refused.ErrorMessage.empty());
  // Comes last because the bridge calls above need the stored wallet to sign with.
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::DeleteLocalWalletData());
  auto noWallet = model->GeBridgeEstimateGasAsync("31337", plat::Decimal::Parse("0.01"), {});
  const auto [noFee, noWalletError] = RunToEnd(noWallet);
  EXPECT_EQ(noFee, plat::Decimal());
  EXPECT_FALSE(noWalletError.empty());
}

TEST_F(WalletTabActionsTest, ASwapFromATokenToItselfIsRefusedByTheWalletLayer) {
  const auto model = MakeViewModel();
  auto quote = model->GetSwapTokenInfoAsync(ETokenType::UT, "1", ETokenType::UT, 0.5f, {});
  const kiv::SwapQuoteReply quoted = RunToEnd(quote);
  EXPECT_EQ(quoted.Result, kiv::SwapTokenResult::Failed);
  EXPECT_EQ(quoted.ErrorMessage.value_or(""), "same kind token swap is not supported.");
  // The swap is tried without a usable quote, so the refusal has to come from the swap call itself
  // and not only from the quote before it.
  auto swap = model->SwapTokenAsync(ETokenType::GT, "1", ETokenType::GT, 0.5f, {});
  const kiv::SwapReply swapped = RunToEnd(swap);
  EXPECT_EQ(swapped.Result, kiv::SwapTokenResult::Failed);
  EXPECT_EQ(swapped.ErrorMessage.value_or(""), "same kind token swap is not supported.");
}

TEST_F(WalletTabActionsTest, TheOfflineTwinStoresThePasscodeMadeAndRegistersNothing) {
  SetServerAddress(std::nullopt);
  // The online state matters while the view model is being made. It is switched back at once, and
  // the twin keeps its offline behaviour for the rest of the test.
  kiv::Kiv::SetOnline(false);
  const auto twin = MakeViewModel();
  kiv::Kiv::SetOnline(true);
  passcode->Passcode = kActionsPasscode;
  phrase->SecretPhrase = kOtherPhrase;
  auto created = twin->FinishCreateWalletAsync({});
  ASSERT_TRUE(RunToEnd(created));
  EXPECT_TRUE(PasscodeStored(kActionsPasscode));
  EXPECT_EQ(LocalUserWalletUtil::LoadSecretRecoveryPhrase().value_or(""), kOtherPhrase);
  passcode->Passcode = "112233";
  // No phrase was typed for this import, yet the twin finishes it. The passcode is what it stores.
  auto imported = twin->FinishImportWalletAsync({});
  ASSERT_TRUE(RunToEnd(imported));
  EXPECT_TRUE(PasscodeStored("112233"));
  EXPECT_EQ(ServerAddress(), std::nullopt) << "offline, nothing reaches the server";
  // The twin answers the import check without the server.
  twin->BindImportWalletCheck();
  ASSERT_TRUE(typed->IsEnableImportWalletAction);
  // This text is no valid phrase, and the online check refuses such input, as with "test test
  // test" in the import cases. A true answer shows that the twin does not judge the phrase at all.
  auto check = typed->IsEnableImportWalletAction("anything");
  EXPECT_TRUE(RunToEnd(check));
}

}  // namespace
}  // namespace nerolu::test
