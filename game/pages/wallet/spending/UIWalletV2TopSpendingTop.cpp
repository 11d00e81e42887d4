#include "game/pages/wallet/spending/UIWalletV2TopSpendingTop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/style/StyleSettings.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/spending/UIWalletV2SpendingTopViewModel.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

/// One level of the counted loading overlay, closed once when the holder ends.
class SpendingTopLoadingHold {
 public:
  SpendingTopLoadingHold() { kiv::KivUI::OpenLoading(); }
  ~SpendingTopLoadingHold() {
    if (held_) kiv::KivUI::CloseLoading(false);
  }
  SpendingTopLoadingHold(const SpendingTopLoadingHold&) = delete;
  SpendingTopLoadingHold& operator=(const SpendingTopLoadingHold&) = delete;
  /// Closes the level now.
  void Close() {
    if (!held_) return;
    held_ = false;
    kiv::KivUI::CloseLoading(false);
  }
  /// Leaves the level open for someone else to close.
  void HandOver() noexcept { held_ = false; }

 private:
  bool held_ = true;
};

/// Counts a running load for as long as it lives.
class SpendingTopLoadCount {
 public:
  explicit SpendingTopLoadCount(int& count) : count_(count) { ++count_; }
  ~SpendingTopLoadCount() { --count_; }
  SpendingTopLoadCount(const SpendingTopLoadCount&) = delete;
  SpendingTopLoadCount& operator=(const SpendingTopLoadCount&) = delete;

 private:
  int& count_;
};

/// Overwrites a secret's bytes before it is dropped.
void WipeSpendingTopSecret(std::string& secret) noexcept {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}
void WipeSpendingTopSecret(std::vector<std::uint8_t>& secret) noexcept {
  std::fill(secret.begin(), secret.end(), std::uint8_t{0});
  secret.clear();
}

void RemoveSpendingNtRows(UISwitchingDisplayOfTokenAndNFTViewModel& model) {
  std::erase_if(model.DisplayTokenDataList, [](const std::shared_ptr<UIDisplayTokenViewModel>& row) {
    return !row || (row->TokenTypeViewModel && row->TokenTypeViewModel->TokenType() == ETokenType::NT);
  });
}

template <class T>
kiv::ComponentLink<T> CopySpendingTopLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

}  // namespace

UIWalletV2TopSpendingTop::UIWalletV2TopSpendingTop(const UIWalletV2TopSpendingTop& other)
    : Cloneable(other),
      commonRoot(CopySpendingTopLink(other.commonRoot, other)),
      switchingDisplayOfTokenAndNft(CopySpendingTopLink(other.switchingDisplayOfTokenAndNft, other)),
      transferHistoryListFrame(CopySpendingTopLink(other.transferHistoryListFrame, other)),
      transferNftListAreaRect(CopySpendingTopLink(other.transferNftListAreaRect, other)),
      refreshFunction(CopySpendingTopLink(other.refreshFunction, other)) {}

UIWalletV2TopSpendingTop::~UIWalletV2TopSpendingTop() = default;

void UIWalletV2TopSpendingTop::Inject(plat::di::IObjectResolver& resolver) {
  _pageListTab = resolver.TryResolve<UIPageListTab>();
  _viewModel = resolver.TryResolve<UIWalletV2SpendingTopViewModel>();
  _passkeyController = resolver.TryResolve<kiv::PasskeyController>();
  _recoveryPhraseEncryptionController = resolver.TryResolve<RecoveryPhraseEncryptionController>();
  _googleDriveController = resolver.TryResolve<kiv::GoogleDriveController>();
  _styleSettings = resolver.TryResolve<StyleSettingsRepository>();
}

void UIWalletV2TopSpendingTop::OnDestroy() {
  tasks_.Dispose();
  if (_spendingCancelTokenSource) _spendingCancelTokenSource->Cancel();
  _spendingCancelTokenSource.reset();
  _spendingPageLink.reset();
  if (_passkeyController && _passkeyErrorHandler)
    _passkeyController->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Remove(*_passkeyErrorHandler);
  _passkeyErrorHandler.reset();
  _otpToken.reset();
  _passkeyCredential.reset();
  if (_uploadOverlayOpen) CloseUploadOverlay();
}

// --- showing and loading ----------------------------------------------------------------------

void UIWalletV2TopSpendingTop::SetTargetEnable(
    bool isEnable, const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) {
  if (!isEnable) {
    if (_spendingCancelTokenSource) _spendingCancelTokenSource->Cancel();
    _spendingCancelTokenSource.reset();
    _spendingPageLink.reset();
    return;
  }
  if (_pageListTab) _pageListTab->EnableFirst();
  if (_styleSettings) {
    try {
      _styleSettings->PublishChangeUIColorEvent(ChangeColorChainEnum::NoChain);
    } catch (const std::out_of_range&) {
      if (!_noChainColourMissingLogged)
        kiv::KivLog::WarningLog("Spending tab: the styles have no colours without a chain; the colours stay.");
      _noChainColourMissingLogged = true;
    }
  }
  auto parameter = std::dynamic_pointer_cast<UIWalletV2TopSpendingTopExtraParameter>(extraParameter);
  if (!parameter) parameter = std::make_shared<UIWalletV2TopSpendingTopExtraParameter>();
  StartShowingLoad(std::move(parameter));
}

void UIWalletV2TopSpendingTop::StartShowingLoad(std::shared_ptr<UIWalletV2TopSpendingTopExtraParameter> extraParameter) {
  if (_spendingCancelTokenSource) _spendingCancelTokenSource->Cancel();
  _spendingCancelTokenSource.emplace();
  _spendingPageLink.reset();
  plat::CancellationToken token = _spendingCancelTokenSource->Token();
  if (const auto page = kiv::KivPage::GetCurrentPageCancelToken()) token = plat::LinkTokens(token, *page, _spendingPageLink);
  if (auto root = commonRoot.Get(*this)) root->gameObject().SetActive(true);
  SetHistoryFrameActive(true);
  // A failure goes to the error display through the scope's unobserved-failure hook.
  tasks_.Adopt(LoadAsync(std::move(extraParameter), token));
}

void UIWalletV2TopSpendingTop::SetHistoryFrameActive(bool active) {
  if (auto frame = transferHistoryListFrame.Get(*this)) frame->gameObject().SetActive(active);
}

plat::Task<> UIWalletV2TopSpendingTop::LoadAsync(std::shared_ptr<UIWalletV2TopSpendingTopExtraParameter> extraParameter,
                                                 plat::CancellationToken cancel) {
  SpendingTopLoadCount running(_runningLoads);
  if (!extraParameter) extraParameter = std::make_shared<UIWalletV2TopSpendingTopExtraParameter>();
  _refreshExtraParameter = extraParameter;
  SpendingTopLoadingHold loading;
  const auto model = _viewModel;
  if (!model) throw std::logic_error("The spending tab has no view model.");
  const auto display = switchingDisplayOfTokenAndNft.Get(*this);
  const auto frame = transferHistoryListFrame.Get(*this);
  const auto initialTab = extraParameter->IsPreNftTransfer ? UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList
                                                           : UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;

  if (frame) frame->Clear();
  if (display) display->CloseAllNftPullDown();
  SetHistoryFrameActive(true);
  model->PreLoad();
  // The spending side never shows NT, placeholders included: a row built now would stay.
  RemoveSpendingNtRows(*model->SpendingSwitchingDisplayOfTokenAndNftViewModel);
  model->SpendingSwitchingDisplayOfTokenAndNftViewModel->InitDisplayTab = initialTab;
  if (display) {
    display->OnChangeNftPullDownAction = [this](bool isAllClose) { OnChangeNftPullDown(isAllClose); };
    display->OnChangeDisplayModeAction = [this](UISwitchingDisplayOfTokenAndNFTDisplayMode mode) {
      OnChangeTokenAndNftDisplayMode(mode);
    };
    plat::Task<> placeholders = display->InitializeAsync(model->SpendingSwitchingDisplayOfTokenAndNftViewModel, true, cancel);
    co_await placeholders;
    cancel.ThrowIfCancellationRequested();
  }

  plat::Task<> load = model->LoadAsync(cancel);
  co_await load;
  cancel.ThrowIfCancellationRequested();

  const auto switchModel = model->SpendingSwitchingDisplayOfTokenAndNftViewModel;
  RemoveSpendingNtRows(*switchModel);
  switchModel->InitDisplayTab = initialTab;
  {
    std::vector<plat::Task<>> both;
    if (display) both.push_back(display->InitializeAsync(switchModel, false, cancel));
    if (frame) both.push_back(frame->InitializeAsync(model->ListFrameViewModel, cancel));
    plat::Task<> together = plat::WhenAll(std::move(both));
    co_await together;
    cancel.ThrowIfCancellationRequested();
  }
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> back = footer->OpenBackButtonAsync([] { UIUtil::BackHistoryWidthFadeAsync(); }, cancel);
    co_await back;
    cancel.ThrowIfCancellationRequested();
  }
  if (display && extraParameter->IsPreNftTransfer) display->OnSelectNftBtn();

  // The rows outlive nothing of the tab: a press after the tab ended does nothing.
  const std::weak_ptr<UIWalletV2TopSpendingTop> weakTop =
      std::static_pointer_cast<UIWalletV2TopSpendingTop>(SharedSelf());
  for (const auto& row : switchModel->DisplayTokenDataList)
    row->OnTransferButtonClicked = [weakTop](std::shared_ptr<UIDisplayTokenViewModel> token, plat::CancellationToken c) {
      const auto top = weakTop.lock();
      return top ? top->OnTransferTokenBtnClick(std::move(token), c) : plat::Task<>::CompletedTask();
    };
  for (const auto& pullDown : switchModel->DisplayTransferNftPullDownDataList)
    for (const auto& row : pullDown->TransferNftViewModelListData)
      if (row && row->TransferNftViewModel)
        row->TransferNftViewModel->OnTransferButtonClicked = [weakTop](std::shared_ptr<UITransferNFTViewModel> nft,
                                                                       plat::CancellationToken c) {
          const auto top = weakTop.lock();
          return top ? top->OnTransferNftBtnClick(std::move(nft), c) : plat::Task<>::CompletedTask();
        };

  if (const auto refresh = refreshFunction.Get(*this)) {
    _refreshFunction = refresh;
    refresh->OnRefresh().RemoveAllListeners();
    refresh->OnRefresh().AddListener([this] { RefreshItems(_refreshFunction.lock()); });
  }

  plat::Task<> fadeIn = kiv::KivUI::FadeInAllAsync({}, 0.0f, 1.0f, nullptr, cancel);
  co_await fadeIn;
  cancel.ThrowIfCancellationRequested();

  kiv::KivEvent::Publish(WalletV2Event::PostLoadSpendingTop, WalletV2Event::EventAtt);
  loading.Close();
  kiv::KivUI::SetActiveCenterLoading(true);
}

// --- the rows' buttons and the switch ---------------------------------------------------------

plat::Task<> UIWalletV2TopSpendingTop::OnTransferTokenBtnClick(std::shared_ptr<UIDisplayTokenViewModel> tokenViewModel,
                                                               plat::CancellationToken) {
  auto parameter = std::make_shared<SendSpendingTokenEventParameter>(WalletV2Event::TransferSpendingToken,
                                                                     WalletV2Event::EventAtt, std::move(tokenViewModel));
  kiv::KivEvent::Publish(*parameter);
  co_return;
}

plat::Task<> UIWalletV2TopSpendingTop::OnTransferNftBtnClick(std::shared_ptr<UITransferNFTViewModel> nftViewModel,
                                                             plat::CancellationToken) {
  auto parameter = std::make_shared<SendSpendingNftEventParameter>(WalletV2Event::TransferSpendingNft,
                                                                   WalletV2Event::EventAtt, std::move(nftViewModel));
  kiv::KivEvent::Publish(*parameter);
  co_return;
}

void UIWalletV2TopSpendingTop::OnChangeTokenAndNftDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode displayMode) {
  SetHistoryFrameActive(true);
  const auto area = transferNftListAreaRect.Get(*this);
  if (!area) return;
  glm::vec2 inset = area->offsetMax();
  if (displayMode == UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList)
    inset.y = TokenListOffsetMaxY;
  else if (displayMode == UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList)
    inset.y = NftListOffsetMaxY;
  area->set_offsetMax(inset);
}

void UIWalletV2TopSpendingTop::OnChangeNftPullDown(bool isAllClose) { SetHistoryFrameActive(isAllClose); }

// --- pull-to-refresh --------------------------------------------------------------------------

void UIWalletV2TopSpendingTop::RefreshItems(std::shared_ptr<PullToRequestFunction> refresh) {
  tasks_.Adopt(DataLoadingAsync(std::move(refresh), tasks_.Token()));
}

plat::Task<> UIWalletV2TopSpendingTop::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refresh,
                                                        plat::CancellationToken cancel) {
  // One load at a time: a pull while a showing's load or another refresh runs is dropped.
  if (_isRefreshLoading || _runningLoads > 0) co_return;
  _isRefreshLoading = true;
  struct ClearRefreshFlag {
    bool& flag;
    ~ClearRefreshFlag() { flag = false; }
  } clearFlag{_isRefreshLoading};
  std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
  refresh.reset();
  SpendingTopLoadingHold loading;
  if (const auto r = weakRefresh.lock()) r->StartLoading();
  std::exception_ptr failure;
  try {
    plat::Task<> load = LoadAsync(_refreshExtraParameter, cancel);
    co_await load;
  } catch (...) {
    failure = std::current_exception();
  }
  if (const auto r = weakRefresh.lock()) {
    plat::Task<> end = r->EndLoading();
    co_await end;
  }
  loading.Close();
  if (failure) std::rethrow_exception(failure);
}

// --- the cloud backup -------------------------------------------------------------------------

plat::Task<> UIWalletV2TopSpendingTop::ImportGoogleDriveAsync() {
  const plat::CancellationToken cancel = tasks_.Token();
  // A new backup: no second factor of an earlier one is kept.
  _otpToken.reset();
  _passkeyCredential.reset();
  if (_googleDriveController) {
    plat::Task<> init = _googleDriveController->InitializeUploadAsync(cancel);
    co_await init;
  }
  if (_viewModel && _viewModel->AuthenticationDialogViewModel) {
    auto& dialog = *_viewModel->AuthenticationDialogViewModel;
    dialog.UsePasskeyVerifyWebAuthnApi = false;
    dialog.DisplayMode = UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelection;
    dialog.OnSuccessTwoStepAuthentication = [this](const std::string& code) { OnSuccessRecoveryPhrase(code); };
    dialog.OnFailureTwoStepAuthentication = [this] { OnFailureRecoveryPhrase(); };
    dialog.OnCorrectPasscode = [this] { OnSuccessPasskey(); };
  }
  if (_passkeyController && !_passkeyErrorHandler)
    _passkeyErrorHandler = _passkeyController->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Add(
        [this] { OnErrorSignInPassKeyCredentialExceptionCallbackAction(); });
  plat::Task<std::int64_t> verify = UIUtil::OpenAuthenticationDialogAsync(cancel);
  (void)co_await verify;
}

void UIWalletV2TopSpendingTop::OnSuccessRecoveryPhrase(const std::string& otpToken) {
  _otpToken = otpToken;
  _passkeyCredential.reset();
}

void UIWalletV2TopSpendingTop::OnSuccessPasskey() {
  // The assertion of this sign-in only; the controller keeps no copy for a later call.
  _passkeyCredential = _passkeyController ? _passkeyController->SignInPublicKeyCredential() : std::nullopt;
  if (_passkeyController) _passkeyController->set_SignInPublicKeyCredential(std::nullopt);
  _otpToken.reset();
}

void UIWalletV2TopSpendingTop::OnErrorSignInPassKeyCredentialExceptionCallbackAction() { kiv::KivUI::CloseLoading(false); }

plat::Task<> UIWalletV2TopSpendingTop::SavedEncryptionKeyAsync() {
  std::optional<std::string> otp = std::move(_otpToken);
  _otpToken.reset();
  plat::Task<> run = OnSuccessRecoveryPhraseAsync(std::move(otp), tasks_.Token());
  co_await run;
}

plat::Task<> UIWalletV2TopSpendingTop::OnSuccessRecoveryPhraseAsync(std::optional<std::string> otpToken,
                                                                    plat::CancellationToken cancel) {
  // The level the page closes once this returns; closed here only when the backup fails.
  SpendingTopLoadingHold loading;
  const auto model = _viewModel;
  if (!model || !_recoveryPhraseEncryptionController) throw std::logic_error("The backup has no view model or cipher.");

  std::string otp = otpToken.value_or("");
  std::string credential = _passkeyCredential.value_or("");
  _passkeyCredential.reset();
  struct WipeFactors {
    std::string& otp;
    std::string& credential;
    ~WipeFactors() {
      WipeSpendingTopSecret(otp);
      WipeSpendingTopSecret(credential);
    }
  } wipeFactors{otp, credential};
  auto [keyBytes, keyText] = _recoveryPhraseEncryptionController->GetEncryptionKey();
  struct WipeKey {
    std::vector<std::uint8_t>& bytes;
    std::string& text;
    ~WipeKey() {
      WipeSpendingTopSecret(bytes);
      WipeSpendingTopSecret(text);
    }
  } wipeKey{keyBytes, keyText};

  plat::Task<> me = model->OnGetMeApiAsync(cancel);
  co_await me;
  if (model->EncryptionKeySaved) {
    plat::Task<> fetch = model->OnEncryptionKeyApiAsync(otp, credential, cancel);
    co_await fetch;
    if (!model->IsOk) {
      plat::Task<> refusal = AlertBackupEndAsync(model->AlertDialogMessage, cancel);
      co_await refusal;
      loading.HandOver();
      co_return;
    }
    WipeSpendingTopSecret(keyBytes);
    WipeSpendingTopSecret(keyText);
    keyText = model->EncryptionKey;
    WipeSpendingTopSecret(model->EncryptionKey);
    keyBytes = RecoveryPhraseEncryptionController::ConvertPasswordToBytes(keyText);
  } else {
    plat::Task<> save = model->OnSavedEncryptionKeyApiAsync(otp, credential, keyText, cancel);
    co_await save;
    if (!model->IsSaved) {
      plat::Task<> refusal = AlertBackupEndAsync(model->AlertDialogMessage, cancel);
      co_await refusal;
      loading.HandOver();
      co_return;
    }
    if (model->SavedEncryptionKey != keyText) {
      kiv::KivLog::WarningLog("Spending tab: the server kept another backup key; nothing is uploaded.");
      plat::Task<> mismatch =
          AlertBackupEndAsync(kiv::KivLocalize::Str("WalletString", "GoogleDriveBackupKeyMismatchMessage"), cancel);
      co_await mismatch;
      loading.HandOver();
      co_return;
    }
  }
  WipeSpendingTopSecret(otp);
  WipeSpendingTopSecret(credential);

  std::optional<std::string> phrase = LocalUserWalletUtil::LoadSecretRecoveryPhrase();
  const std::optional<std::string> address = LocalUserWalletUtil::LocalWalletAddress();
  if (!phrase || phrase->empty() || !address) {
    if (phrase) WipeSpendingTopSecret(*phrase);
    throw std::logic_error("The backup needs a stored wallet.");
  }
  std::string encrypted = _recoveryPhraseEncryptionController->Encrypt(keyBytes, keyText, *phrase);
  WipeSpendingTopSecret(*phrase);
  WipeSpendingTopSecret(keyBytes);
  WipeSpendingTopSecret(keyText);
  if (!_googleDriveController) throw std::logic_error("The backup has no cloud drive.");
  _googleDriveController->StartAuthenticationAndUploadWithRetry(
      RecoveryPhraseEncryptionController::BackupFileName(*address), std::move(encrypted), [this] { OpenUploadOverlay(); },
      [this](const std::string& url) { OnFinishGoogleDriveUpload(url); },
      [this](const std::string& message, std::int32_t count) { OnErrorGoogleDriveUploadRetrying(message, count); },
      [this](const std::string& message, std::int32_t count) { OnErrorGoogleDriveUploadMaxRetries(message, count); },
      false);
  loading.HandOver();
}

plat::Task<> UIWalletV2TopSpendingTop::AlertBackupEndAsync(std::string message, plat::CancellationToken cancel) {
  kiv::KivUI::CloseLoading(false);
  if (!message.empty()) {
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
        kiv::KivLocalize::CommonStr("Wallet"), std::move(message), kiv::KivLocalize::CommonStr("Ok"), {}, cancel);
    (void)co_await alert;
  }
  kiv::KivUI::OpenLoading();
}

void UIWalletV2TopSpendingTop::OpenUploadOverlay() {
  if (_uploadOverlayOpen) return;
  _uploadOverlayOpen = true;
  kiv::KivUI::OpenLoading();
}

void UIWalletV2TopSpendingTop::CloseUploadOverlay() {
  if (!_uploadOverlayOpen) return;
  _uploadOverlayOpen = false;
  kiv::KivUI::CloseLoading(false);
}

void UIWalletV2TopSpendingTop::OnFinishGoogleDriveUpload(const std::string&) {
  tasks_.Adopt(OnFinishGoogleDriveUploadAsync(tasks_.Token()));
}

plat::Task<> UIWalletV2TopSpendingTop::OnFinishGoogleDriveUploadAsync(plat::CancellationToken cancel) {
  struct CloseAtEnd {
    UIWalletV2TopSpendingTop& top;
    ~CloseAtEnd() { top.CloseUploadOverlay(); }
  } closeAtEnd{*this};
  if (_viewModel) {
    plat::Task<> lock = _viewModel->OnLockEncryptionKeyApiAsync(cancel);
    co_await lock;
  }
  CloseUploadOverlay();
  const std::string address = LocalUserWalletUtil::LocalWalletAddress().value_or("");
  std::string message = kiv::KivLocalize::Str("WalletString", "GoogleDriveBackupMessage");
  if (const auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, address);
  // Shown without waiting: the backup is over.
  tasks_.Adopt([](std::string text, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
        kiv::KivLocalize::CommonStr("Wallet"), std::move(text), kiv::KivLocalize::CommonStr("Ok"), {}, token);
    (void)co_await alert;
  }(std::move(message), cancel));
}

void UIWalletV2TopSpendingTop::OnErrorGoogleDriveUploadMaxRetries(const std::string&, std::int32_t) {
  tasks_.Adopt(OnErrorGoogleDriveUploadMaxRetriesAsync(tasks_.Token()));
}

plat::Task<> UIWalletV2TopSpendingTop::OnErrorGoogleDriveUploadMaxRetriesAsync(plat::CancellationToken cancel) {
  plat::Task<std::int64_t> confirm = kiv::KivUI::OpenConfirmDialogAsync("NetWorkError", {}, cancel);
  const std::int64_t result = co_await confirm;
  if (result == kiv::UIDialogResult::Cancel) {
    CloseUploadOverlay();
  } else if (result == kiv::UIDialogResult::Decision) {
    if (_googleDriveController) _googleDriveController->RetryLastUpload();
  }
}

}  // namespace nerolu
