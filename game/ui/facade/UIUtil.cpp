/*
 * Gives the game's UI code static access to dialogs, fades, cut scenes and loading displays,
 * together with small text, date and save-data helpers. A UIUtil object binds four providers into
 * file-wide slots and releases them when it is disposed or destroyed, and the loading and fade
 * helpers look their provider up at each call. Where that provider or the requested fade is
 * missing, they quietly do nothing. The fades share two coroutine templates, and the sort-filter
 * calls at the end pass straight on to SortFilterSaveFiles.
 */
#include "game/ui/facade/UIUtil.h"

#include <stdexcept>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/save/SortFilterSaveFiles.h"
#include "game/app/util/ProjectConst.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/fade/UIGameFades.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/text/DateTimeFormatter.h"

namespace nerolu {

namespace {

// The slots belong to the file and not to an object, which is what lets the static functions reach
// the providers without a UIUtil at hand.
kiv::FacadeSlot<kiv::UIDialogProvider> g_dialogProvider{"UIUtil.DialogProvider"};
kiv::FacadeSlot<kiv::UIFadeProvider> g_fadeProvider{"UIUtil.FadeProvider"};
kiv::FacadeSlot<kiv::UICutSceneProvider> g_cutSceneProvider{"UIUtil.CutSceneProvider"};
kiv::FacadeSlot<kiv::UILoadingProvider> g_loadingProvider{"UIUtil.LoadingProvider"};

// True for a piece made of the characters 0 to 9 alone: "12" passes, "12th" does not. The empty
// piece is refused, because two spaces in a row produce one in SetSeasonText and it must not get a
// size tag.
[[nodiscard]] bool IsAsciiDigits(std::string_view piece) noexcept {
  if (piece.empty()) return false;
  for (const char c : piece) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// The address of this object is given as the owner of each binding, and Dispose releases the slots
// with the same address.
UIUtil::UIUtil(const std::shared_ptr<kiv::UIDialogProvider>& dialogProvider,
               const std::shared_ptr<kiv::UIFadeProvider>& fadeProvider,
               const std::shared_ptr<kiv::UICutSceneProvider>& cutSceneProvider,
               const std::shared_ptr<kiv::UILoadingProvider>& loadingProvider) {
  g_dialogProvider.Bind(dialogProvider, this);
  g_fadeProvider.Bind(fadeProvider, this);
  g_cutSceneProvider.Bind(cutSceneProvider, this);
  g_loadingProvider.Bind(loadingProvider, this);
}

// After an explicit Dispose this runs the four Unbind calls a second time.
UIUtil::~UIUtil() { Dispose(); }

void UIUtil::Dispose() {
  g_dialogProvider.Unbind(this);
  g_fadeProvider.Unbind(this);
  g_cutSceneProvider.Unbind(this);
  g_loadingProvider.Unbind(this);
}

std::shared_ptr<kiv::UIDialogProvider> UIUtil::DialogProvider() { return g_dialogProvider.Get(); }
std::shared_ptr<kiv::UIFadeProvider> UIUtil::FadeProvider() { return g_fadeProvider.Get(); }
std::shared_ptr<kiv::UICutSceneProvider> UIUtil::CutSceneProvider() { return g_cutSceneProvider.Get(); }
// Can be null, so the helpers below test the result before using it.
std::shared_ptr<kiv::UILoadingProvider> UIUtil::LoadingProvider() { return g_loadingProvider.Get(); }

// --- loading displays -------------------------------------------------------------------------

void UIUtil::SetLoadingDisplayEnable(bool isEnable) {
  if (auto provider = LoadingProvider()) provider->SetLoadingDisplayEnable(isEnable);
}

void UIUtil::SetLoadingDisplayEnableForce(bool isEnable) {
  if (auto provider = LoadingProvider()) provider->SetLoadingDisplayEnableForce(isEnable);
}

// The provider is tested before anything is closed, so without one the loading display now open
// stays as it is.
void UIUtil::OpenConfirmingLoading() {
  auto provider = LoadingProvider();
  if (!provider) return;
  // Comes before the open, so that the confirming display replaces the current loading display and
  // is not itself caught by this close.
  kiv::KivUI::CloseLoading(true);
  provider->Open(ConfirmingLoadingKey);
}

// Closes under the same key that OpenConfirmingLoading opens.
void UIUtil::CloseConfirmingLoading(bool isForce) {
  if (auto provider = LoadingProvider()) provider->Close(ConfirmingLoadingKey, isForce);
}

// --- page frame -------------------------------------------------------------------------------

std::shared_ptr<UIPageHeader> UIUtil::GetPageHeader() {
  return kiv::KivPage::GetAddUI<UIPageHeader>(ProjectConst::PageHeaderId, -1);
}

std::shared_ptr<UIPageFooter> UIUtil::GetPageFooter() {
  return kiv::KivPage::GetAddUI<UIPageFooter>(ProjectConst::PageFooterId, -1);
}

// --- small services ---------------------------------------------------------------------------

std::string UIUtil::SetSeasonText(std::string_view text) {
  // Splits the text at spaces and joins the pieces again without them, putting a size tag before
  // each all-digit piece. "Season 12" becomes "Season<size=68>12". No closing tag is written, so
  // text after the number stays behind the open tag.
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(' ', start);
    // The last piece has no space after it and runs to the end of the text.
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (IsAsciiDigits(piece)) result += "<size=68>";
    result += piece;
    if (end == std::string_view::npos) break;
    // After a trailing space the start equals the text's length, which find and substr both
    // accept; the last piece is then empty and the loop ends.
    start = end + 1;
  }
  return result;
}

// Num is the answer both for no id and for an id that is not listed, so callers must handle it as
// the case without a whale. The ids are compared as text; 9972559094216680376 is larger than a
// signed 64-bit integer can hold.
WhaleType UIUtil::GetWhaleType(std::optional<std::string_view> itemMasterId) {
  if (!itemMasterId) return WhaleType::Num;
  if (*itemMasterId == "1416089823333989123") return WhaleType::BlueWhale;
  if (*itemMasterId == "7760128887569784472") return WhaleType::SpermWhale;
  if (*itemMasterId == "9972559094216680376") return WhaleType::Beluga;
  return WhaleType::Num;
}

// Reads text such as ConvertUtcDateTimeToString writes. Empty text, text that does not parse and a
// time whose UTC form is out of range all give MinValue, so a caller cannot tell these cases
// apart, nor from a stored MinValue.
plat::DateTime UIUtil::ConvertStringToUtcDateTime(std::string_view dateStr) {
  if (dateStr.empty()) return plat::DateTime::MinValue();
  const auto parsed = plat::DateTime::TryParse(dateStr, plat::DateTimeStyles::RoundtripKind);
  if (!parsed) return plat::DateTime::MinValue();
  try {
    return parsed->ToUniversalTime();
  } catch (const std::out_of_range&) {
    // A local time so near either end that its UTC form leaves the range.
    return plat::DateTime::MinValue();
  }
}

// Converts to UTC before formatting, so the text stands for the same instant whatever kind of time
// came in. There is no catch here: a conversion that leaves the range throws to the caller.
std::string UIUtil::ConvertUtcDateTimeToString(const plat::DateTime& dateTime) {
  return plat::FormatDateTime(dateTime.ToUniversalTime(), "o");
}

// The API object carries the request and then its result, so it is held here until the read has
// ended.
plat::Task<std::shared_ptr<AppReviewData>> UIUtil::LoadAppReviewDataAsync(plat::CancellationToken cancelToken) {
  auto read = std::make_shared<AppReviewDataReadApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(read, cancelToken);
  co_await run;
  // Valid to ask for only after the wait above; a failed or cancelled read throws there and never
  // gets this far.
  co_return read->GetResult();
}

// Takes no data from the caller: the write API is made without arguments, and only the token is
// passed along.
plat::Task<> UIUtil::SaveAppReviewDataAsync(plat::CancellationToken cancelToken) {
  auto write = std::make_shared<AppReviewDataWriteApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(write, cancelToken);
  co_await run;
}

// --- fades ------------------------------------------------------------------------------------

namespace {

/// The fade under `key` as T; null without a fade provider, without the fade or for a fade
/// of another class.
template <class T>
std::shared_ptr<T> GameFade(std::int64_t key) {
  // The cast is checked at run time, so a key registered with another fade class gives null and
  // not a wrongly typed pointer.
  auto provider = UIUtil::FadeProvider();
  return provider ? std::dynamic_pointer_cast<T>(provider->Get(key)) : nullptr;
}

// Shared body of the fade-ins. The local shared pointer keeps the fade alive across both waits.
// Without the fade the task ends at once and the callback is not called, so callers must not rely
// on the callback alone to continue.
template <class T>
plat::Task<> UtilFadeIn(std::int64_t key, bool isInitialize, float startTime, float speed, UIUtil::FadeCallback callback,
                    plat::CancellationToken cancelToken) {
  auto fade = GameFade<T>(key);
  if (!fade) co_return;
  // Initialisation has to be complete before the fade starts; if it throws or is cancelled, the
  // fade-in is not started.
  if (isInitialize) {
    plat::Task<> initialize = fade->InitializeFadeAsync(cancelToken);
    co_await initialize;
  }
  plat::Task<> run = fade->FadeInAsync(startTime, speed, std::move(callback), cancelToken);
  co_await run;
}

// Shared body of the fade-outs. It has no initialise step, and a missing fade again ends the task
// without calling the callback.
template <class T>
plat::Task<> UtilFadeOut(std::int64_t key, float startTime, float speed, UIUtil::FadeCallback callback,
                     plat::CancellationToken cancelToken) {
  auto fade = GameFade<T>(key);
  if (!fade) co_return;
  plat::Task<> run = fade->FadeOutAsync(startTime, speed, std::move(callback), cancelToken);
  co_await run;
}

// The token is taken by value because the coroutine outlives the call that starts it. The screen
// fades to white first, and the page changes after that.
plat::Task<> BackHistoryAsync(plat::CancellationToken pageToken) {
  plat::Task<> fade = kiv::KivUI::ColorFadeOutAsync(plat::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, 1.0f, nullptr, pageToken);
  // Only cancellation is swallowed here. Any other exception from the fade leaves the coroutine
  // before the page change.
  try {
    co_await fade;
  } catch (const plat::OperationCanceledException&) {
    // A cancelled page token only cuts the fade short.
  }
  // Reached after a finished fade as well as after a cancelled one, so the centre loading display
  // is switched off in both cases.
  kiv::KivUI::SetActiveCenterLoading(false);
  kiv::KivPage::ChangePage("back", nullptr, true, false, true);
}

}  // namespace

// Passes false for the initialise step, unlike the cloud and seagull fade-ins: the tips fade
// starts as it stands.
plat::Task<> UIUtil::TipsFadeInAsync(float startTime, float speed, FadeCallback callback,
                                     plat::CancellationToken cancelToken) {
  return UtilFadeIn<UITipsFade>(TipsFadeKey, false, startTime, speed, std::move(callback), std::move(cancelToken));
}
plat::Task<> UIUtil::TipsFadeOutAsync(float startTime, float speed, FadeCallback callback,
                                      plat::CancellationToken cancelToken) {
  return UtilFadeOut<UITipsFade>(TipsFadeKey, startTime, speed, std::move(callback), std::move(cancelToken));
}
// The forced forms are plain calls without time, callback or token, and there is nothing to await.
void UIUtil::TipsFadeOutForce() {
  if (auto fade = GameFade<UITipsFade>(TipsFadeKey)) fade->FadeOutForce();
}
// Passes true, so the cloud fade is initialised again before each fade-in.
plat::Task<> UIUtil::CloudFadeInAsync(float startTime, float speed, FadeCallback callback,
                                      plat::CancellationToken cancelToken) {
  return UtilFadeIn<UICloudFade>(CloudFadeKey, true, startTime, speed, std::move(callback), std::move(cancelToken));
}
plat::Task<> UIUtil::CloudFadeOutAsync(float startTime, float speed, FadeCallback callback,
                                       plat::CancellationToken cancelToken) {
  return UtilFadeOut<UICloudFade>(CloudFadeKey, startTime, speed, std::move(callback), std::move(cancelToken));
}
void UIUtil::CloudFadeInForce() {
  if (auto fade = GameFade<UICloudFade>(CloudFadeKey)) fade->FadeInForce();
}
void UIUtil::CloudFadeOutForce() {
  if (auto fade = GameFade<UICloudFade>(CloudFadeKey)) fade->FadeOutForce();
}
// Follows the cloud fade's pattern, with its own key and class: initialise, then fade in.
plat::Task<> UIUtil::SeagullFadeInAsync(float startTime, float speed, FadeCallback callback,
                                        plat::CancellationToken cancelToken) {
  return UtilFadeIn<UISeagullFade>(SeagullFadeKey, true, startTime, speed, std::move(callback), std::move(cancelToken));
}
plat::Task<> UIUtil::SeagullFadeOutAsync(float startTime, float speed, FadeCallback callback,
                                         plat::CancellationToken cancelToken) {
  return UtilFadeOut<UISeagullFade>(SeagullFadeKey, startTime, speed, std::move(callback), std::move(cancelToken));
}
void UIUtil::SeagullFadeInForce() {
  if (auto fade = GameFade<UISeagullFade>(SeagullFadeKey)) fade->FadeInForce();
}
void UIUtil::SeagullFadeOutForce() {
  if (auto fade = GameFade<UISeagullFade>(SeagullFadeKey)) fade->FadeOutForce();
}

// Returns at once in spite of its name; the page change comes later, when the fade has ended.
// Without a current page token a default one is used. Callers get no task, so they cannot await
// the change or see its failure.
void UIUtil::BackHistoryWidthFadeAsync() {
  // The page change must happen even when the page's token is cancelled, so no owner's
  // scope may cut the work off.
  // forget: owns what it uses (the page token by value)
  BackHistoryAsync(kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken())).Forget();
}

// --- stored sort-filter selections ------------------------------------------------------------

using SF = SortFilterSaveFiles;
// The selections are stored per page and list, and each load below has a delete of the matching
// name. The functions add no logic of their own; the token is moved on and the task comes back
// unchanged.
plat::Task<std::shared_ptr<UISortFilterTackleListData>> UIUtil::LoadHomeSortFilterTackleListDataAsync(
    plat::CancellationToken t) { return SF::LoadHomeSortFilterTackleListDataAsync(std::move(t)); }
plat::Task<std::shared_ptr<UISortFilterLandListData>> UIUtil::LoadHomeSortFilterLandListDataAsync(
    plat::CancellationToken t) { return SF::LoadHomeSortFilterLandListDataAsync(std::move(t)); }
// The home item list uses the same data type as the item craft page but has its own load call, so
// the two must not be swapped.
plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> UIUtil::LoadHomeSortFilterItemListDataAsync(
    plat::CancellationToken t) { return SF::LoadHomeSortFilterItemListDataAsync(std::move(t)); }
// Same data type as the home and repair tackle lists, reached by a different call; the compiler
// would not notice a mix-up between the three.
plat::Task<std::shared_ptr<UISortFilterTackleListData>> UIUtil::LoadTackleListSortFilterTackleListDataAsync(
    plat::CancellationToken t) { return SF::LoadTackleListSortFilterTackleListDataAsync(std::move(t)); }
plat::Task<std::shared_ptr<UISortFilterTackleBoxListData>> UIUtil::LoadTackleListSortFilterTackleBoxListDataAsync(
    plat::CancellationToken t) { return SF::LoadTackleListSortFilterTackleBoxListDataAsync(std::move(t)); }
plat::Task<std::shared_ptr<UISortFilterZavoListData>> UIUtil::LoadTackleListSortFilterZavoListDataAsync(
    plat::CancellationToken t) { return SF::LoadTackleListSortFilterZavoListDataAsync(std::move(t)); }
plat::Task<std::shared_ptr<UISortFilterOtherListData>> UIUtil::LoadTackleListSortFilterOtherListDataAsync(
    plat::CancellationToken t) { return SF::LoadTackleListSortFilterOtherListDataAsync(std::move(t)); }
// The three craft loads say TackleList in their names, but each returns the data type of its own
// craft page.
plat::Task<std::shared_ptr<UISortFilterTokenCraftListData>> UIUtil::LoadTokenCraftSortFilterTackleListDataAsync(
    plat::CancellationToken t) { return SF::LoadTokenCraftSortFilterTackleListDataAsync(std::move(t)); }
plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> UIUtil::LoadItemCraftSortFilterTackleListDataAsync(
    plat::CancellationToken t) { return SF::LoadItemCraftSortFilterTackleListDataAsync(std::move(t)); }
plat::Task<std::shared_ptr<UISortFilterAvatarCraftListData>> UIUtil::LoadAvatarCraftSortFilterTackleListDataAsync(
    plat::CancellationToken t) { return SF::LoadAvatarCraftSortFilterTackleListDataAsync(std::move(t)); }
plat::Task<std::shared_ptr<UISortFilterTackleListData>> UIUtil::LoadTackleRepairSortFilterTackleListDataAsync(
    plat::CancellationToken t) { return SF::LoadTackleRepairSortFilterTackleListDataAsync(std::move(t)); }
// The market selection has no page name in its calls, here or in its delete.
plat::Task<std::shared_ptr<UISortFilterMarketTackleListData>> UIUtil::LoadSortFilterMarketTackleListDataAsync(
    plat::CancellationToken t) { return SF::LoadSortFilterMarketTackleListDataAsync(std::move(t)); }
// The deletes return a task without a value, so a caller learns of a failure only by awaiting it.
plat::Task<> UIUtil::DeleteHomeSortFilterTackleListDataAsync(plat::CancellationToken t) {
  return SF::DeleteHomeSortFilterTackleListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteHomeSortFilterLandListDataAsync(plat::CancellationToken t) {
  return SF::DeleteHomeSortFilterLandListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteHomeSortFilterItemListDataAsync(plat::CancellationToken t) {
  return SF::DeleteHomeSortFilterItemListDataAsync(std::move(t));
}
// The tackle list page keeps four selections (tackles, boxes, zavo, other), each with its own
// delete; clearing the whole page takes all four calls.
plat::Task<> UIUtil::DeleteTackleListSortFilterTackleListDataAsync(plat::CancellationToken t) {
  return SF::DeleteTackleListSortFilterTackleListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteTackleListSortFilterTackleBoxListDataAsync(plat::CancellationToken t) {
  return SF::DeleteTackleListSortFilterTackleBoxListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteTackleListSortFilterZavoListDataAsync(plat::CancellationToken t) {
  return SF::DeleteTackleListSortFilterZavoListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteTackleListSortFilterOtherListDataAsync(plat::CancellationToken t) {
  return SF::DeleteTackleListSortFilterOtherListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteTokenCraftSortFilterTackleListDataAsync(plat::CancellationToken t) {
  return SF::DeleteTokenCraftSortFilterTackleListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteItemCraftSortFilterTackleListDataAsync(plat::CancellationToken t) {
  return SF::DeleteItemCraftSortFilterTackleListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteAvatarCraftSortFilterTackleListDataAsync(plat::CancellationToken t) {
  return SF::DeleteAvatarCraftSortFilterTackleListDataAsync(std::move(t));
}
// Belongs to the repair page alone; the home and tackle list pages have deletes of their own for
// the same data type.
plat::Task<> UIUtil::DeleteTackleRepairSortFilterTackleListDataAsync(plat::CancellationToken t) {
  return SF::DeleteTackleRepairSortFilterTackleListDataAsync(std::move(t));
}
plat::Task<> UIUtil::DeleteSortFilterMarketTackleListDataAsync(plat::CancellationToken t) {
  return SF::DeleteSortFilterMarketTackleListDataAsync(std::move(t));
}

}  // namespace nerolu
