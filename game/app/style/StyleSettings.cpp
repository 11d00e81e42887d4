/*
 * Builds hash-keyed lookup tables from the style settings lists and serves colours and formats
 * from them through a static facade. The repository fills its tables at service initialisation and
 * subscribes to framework events afterwards; before each page entry animation it picks a chain and
 * publishes that chain's colours. The facade reaches the repository through one shared slot and
 * has its own fallbacks for when no live repository is bound. Rarity colours take a shorter path,
 * through pointers cached by position.
 */
#include "game/app/style/StyleSettings.h"

#include <array>
#include <stdexcept>
#include <tuple>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/page/change/PageChangerEventParameter.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/settings/PageSettings.h"

namespace nerolu {
namespace {

constexpr plat::Color kWhite{1, 1, 1, 1};

// Duplicates are refused, not overwritten, because emplace leaves an existing entry in place. The
// key is a hash, so two different names with equal hashes would be reported as a duplicate too.
template <class Map, class Value>
void AddUnique(Map& map, std::int64_t key, const Value& value, const std::string& name) {
  if (!map.emplace(key, value).second) throw std::invalid_argument("style \"" + name + "\" is defined twice");
}

/// The rarity texts, and the style names of them and of anything else, in one order.
constexpr std::array<std::string_view, 5> kRarityTexts = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
// One entry longer than the texts: positions 0 to 4 match kRarityTexts, and position 5 is the
// style for anything else. A new rarity must be inserted at the same position in both arrays.
constexpr std::array<std::int64_t, 6> kRarityStyles = {
    kiv::Kiv::H("Rarity_Common"), kiv::Kiv::H("Rarity_Uncommon"),  kiv::Kiv::H("Rarity_Rare"),
    kiv::Kiv::H("Rarity_Epic"),   kiv::Kiv::H("Rarity_Legendary"), kiv::Kiv::H("Transparent")};

/// The position of a rarity text in kRarityTexts; the last style for any other text.
std::size_t RarityIndex(std::string_view rarityType) noexcept {
  // The comparison is exact and case-sensitive: "EPIC" gives 3, while "Epic" or an empty text runs
  // through the loop and gives 5.
  for (std::size_t i = 0; i < kRarityTexts.size(); ++i) {
    if (rarityType == kRarityTexts[i]) return i;
  }
  return kRarityTexts.size();
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowMissing(const char* what, std::int64_t key) {
  throw std::out_of_range(std::string("no ") + what + " " + std::to_string(key));
}

/// Kept small enough to inline into the lookups: the failure is built out of line.
template <class Map>
const auto& Find(const Map& map, typename Map::key_type key, const char* what) {
  const auto it = map.find(key);
  // The cast lets one failure function serve both hash keys and enum keys.
  if (it == map.end()) [[unlikely]] ThrowMissing(what, static_cast<std::int64_t>(key));
  return it->second;
}

/// The repository the facade reads, bound by a facade object; that object or the repository unbinds it.
kiv::FacadeSlot<StyleSettingsRepository> g_styleRepository{"Style"};

}  // namespace

plat::Task<> StyleSettingsRepository::InitializeServiceAsync(plat::CancellationToken) {
  _rarityImageColors.fill(nullptr);  // they point into the image table about to be replaced
  // emplace on an already filled table replaces it with an empty one, so a repeated initialisation
  // does not trip over its own earlier entries as duplicates.
  _textColorMap.emplace();
  _imageColorMap.emplace();
  _walletColorMap.emplace();
  _textFormatMap.emplace();
  for (const auto& entry : textColorStyleSettings.colorStyleSettingList) {
    AddUnique(*_textColorMap, entry.StyleNameHash(), entry.color, entry.styleName);
  }
  for (const auto& entry : imgColorStyleSettings.colorStyleSettingList) {
    AddUnique(*_imageColorMap, entry.StyleNameHash(), entry.color, entry.styleName);
  }
  // The cache is indexed by the same positions as kRarityStyles, so the sizes must agree.
  static_assert(std::tuple_size_v<decltype(_rarityImageColors)> == kRarityStyles.size());
  // Runs only after all image styles are in, because the cache holds addresses of the map's
  // values. A style the settings do not define keeps its null pointer, and the lookup deals with
  // that.
  for (std::size_t i = 0; i < kRarityStyles.size(); ++i) {
    if (const auto it = _imageColorMap->find(kRarityStyles[i]); it != _imageColorMap->end()) {
      _rarityImageColors[i] = &it->second;
    }
  }
  // A chain missing from this list has no colours, and asking for them throws std::out_of_range.
  for (const auto chain : {ChangeColorChainEnum::NoChain, ChangeColorChainEnum::Polygon, ChangeColorChainEnum::Base}) {
    const auto& data = ChangeColorDefine::Get(chain);
    _walletColorMap->emplace(
        chain, WalletColorArray{data.MainColor, data.SubColor1, data.SubColor2, data.SubColor3, data.SubColor4});
  }
  for (const auto& entry : textFormatStyleSettings.textFormatStyleList) {
    AddUnique(*_textFormatMap, entry.StyleNameHash(), entry.textFormat, entry.styleName);
  }
  return plat::Task<>::CompletedTask();
}

plat::Task<> StyleSettingsRepository::OnAllServiceInitializedAsync(plat::CancellationToken) {
  frameworkEventHandle_ = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnFrameworkEvent(ep); },
      kiv::KivFrameworkEvent::EventAtt);
  return plat::Task<>::CompletedTask();
}

// Covers a repository destroyed without Dispose, which would otherwise leave the slot pointing at
// freed memory. After a Dispose it finds nothing of its own to unbind.
StyleSettingsRepository::~StyleSettingsRepository() { Style::Unbind(this); }

void StyleSettingsRepository::Dispose() {
  // Unbound first, so the facade stops handing out this repository before the rest of the disposal
  // runs.
  Style::Unbind(this);
  kiv::KivEvent::UnSubscribe(frameworkEventHandle_);
  ServiceMonoBehaviourBase::Dispose();
}

const plat::Color& StyleSettingsRepository::TextColorOf(std::int64_t styleName) const {
  // White stands in only while the table is unbuilt; once it is built, an unknown style throws.
  // The result is a reference into the table or to kWhite, so it must not be kept across a new
  // initialisation.
  return _textColorMap ? Find(*_textColorMap, styleName, "text colour style") : kWhite;
}

const plat::Color& StyleSettingsRepository::ImageColorOf(std::int64_t styleName) const {
  return _imageColorMap ? Find(*_imageColorMap, styleName, "image colour style") : kWhite;
}

plat::Color StyleSettingsRepository::GetTextColor(std::int64_t styleName) const { return TextColorOf(styleName); }

plat::Color StyleSettingsRepository::GetImageColor(std::int64_t styleName) const { return ImageColorOf(styleName); }

std::string StyleSettingsRepository::GetFormat(std::int64_t styleName) const {
  return _textFormatMap ? Find(*_textFormatMap, styleName, "text format style") : std::string();
}

const WalletColorArray& StyleSettingsRepository::GetWalletColor() const { return GetWalletColor(SelectedChain()); }

const WalletColorArray& StyleSettingsRepository::GetWalletColor(ChangeColorChainEnum chainKind) const {
  // Unlike the colour and format lookups, this one has no neutral value to return a reference to,
  // so an unbuilt table is an error.
  if (!_walletColorMap) throw std::out_of_range("the chain colours are not built yet");
  return Find(*_walletColorMap, chainKind, "chain colours for");
}

const WalletColorArray& StyleSettingsRepository::GetWalletNoChainColor() const {
  return GetWalletColor(ChangeColorChainEnum::Base);
}

void StyleSettingsRepository::PublishChangeUIColorEvent(ChangeColorChainEnum chainKind) {
  auto parameter = std::make_shared<StyleSettingsEventParameter>(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt,
                                                                 chainKind, GetWalletColor(chainKind));
  // Stored before publishing, so a handler that asks for the current parameter during the event
  // already gets the new one. Being shared, an earlier parameter stays valid for whoever still
  // holds it.
  CurrentStyleSettingsEventParameter = parameter;
  kiv::KivEvent::Publish(*parameter);
}

ChangeColorChainEnum StyleSettingsRepository::CurrentChainKind() const {
  // This is the chain last published, which can differ from SelectedChain, the source's answer at
  // the moment of the call.
  return CurrentStyleSettingsEventParameter ? CurrentStyleSettingsEventParameter->ChainEnum
                                            : ChangeColorChainEnum::NoChain;
}

ChangeColorChainEnum StyleSettingsRepository::SelectedChain() const {
  return CurrentChainKindSource ? CurrentChainKindSource() : ChangeColorChainEnum::NoChain;
}

void StyleSettingsRepository::OnFrameworkEvent(const kiv::EventParameter& ep) {
  if (ep.Id != kiv::KivFrameworkEvent::PreUIPageEntryAnimation) return;
  auto chain = ChangeColorChainEnum::NoChain;
  // An event of another type gives null here, and the chain then stays NoChain.
  const auto* page = dynamic_cast<const kiv::PageChangerEventParameter*>(&ep);
  if (page != nullptr && page->PageData && page->PageData->ContainTag(WalletUITag)) chain = SelectedChain();
  const auto prev = PrevPageDataSource ? PrevPageDataSource() : kiv::KivPage::GetPrevPageData();
  // Checked after the tag so that it wins: a wallet page entered from "SettingProfile" still gets
  // NoChain.
  if (prev && prev->PageSettings && prev->PageSettings->pageName == "SettingProfile") {
    chain = ChangeColorChainEnum::NoChain;
  }
  // Published on every page entry, even when the chain is the same as before.
  PublishChangeUIColorEvent(chain);
}

Style::Style(const std::shared_ptr<StyleSettingsRepository>& repository) {
  g_styleRepository.Bind(repository.get(), this);
}

Style::~Style() { Dispose(); }

void Style::Dispose() noexcept { g_styleRepository.Unbind(this); }

void Style::Unbind(const StyleSettingsRepository* repository) noexcept {
  // Only the repository that is currently bound may clear the slot; disposing an old one after a
  // new one was bound leaves the new binding alone.
  if (g_styleRepository.Raw() == repository) g_styleRepository.Reset();
}

StyleSettingsRepository* Style::Live() noexcept {
  StyleSettingsRepository* repository = g_styleRepository.Raw();
  // A bound pointer is not enough: the object must also still report itself alive, otherwise
  // callers get their no-repository fallback.
  return repository != nullptr && repository->IsAlive() ? repository : nullptr;
}

plat::Color Style::GetTextColor(std::int64_t styleName) {
  const auto* repository = Live();
  // Two fallbacks can be told apart on screen: magenta means no live repository, white means a
  // repository whose tables are not built.
  return repository ? repository->TextColorOf(styleName) : Magenta;
}

plat::Color Style::GetImageColor(std::int64_t styleName) {
  const auto* repository = Live();
  return repository ? repository->ImageColorOf(styleName) : Magenta;
}

std::int64_t Style::RarityStyleName(std::string_view rarityType) noexcept {
  return kRarityStyles[RarityIndex(rarityType)];
}

plat::Color Style::GetImageColor(std::string_view rarityType) {
  const auto* repository = Live();
  if (repository == nullptr) return Magenta;
  const std::size_t index = RarityIndex(rarityType);
  // "EPIC" has index 3 and reads slot 3 directly, without a hash lookup.
  if (const plat::Color* colour = repository->_rarityImageColors[index]) return *colour;
  // Reached when the slot is null: before initialisation this gives white, and afterwards it
  // throws, because the settings lack that rarity's style.
  return repository->ImageColorOf(kRarityStyles[index]);
}

std::string Style::GetFormat(std::int64_t styleName) {
  const auto* repository = Live();
  return repository ? repository->GetFormat(styleName) : std::string();
}

const WalletColorArray& Style::GetWalletColor() {
  const auto* repository = Live();
  // The result is a reference, so there is no fallback value here and callers need a bound, live
  // repository.
  if (!repository) throw std::logic_error("no style settings repository is bound");
  return repository->GetWalletColor();
}

std::shared_ptr<const StyleSettingsEventParameter> Style::GetCurrentStyleSettingsEventParameter() {
  const auto* repository = Live();
  // Null both without a live repository and before the first colour event is published.
  return repository ? repository->CurrentStyleSettingsEventParameter : nullptr;
}

}  // namespace nerolu
