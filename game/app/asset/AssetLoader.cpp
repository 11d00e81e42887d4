/*
 * Turns game values such as ids, enumeration members and names into addresses under the local
 * asset root, loads them through the addressable controller and hands back the asset, mostly as
 * null when a load fails. Most loads run through LoadOneAsync, which holds the loading overlay
 * open, composes the address and calls LoadRecordedAsync. That step records the handle with the
 * page current at that moment. OnLifeTimeEnd later releases the records of a page that has ended,
 * so a caller must not count on an asset beyond its page. The subscription for this is made in
 * OnAllServiceInitializedAsync and ended in Dispose.
 */
#include "game/app/asset/AssetLoader.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/effect/EffectId.h"
#include "platform/assets/MaterialAsset.h"
#include "platform/engine/Application.h"
#include "platform/image/Sprite.h"

namespace nerolu {
namespace {

using Controller = kiv::AddressableController;

// The rest must begin with its own '/', since none is put between it and the root.
std::string Local(std::string_view rest) {
  std::string out(AssetLoader::LocalAssetRootDir);
  out += rest;
  return out;
}

// Adds the '/' itself, unlike Local, so the file name comes without one.
std::string Under(const std::string& dir, std::string_view file) {
  std::string out = dir;
  out += '/';
  out += file;
  return out;
}

// Plain range tests keep the answer independent of the locale. As '/' and '.' fail, an accepted id
// adds exactly one path segment to an address. Length and leading zeros are not limited: "007"
// passes and stays "007".
bool IsDecimalId(std::string_view text) noexcept {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Leaves out '/' and '.', so an accepted name can neither change the folder nor bring its own file
// extension.
bool IsName(std::string_view text) noexcept {
  if (text.empty()) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The id's text when it is decimal digits; else empty, with a warning.
std::string CheckedId(const std::optional<std::string>& id, std::string_view what) {
  // A missing id becomes empty text, which IsDecimalId refuses, so it takes the same warning path
  // as a malformed one.
  const std::string text = id.value_or("");
  if (IsDecimalId(text)) return text;
  plat::Debug::LogWarning("The " + std::string(what) + " id \"" + text + "\" is not a decimal id; nothing is loaded.");
  return {};
}

// True for a name of [A-Za-z0-9_-]; else false, with a warning.
bool CheckedName(std::string_view name, std::string_view what) {
  if (IsName(name)) return true;
  plat::Debug::LogWarning("The " + std::string(what) + " \"" + std::string(name) +
                          "\" is not a name of letters, digits, '_' and '-'; nothing is loaded.");
  return false;
}

// The two sizes live in different folders: a caller passing large = true must put the result under
// InGameTextureDir, otherwise under CommonTextureDir. A type without a case gets the small fish.
const char* ZavoFile(EZavoType type, bool large) {
  switch (type) {
    case EZavoType::M: return large ? "Ingame_icon_midfish_l.png" : "common_icon_midfish_s.png";
    case EZavoType::L: return large ? "Ingame_icon_bigfish_l.png" : "common_icon_bigfish_s.png";
    case EZavoType::X: return large ? "Ingame_icon_squid_l.png" : "common_icon_squid_s.png";
    default: return large ? "Ingame_icon_smallfish_l.png" : "common_icon_smallfish_s.png";
  }
}

// Takes the bare number because the tackle and the item effect enumerations both use this table.
// Renumbering either of them on its own would show wrong icons. A value outside 1 to 5, 0
// included, gets the earn icon.
const char* SkillEffectFile(std::int32_t value) {
  switch (value) {
    case 1: return "common_icon_se_repair.png";
    case 2: return "common_icon_se_lessen.png";
    case 3: return "common_icon_se_lure_buff.png";
    case 4: return "common_icon_se_reel_buff.png";
    case 5: return "common_icon_se_revive.png";
    default: return "common_icon_se_earn.png";
  }
}

// The nine ranges both enumerations share; null for the others.
const char* SharedRangeFile(std::int32_t value) {
  // Null tells the callers that they have to choose a file themselves or fall back to kSelfRange.
  switch (value) {
    case 0: return "common_icon_sr_self.png";
    case 1: return "common_icon_sr_neighbor_v.png";
    case 2: return "common_icon_sr_neighbor_w.png";
    case 3: return "common_icon_sr_line_v.png";
    case 4: return "common_icon_sr_line_w.png";
    case 5: return "common_icon_sr_line_cross.png";
    case 6: return "common_icon_sr_sameluretype.png";
    case 7: return "common_icon_sr_all.png";
    case 8: return "common_icon_sr_neighbor_cross.png";
    default: return nullptr;
  }
}

// The fallback for a range that neither the shared table nor the caller's own cases know, so that
// an unknown value still shows an icon.
constexpr const char* kSelfRange = "common_icon_sr_self.png";

// The asset of a completed load, or null when the load failed or holds nothing.
template <class T>
std::shared_ptr<T> ResultOf(const plat::AssetHandle<T>& handle) {
  // The order matters: the status is read only from a valid handle, and the result only after a
  // success.
  if (!handle.IsValid() || handle.Status() != plat::AsyncOperationStatus::Succeeded) return nullptr;
  return handle.Result();
}

}  // namespace

// Opens the overlay when made and closes it once when destroyed, whatever the way out.
class AssetLoader::OverlayScope {
 public:
  // Keeps its own copy of the close function, so the scope still closes with the partner of the
  // function it opened with if _overlay changes during the load. Either function may be empty and
  // is then skipped. If open throws, the destructor does not run and close is not called.
  explicit OverlayScope(const LoadingOverlay& overlay) : close_(overlay.close) {
    if (overlay.open) overlay.open();
  }
  // Runs on a normal return, an early co_return and an exception alike. Destructors are noexcept
  // by default, so a close function that throws would end the program.
  ~OverlayScope() {
    if (close_) close_();
  }
  // A copy would close the overlay a second time.
  OverlayScope(const OverlayScope&) = delete;
  OverlayScope& operator=(const OverlayScope&) = delete;

 private:
  std::function<void()> close_;
};

// Built on the first call and then shared; the reference stays valid until the program's static
// objects are destroyed.
const std::string& AssetLoader::CommonTextureDir() {
  static const std::string dir = Local("/Common/Texture/Common");
  return dir;
}

const std::string& AssetLoader::InGameTextureDir() {
  static const std::string dir = Local("/InGame/Texture");
  return dir;
}

// The page name and the overlay are reached through stored functions, so the loading code below
// makes no direct call to KivPage or KivUI.
AssetLoader::AssetLoader()
    : _currentPage([] { return kiv::KivPage::CurrentPageName(); }),
      _overlay{[] { kiv::KivUI::OpenLoading(); }, [] { kiv::KivUI::CloseLoading(false); }} {
  // Spares early reallocations; it is not a limit, and the list grows past 128 when needed.
  _handles.reserve(128);
}

// The copy takes over the two hooks but starts with an empty record list. If it copied the
// handles, both loaders would release the same loads at the end of a page.
AssetLoader::AssetLoader(const AssetLoader& other)
    : Cloneable(other), _currentPage(other._currentPage), _overlay(other._overlay) {
  _handles.reserve(128);
}

plat::Task<> AssetLoader::InitializeServiceAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> AssetLoader::OnAllServiceInitializedAsync(plat::CancellationToken) {
  // The returned handle has to be kept, because Dispose needs it to end the subscription. The
  // callback captures this, so it must not run once the loader is gone.
  _lifeTimeEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnLifeTimeEnd(ep); }, kiv::LifeTime::EventAtt);
  return plat::Task<>::CompletedTask();
}

// Releases the records of the ended page and closes the gaps in one pass, keeping the order of the
// rest. With records of pages A, B, A and one without a page, the end of A releases three, moves B
// to the front and leaves kept at 1.
void AssetLoader::OnLifeTimeEnd(const kiv::CommonParameter& parameter) {
  // Ends of other lifetimes arrive through the same event and must not release anything.
  if (parameter.Id != kiv::LifeTime::Page) return;
  // The page that ended; an end that names none releases everything, as before pages
  // were told apart.
  const std::string* ended = nullptr;
  if (parameter.HasParameter(kiv::KivFrameworkEventParameterId::PageName)) {
    // The pointer form of any_cast gives null for a value that is not a std::string; such an end
    // is then treated like one without a name and releases everything.
    ended = std::any_cast<std::string>(&parameter.Parameter->at(kiv::KivFrameworkEventParameterId::PageName));
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _handles.size(); ++i) {
    Record& record = _handles[i];
    // A record with an empty page cannot be matched to a later end, so it goes with the first page
    // that ends.
    if (ended == nullptr || record.page.empty() || record.page == *ended) {
      Controller::UnLoadAsset(record.handle);
    } else {
      // Skips the move while nothing has been released yet, since moving a record onto itself
      // could empty it.
      if (kept != i) _handles[kept] = std::move(record);
      ++kept;
    }
  }
  // Cuts off the tail, which holds only records already released or moved forward. The capacity
  // stays for the next page.
  _handles.resize(kept);
}

void AssetLoader::Dispose() {
  // Comes before the base class is disposed of, so that no page end is delivered to a loader
  // already being torn down.
  kiv::KivEvent::UnSubscribe(_lifeTimeEventHandle);
  ServiceMonoBehaviourBase::Dispose();
}

void AssetLoader::Remember(const UntypedHandle& handle) {
  // Without a page function the name is empty, and OnLifeTimeEnd releases the record at the next
  // end of any page.
  _handles.push_back(Record{handle, _currentPage ? _currentPage() : std::string()});
}

template <class T>
plat::Task<std::shared_ptr<T>> AssetLoader::LoadRecordedAsync(std::string address, plat::CancellationToken token) {
  // The page is read after this wait, so a load belongs to the page current when it finishes:
  // started on page A and finished on page B, it is released when B ends.
  plat::AssetHandle<T> handle = co_await Controller::LoadAssetAsync<T>(std::move(address), std::move(token));
  // Recorded before the outcome is checked, so the handle of a failed load is released as well.
  Remember(handle.Untyped());
  co_return ResultOf(handle);
}

template <class T>
plat::Task<std::shared_ptr<T>> AssetLoader::LoadOneAsync(std::function<std::string()> compose,
                                                         plat::CancellationToken token) {
  // The scope lives in the coroutine's frame, so the overlay stays open across the wait and closes
  // when the body ends. Loads running at once each open and close it, so the two hooks must cope
  // with overlapping pairs.
  OverlayScope overlay(_overlay);
  // Runs inside the coroutine, after the overlay has opened, so an exception from compose, such as
  // MemberName's std::out_of_range, reaches whoever awaits the task. As the call may come after
  // the caller has returned, compose functions capture by value.
  std::string address = compose();
  // An empty address is how a compose function reports refused input; no load is started, no
  // handle is recorded and the caller gets null.
  if (address.empty()) co_return nullptr;
  co_return co_await LoadRecordedAsync<T>(std::move(address), std::move(token));
}

// --- images -------------------------------------------------------------------------------------

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadTackleThumbnailAsync(TackleId tackleId,
                                                                               plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [id = tackleId.Value] {
        const std::string text = CheckedId(id, "tackle");
        // Refused text is already empty and is passed on as it is, because a prefix would make it
        // look like a real address. Id "1001" gives "/Common/Tackle/Texture/1001.png" under the
        // root.
        return text.empty() ? text : Local("/Common/Tackle/Texture/" + text + ".png");
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadTackleBoxThumbnailAsync(TackleBoxId tackleBoxId,
                                                                                  plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [id = tackleBoxId.Value] {
        const std::string text = CheckedId(id, "tackle box");
        // The id follows "TackleBox" directly, so "3" names TackleBox3.png.
        return text.empty() ? text : Local("/Common/Texture/CommonNonAtlas/TackleBox" + text + ".png");
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadTipsImageAsync(std::string imageName,
                                                                         plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [name = std::move(imageName)] {
        return CheckedName(name, "tips image name") ? Local("/Common/Texture/CommonNonAtlas/Tips/" + name + ".png")
                                                    : std::string();
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadZoneIconAsync(int zoneNum, plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [zoneNum] {
        char digits[16];
        // Pads to at least two digits: 3 gives common_icon_zone_03.png, 12 gives 12 and 123 keeps
        // all three. The buffer fits the longest int, 11 characters with its sign, and the closing
        // null.
        std::snprintf(digits, sizeof digits, "%02d", zoneNum);
        return Under(CommonTextureDir(), std::string("common_icon_zone_") + digits + ".png");
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadZavoIconAsync(EZavoType zavoType,
                                                                        plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>([zavoType] { return Under(CommonTextureDir(), ZavoFile(zavoType, false)); },
                                    std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadLargeZavoIconAsync(EZavoType zavoType,
                                                                             plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>([zavoType] { return Under(InGameTextureDir(), ZavoFile(zavoType, true)); },
                                    std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadWhaleImageAsync(WhaleType whaleType,
                                                                          plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [whaleType] {
        // The blue whale is the fallback, so WhaleType::Num or a number without a member shows it
        // too instead of failing.
        const char* file = whaleType == WhaleType::SpermWhale ? "whale_spermwhale.png"
                           : whaleType == WhaleType::Beluga   ? "whale_beluga.png"
                                                              : "whale_bluewhale.png";
        return Under(CommonTextureDir(), file);
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadWhaleBgImageAsync(WhaleType whaleType,
                                                                            plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [whaleType] {
        // Follows the same choice as LoadWhaleImageAsync, so image and background stay matched for
        // a value without a case as well: silver for the sperm whale, bronze for the beluga and
        // gold for the rest.
        const char* file = whaleType == WhaleType::SpermWhale ? "common_bg_whalehistory_silver2.png"
                           : whaleType == WhaleType::Beluga   ? "common_bg_whalehistory_bronze2.png"
                                                              : "common_bg_whalehistory_gold2.png";
        return Under(CommonTextureDir(), file);
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadTokenIconAsync(ETokenType tokenType,
                                                                         plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [tokenType] {
        // A token type other than the three tested here gets the zavo coin, so a new type needs
        // its own test to be told apart.
        const char* file = tokenType == ETokenType::GT     ? "common_icon_coin_nrlu.png"
                           : tokenType == ETokenType::NT   ? "common_icon_coin_native.png"
                           : tokenType == ETokenType::USDC ? "common_icon_coin_usdc.png"
                                                           : "common_icon_coin_zavo.png";
        return Under(CommonTextureDir(), file);
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadTackleSkillEffectIconAsync(
    ETackleSkillEffectType skillEffect, plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [skillEffect] { return Under(CommonTextureDir(), SkillEffectFile(static_cast<std::int32_t>(skillEffect))); },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadItemSkillEffectIconAsync(EItemSkillEffectType skillEffect,
                                                                                   plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [skillEffect] { return Under(CommonTextureDir(), SkillEffectFile(static_cast<std::int32_t>(skillEffect))); },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadTackleSkillRangeIconAsync(ETackleSkillRangeType skillRange,
                                                                                    ELureType lureType,
                                                                                    plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [skillRange, lureType] {
        // The shared table answers first; its entry for the same-lure range is then replaced by a
        // file that depends on the lure.
        const char* file = SharedRangeFile(static_cast<std::int32_t>(skillRange));
        // Only this range looks at lureType. A lure other than the three named keeps the general
        // same-lure icon, and for every other range the argument has no effect.
        if (skillRange == ETackleSkillRangeType::SAME_LURE_TYPE) {
          file = lureType == ELureType::BUG      ? "common_icon_sr_sameluretype_bug.png"
                 : lureType == ELureType::SHRIMP ? "common_icon_sr_sameluretype_shrimp.png"
                 : lureType == ELureType::ZAVO   ? "common_icon_sr_sameluretype_zavo.png"
                                                 : "common_icon_sr_sameluretype.png";
        }
        return Under(CommonTextureDir(), file != nullptr ? file : kSelfRange);
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetLoader::LoadItemSkillRangeIconAsync(EItemSkillRangeType skillRange,
                                                                                  plat::CancellationToken token) {
  return LoadOneAsync<plat::Sprite>(
      [skillRange] {
        const char* file = SharedRangeFile(static_cast<std::int32_t>(skillRange));
        // Items have a separate range member for each lure, so the lure is read from the range
        // itself. These cases run after the shared lookup and override it; other members keep its
        // answer, which may be null.
        switch (skillRange) {
          case EItemSkillRangeType::BUG_LURE_TYPE: file = "common_icon_sr_sameluretype_bug.png"; break;
          case EItemSkillRangeType::SHRIMP_LURE_TYPE: file = "common_icon_sr_sameluretype_shrimp.png"; break;
          case EItemSkillRangeType::ZAVO_LURE_TYPE: file = "common_icon_sr_sameluretype_zavo.png"; break;
          default: break;
        }
        return Under(CommonTextureDir(), file != nullptr ? file : kSelfRange);
      },
      std::move(token));
}

// --- templates, skeletons and other assets ----------------------------------------------------------

plat::Task<std::shared_ptr<plat::GameObject>> AssetLoader::LoadTackleSpineObjectTemplateAsync(
    ETackleShapeType tackleShapeType, plat::CancellationToken token) {
  return LoadOneAsync<plat::GameObject>(
      [tackleShapeType] {
        // MemberName throws std::out_of_range for a shape without a name, so no address is built
        // from an unknown number; Type1 gives "/Common/Tackle/Spine/Type1/SpineObject.template"
        // under the root.
        return Local("/Common/Tackle/Spine/" + std::string(MemberName(tackleShapeType)) + "/SpineObject.template");
      },
      std::move(token));
}

plat::Task<std::shared_ptr<plat::GameObject>> AssetLoader::LoadLandTemplateTemplateAsync(plat::CancellationToken token) {
  return LoadOneAsync<plat::GameObject>([] { return Local("/Common/Land/land_template/Land.template"); },
                                        std::move(token));
}

// Returns a new instance of the template, not the loaded asset itself, so a caller can change its
// icon without touching the shared one. The template's handle is recorded like any other load.
plat::Task<std::shared_ptr<plat::GameObject>> AssetLoader::LoadNonFungibleTokenIconAsync(
    ENonFungibleTokenType tokenType, plat::CancellationToken token) {
  OverlayScope overlay(_overlay);
  const char* file = tokenType == ENonFungibleTokenType::TACKLE_BOX ? "/Common/NFTIcon/CapsulesNftIcon.template"
                     : tokenType == ENonFungibleTokenType::ITEM     ? "/Common/NFTIcon/SquidsNftIcon.template"
                                                                    : "/Common/NFTIcon/TacklesNftIcon.template";
  std::shared_ptr<plat::GameObject> icon = co_await LoadRecordedAsync<plat::GameObject>(Local(file), std::move(token));
  // Unlike the other loaders, a failed load throws here, because there is nothing to instantiate
  // and the next line dereferences the pointer. The overlay closes as the exception leaves the
  // body.
  if (!icon) throw std::runtime_error(std::string("there is no NFT icon template to clone at ") + file);
  co_return plat::GameObject::Instantiate(*icon, nullptr);
}

// Loads the three parts of one skeleton one after another under a single overlay. The returned
// object is never null, but each of its parts is null when its own load failed, so callers have to
// check them one by one.
plat::Task<std::shared_ptr<SpineData>> AssetLoader::LoadTackleSpineDataAsync(EReelType reelType, ETackleRarity rarity,
                                                                              std::string atlasType,
                                                                              plat::CancellationToken token) {
  OverlayScope overlay(_overlay);
  // Both names are built before the first load, so an unsupported reel type throws before anything
  // is loaded or recorded.
  const std::string folderName = GetSpineDirectoryName(reelType, rarity);
  const std::string fileName = GetSpineDirectoryName(reelType, rarity, atlasType);
  // The outer folder lacks the atlas suffix, the inner folder and the files carry it. MANUAL with
  // a rarity of value 0 and atlas "1" gives SP001/SP001aA/SP001aA.json; with an unknown atlas type
  // the two names are equal, as in SP001/SP001.
  const std::string folder =
      Local("/Common/Tackle/Spine/" + std::string(MemberName(reelType)) + "/" + folderName + "/" + fileName);
  auto data = std::make_shared<SpineData>();
  // The token is copied, not moved, because the two loads after this one need it too.
  data->SkeletonJson = co_await LoadRecordedAsync<plat::TextAsset>(folder + "/" + fileName + ".json", token);
  data->AtlasText = co_await LoadRecordedAsync<plat::TextAsset>(folder + "/" + fileName + ".atlas.txt", token);
  data->Material = co_await LoadRecordedAsync<plat::Material>(folder + "/" + fileName + "_Material.mat", token);
  co_return data;
}

plat::Task<std::any> AssetLoader::LoadTackleMintSpineAssetAsync(bool isGreatSuccess, std::string leftRarity,
                                                                std::string rightRarity, std::string rarityType,
                                                                plat::CancellationToken token) {
  OverlayScope overlay(_overlay);
  // The checks stop at the first refused part, so one call logs one warning at most. The overlay
  // has opened by then and closes again on return.
  if (!CheckedName(leftRarity, "left rarity") || !CheckedName(rightRarity, "right rarity") ||
      !CheckedName(rarityType, "rarity type")) {
    co_return std::any();
  }
  // The left rarity and the rarity type are joined without a separator: a great success with left
  // "A", type "B" and right "C" gives GS_colorMix_AB_C.asset.
  std::string address = Local("/Page/TackleMint/Spine/mint/ReferenceAssets/" +
                              std::string(isGreatSuccess ? "GS_" : "") + "colorMix_" + leftRarity + rarityType + "_" +
                              rightRarity + ".asset");
  // Loads without a type, so the handle is recorded and checked here by hand, in the same order as
  // in LoadRecordedAsync and ResultOf. An empty std::any stands for a failed load.
  UntypedHandle handle = co_await Controller::LoadAssetAsync(std::move(address), std::move(token));
  Remember(handle);
  if (!handle.IsValid() || handle.Status() != plat::AsyncOperationStatus::Succeeded) co_return std::any();
  co_return handle.Result();
}

// --- in-game action settings -------------------------------------------------------------------------

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AssetLoader::LoadActionSettingAsync(
    std::string address, plat::CancellationToken token) {
  // The lambda owns the address and returns a copy of it. The text is not checked here, and an
  // empty one ends in null without a load.
  return LoadOneAsync<kiv::ActionStateSettings>([address = std::move(address)] { return address; },
                                                std::move(token));
}

namespace {
// The member's name is also the file name, so renaming a member means renaming its settings file:
// "Tackle" and "Win" give "/Page/InGame/Action/Tackle/Win.asset" under the root.
std::string ActionAddress(std::string_view folder, std::string_view member) {
  return Local("/Page/InGame/Action/" + std::string(folder) + "/" + std::string(member) + ".asset");
}
}  // namespace

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AssetLoader::LoadInGameTackleSkillActionAsync(
    ETackleSkillEffectType skillEffectId, plat::CancellationToken token) {
  // The address is composed inside this coroutine, so the std::out_of_range of an unknown effect
  // arrives through the task. It is thrown before LoadOneAsync runs, so the overlay never opens.
  // The five loaders below work the same way.
  co_return co_await LoadActionSettingAsync(ActionAddress("Skill", MemberName(skillEffectId)), std::move(token));
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AssetLoader::LoadInGameTackleActionAsync(
    InGameTackleActionKind tackleAction, plat::CancellationToken token) {
  // The folder text must match the enumeration passed beside it, because names repeat between
  // them: "None" is a member of the tackle, the multi-hit and the cut-scene kinds alike.
  co_return co_await LoadActionSettingAsync(ActionAddress("Tackle", MemberName(tackleAction)), std::move(token));
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AssetLoader::LoadInGameTackleMultiHitActionAsync(
    InGameTackleMultiHitActionKind tackleMultiHitAction, plat::CancellationToken token) {
  co_return co_await LoadActionSettingAsync(ActionAddress("TackleMultiHit", MemberName(tackleMultiHitAction)), std::move(token));
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AssetLoader::LoadInGameLandActionAsync(
    InGameLandActionKind landAction, plat::CancellationToken token) {
  co_return co_await LoadActionSettingAsync(ActionAddress("Land", MemberName(landAction)), std::move(token));
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AssetLoader::LoadInGameCutSceneActionAsync(
    InGameCutSceneKind cutSceneKind, plat::CancellationToken token) {
  co_return co_await LoadActionSettingAsync(ActionAddress("CutScene", MemberName(cutSceneKind)), std::move(token));
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AssetLoader::LoadInGameRandomActionAsync(
    InGameRandomActionKind randomAction, plat::CancellationToken token) {
  co_return co_await LoadActionSettingAsync(ActionAddress("Random", MemberName(randomAction)), std::move(token));
}

// --- names and addresses -------------------------------------------------------------------------------

std::string AssetLoader::GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity) {
  // An empty atlas type matches none of the suffixes, so this gives the plain folder name.
  return GetSpineDirectoryName(reelType, rarity, std::string_view());
}

std::string AssetLoader::GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity, std::string_view atlasType) {
  std::string name;
  switch (reelType) {
    case EReelType::MANUAL: name = "SP"; break;
    case EReelType::AUTOMATIC: name = "BT"; break;
    case EReelType::HYBRID: name = "AI"; break;
    default:
      // There is no sensible folder for another reel type, so it is refused here, where the icon
      // choosers above fall back to a default.
      throw std::out_of_range("reelType: " + std::to_string(static_cast<std::int32_t>(reelType)) +
                              " is not MANUAL, AUTOMATIC or HYBRID");
  }
  char digits[16];
  // File numbers start at one and rarity values at zero, hence the added 1: value 0 gives "001"
  // and value 4 gives "005".
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(rarity) + 1);
  name += digits;
  // Text other than "1" to "4", the empty text included, adds no suffix and is not an error.
  // HYBRID with a rarity of value 2 and atlas "4" gives "AI003bB".
  if (atlasType == "1") {
    name += "aA";
  } else if (atlasType == "2") {
    name += "aB";
  } else if (atlasType == "3") {
    name += "bA";
  } else if (atlasType == "4") {
    name += "bB";
  }
  return name;
}

// Only composes the address and loads nothing; an effect id without a member name throws
// std::out_of_range straight at the caller.
std::string AssetLoader::ConvertEffectIdToAddressId(EffectId effectId) {
  return Local("/Common/Effect/Particle/Template/" + std::string(MemberName(effectId)) + ".template");
}

// --- release ---------------------------------------------------------------------------------------------

void AssetLoader::Unload(const UntypedHandle& handle) { Controller::UnLoadAsset(handle); }

// Goes straight to the controller and does not walk _handles, so its reach is not limited to one
// page's records.
void AssetLoader::UnloadAll() { Controller::UnloadAll(); }

}  // namespace nerolu
