#include "game/app/style/StyleSettings.h"

#include <stdexcept>

#include "framework/core/KivEvent.h"
#include "framework/core/KivFrameworkEvent.h"
#include "framework/page/KivPage.h"
#include "framework/page/PageChangerEventParameter.h"
#include "framework/page/PageSettings.h"

namespace nerolu {
namespace {

constexpr plat::Color kWhite{1, 1, 1, 1};

template <class Map, class Value>
void AddUnique(Map& map, std::int64_t key, const Value& value, const std::string& name) {
  if (!map.emplace(key, value).second) throw std::invalid_argument("style \"" + name + "\" is defined twice");
}

template <class Map>
const auto& Find(const Map& map, typename Map::key_type key, const char* what) {
  const auto it = map.find(key);
  if (it == map.end()) throw std::out_of_range(std::string("no ") + what + " " + std::to_string(static_cast<std::int64_t>(key)));
  return it->second;
}

std::weak_ptr<StyleSettingsRepository>& Bound() {
  static std::weak_ptr<StyleSettingsRepository> repository;
  return repository;
}

const Style* boundBy = nullptr;

}  // namespace

plat::Task<> StyleSettingsRepository::InitializeServiceAsync(plat::CancellationToken) {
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

void StyleSettingsRepository::Dispose() {
  kiv::KivEvent::UnSubscribe(frameworkEventHandle_);
  ServiceMonoBehaviourBase::Dispose();
}

plat::Color StyleSettingsRepository::GetTextColor(std::int64_t styleName) const {
  return _textColorMap ? Find(*_textColorMap, styleName, "text colour style") : kWhite;
}

plat::Color StyleSettingsRepository::GetImageColor(std::int64_t styleName) const {
  return _imageColorMap ? Find(*_imageColorMap, styleName, "image colour style") : kWhite;
}

std::string StyleSettingsRepository::GetFormat(std::int64_t styleName) const {
  return _textFormatMap ? Find(*_textFormatMap, styleName, "text format style") : std::string();
}

const WalletColorArray& StyleSettingsRepository::GetWalletColor() const { return GetWalletColor(SelectedChain()); }

const WalletColorArray& StyleSettingsRepository::GetWalletColor(ChangeColorChainEnum chainKind) const {
  if (!_walletColorMap) throw std::out_of_range("the chain colours are not built yet");
  return Find(*_walletColorMap, chainKind, "chain colours for");
}

const WalletColorArray& StyleSettingsRepository::GetWalletNoChainColor() const {
  return GetWalletColor(ChangeColorChainEnum::Base);
}

void StyleSettingsRepository::PublishChangeUIColorEvent(ChangeColorChainEnum chainKind) {
  auto parameter = std::make_shared<StyleSettingsEventParameter>(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt,
                                                                 chainKind, GetWalletColor(chainKind));
  CurrentStyleSettingsEventParameter = parameter;
  kiv::KivEvent::Publish(*parameter);
}

ChangeColorChainEnum StyleSettingsRepository::CurrentChainKind() const {
  return CurrentStyleSettingsEventParameter ? CurrentStyleSettingsEventParameter->ChainEnum
                                            : ChangeColorChainEnum::NoChain;
}

ChangeColorChainEnum StyleSettingsRepository::SelectedChain() const {
  return CurrentChainKindSource ? CurrentChainKindSource() : ChangeColorChainEnum::NoChain;
}

void StyleSettingsRepository::OnFrameworkEvent(const kiv::EventParameter& ep) {
  if (ep.Id != kiv::KivFrameworkEvent::PreUIPageEntryAnimation) return;
  auto chain = ChangeColorChainEnum::NoChain;
  const auto* page = dynamic_cast<const kiv::PageChangerEventParameter*>(&ep);
  if (page != nullptr && page->PageData && page->PageData->ContainTag(WalletUITag)) chain = SelectedChain();
  const auto prev = PrevPageDataSource ? PrevPageDataSource() : kiv::KivPage::GetPrevPageData();
  if (prev && prev->PageSettings && prev->PageSettings->pageName == "SettingProfile") {
    chain = ChangeColorChainEnum::NoChain;
  }
  PublishChangeUIColorEvent(chain);
}

Style::Style(const std::shared_ptr<StyleSettingsRepository>& repository) {
  Bound() = repository;
  boundBy = this;
}

Style::~Style() { Dispose(); }

void Style::Dispose() noexcept {
  if (boundBy != this) return;
  Bound().reset();
  boundBy = nullptr;
}

std::shared_ptr<StyleSettingsRepository> Style::Live() {
  auto repository = Bound().lock();
  if (repository && !repository->IsAlive()) return nullptr;
  return repository;
}

plat::Color Style::GetTextColor(std::int64_t styleName) {
  const auto repository = Live();
  return repository ? repository->GetTextColor(styleName) : Magenta;
}

plat::Color Style::GetImageColor(std::int64_t styleName) {
  const auto repository = Live();
  return repository ? repository->GetImageColor(styleName) : Magenta;
}

std::int64_t Style::RarityStyleName(std::string_view rarityType) noexcept {
  // The style names' hashes, computed when the program is built.
  using kiv::Kiv;
  static constexpr std::int64_t kCommon = Kiv::H("Rarity_Common");
  static constexpr std::int64_t kUncommon = Kiv::H("Rarity_Uncommon");
  static constexpr std::int64_t kRare = Kiv::H("Rarity_Rare");
  static constexpr std::int64_t kEpic = Kiv::H("Rarity_Epic");
  static constexpr std::int64_t kLegendary = Kiv::H("Rarity_Legendary");
  static constexpr std::int64_t kTransparent = Kiv::H("Transparent");
  if (rarityType == "COMMON") return kCommon;
  if (rarityType == "UNCOMMON") return kUncommon;
  if (rarityType == "RARE") return kRare;
  if (rarityType == "EPIC") return kEpic;
  if (rarityType == "LEGENDARY") return kLegendary;
  return kTransparent;
}

plat::Color Style::GetImageColor(std::string_view rarityType) { return GetImageColor(RarityStyleName(rarityType)); }

std::string Style::GetFormat(std::int64_t styleName) {
  const auto repository = Live();
  return repository ? repository->GetFormat(styleName) : std::string();
}

const WalletColorArray& Style::GetWalletColor() {
  const auto repository = Live();
  if (!repository) throw std::logic_error("no style settings repository is bound");
  return repository->GetWalletColor();
}

std::shared_ptr<const StyleSettingsEventParameter> Style::GetCurrentStyleSettingsEventParameter() {
  const auto repository = Live();
  return repository ? repository->CurrentStyleSettingsEventParameter : nullptr;
}

}  // namespace nerolu
