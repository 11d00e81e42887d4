#pragma once
// The style settings: text colours, image colours and text formats by the hash of their
// style names, and the chain colours that wallet pages take before their entry animation.
//
// StyleSettingsRepository owns the tables (built at start-up) and publishes the
// colour-change event ("ChangeUIColor", attribute "Project"); Style is the static facade
// through which UI code reads styles without holding the repository.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/page/change/PageChanger.h"
#include "game/app/util/ChangeColorDefine.h"
#include "platform/engine/Component.h"
#include "platform/ui/base/Color.h"

namespace nerolu {

struct UIColorStyleSettingData {
  std::string styleName;
  plat::Color color{1, 1, 1, 1};
  [[nodiscard]] std::int64_t StyleNameHash() const { return kiv::Kiv::H(styleName); }
};

struct UIColorStyleSettings {
  std::vector<UIColorStyleSettingData> colorStyleSettingList;
};

struct UITextFormatStyleSettingData {
  std::string styleName;
  std::string textFormat;
  [[nodiscard]] std::int64_t StyleNameHash() const { return kiv::Kiv::H(styleName); }
};

struct UITextFormatStyleSettings {
  std::vector<UITextFormatStyleSettingData> textFormatStyleList;
};

using WalletColorArray = std::array<plat::Color, 5>;

class ProjectEvent {
 public:
  static constexpr std::int64_t EventAtt = kiv::Kiv::H("Project");
  static constexpr std::int64_t ChangeUIColor = kiv::Kiv::H("ChangeUIColor");
};

class StyleSettingsEventParameter : public kiv::ParameterChain<StyleSettingsEventParameter, kiv::EventParameter> {
 public:
  StyleSettingsEventParameter(std::int64_t id, std::int64_t attribute, ChangeColorChainEnum chainEnum,
                              const WalletColorArray& colors)
      : ParameterChain(id), ChainEnum(chainEnum), UIColorArray(colors) {
    AddAttribute(attribute);
  }

  ChangeColorChainEnum ChainEnum = ChangeColorChainEnum::NoChain;
  /// Index 0 is the main colour, then the four sub colours.
  WalletColorArray UIColorArray{};
};

class StyleSettingsRepository final : public plat::Cloneable<StyleSettingsRepository, kiv::ServiceMonoBehaviourBase> {
 public:
  static constexpr std::int64_t WalletUITag = kiv::Kiv::H("WalletUITag");

  StyleSettingsRepository() = default;
  /// Unbinds the style facade from this repository.
  ~StyleSettingsRepository() override;
  /// A clone keeps the editor settings, not the tables or the subscription.
  StyleSettingsRepository(const StyleSettingsRepository& other)
      : Cloneable(other),
        textColorStyleSettings(other.textColorStyleSettings),
        imgColorStyleSettings(other.imgColorStyleSettings),
        textFormatStyleSettings(other.textFormatStyleSettings) {}

  UIColorStyleSettings textColorStyleSettings;
  UIColorStyleSettings imgColorStyleSettings;
  UITextFormatStyleSettings textFormatStyleSettings;
  /// The last colour-change parameter this repository published (none before the first).
  std::shared_ptr<const StyleSettingsEventParameter> CurrentStyleSettingsEventParameter;

  /// The chain the player has selected (installed by the root from the user settings);
  /// without it, NoChain.
  std::function<ChangeColorChainEnum()> CurrentChainKindSource;
  /// The previous page's record; without it, the page facade's.
  std::function<std::shared_ptr<kiv::PageChangerPageData>()> PrevPageDataSource;

  /// Builds the four tables; a repeated style name within one list throws
  /// std::invalid_argument at that entry (the entries before it stay).
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancellation) override;
  /// Subscribes to framework events, owned by this object.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancellation) override;
  /// Unsubscribes and unbinds the style facade from this repository.
  void Dispose() override;

  /// White while the table is absent; a style the table lacks throws std::out_of_range.
  [[nodiscard]] plat::Color GetTextColor(std::int64_t styleName) const;
  [[nodiscard]] plat::Color GetImageColor(std::int64_t styleName) const;
  /// Empty while the table is absent; a style the table lacks throws std::out_of_range.
  [[nodiscard]] std::string GetFormat(std::int64_t styleName) const;

  [[nodiscard]] const WalletColorArray& GetWalletColor() const;
  [[nodiscard]] const WalletColorArray& GetWalletColor(ChangeColorChainEnum chainKind) const;
  /// The colours of Base.
  [[nodiscard]] const WalletColorArray& GetWalletNoChainColor() const;

  /// Publishes "ChangeUIColor" with the chain's five colours at once; a chain without
  /// colours throws std::out_of_range and publishes nothing.
  void PublishChangeUIColorEvent(ChangeColorChainEnum chainKind);
  /// The chain of the last published parameter; NoChain before the first.
  [[nodiscard]] ChangeColorChainEnum CurrentChainKind() const;

  void OnFrameworkEvent(const kiv::EventParameter& eventParameter);

 private:
  friend class Style;
  [[nodiscard]] ChangeColorChainEnum SelectedChain() const;
  /// GetTextColor and GetImageColor as references into the tables (or to white), so
  /// that the facade copies the colour once, from wherever it is.
  [[nodiscard]] const plat::Color& TextColorOf(std::int64_t styleName) const;
  [[nodiscard]] const plat::Color& ImageColorOf(std::int64_t styleName) const;

  std::optional<std::unordered_map<std::int64_t, plat::Color>> _textColorMap;
  std::optional<std::unordered_map<std::int64_t, plat::Color>> _imageColorMap;
  std::optional<std::unordered_map<ChangeColorChainEnum, WalletColorArray>> _walletColorMap;
  std::optional<std::unordered_map<std::int64_t, std::string>> _textFormatMap;
  /// The image colours of the rarity styles (in Style::RarityStyleName's order), found
  /// once when the tables are built; null where the table lacks the style.
  std::array<const plat::Color*, 6> _rarityImageColors{};
  kiv::Handle frameworkEventHandle_ = kiv::Handle::InvalidHandle;
};

class Style {
 public:
  static constexpr plat::Color Magenta{1, 0, 1, 1};

  /// Made by the root scope's container with the repository; binds the facade.
  explicit Style(const std::shared_ptr<StyleSettingsRepository>& repository);
  ~Style();
  Style(const Style&) = delete;
  Style& operator=(const Style&) = delete;
  /// Clears the facade's reference (when this facade made it).
  void Dispose() noexcept;

  /// Magenta without a live repository.
  [[nodiscard]] static plat::Color GetTextColor(std::int64_t styleName);
  [[nodiscard]] static plat::Color GetImageColor(std::int64_t styleName);
  /// The style of a rarity text ("COMMON" .. "LEGENDARY", exact), "Transparent" otherwise.
  [[nodiscard]] static plat::Color GetImageColor(std::string_view rarityType);
  [[nodiscard]] static std::int64_t RarityStyleName(std::string_view rarityType) noexcept;
  /// Empty without a live repository.
  [[nodiscard]] static std::string GetFormat(std::int64_t styleName);
  /// Throws std::logic_error without a live repository.
  [[nodiscard]] static const WalletColorArray& GetWalletColor();
  /// Null without a live repository or before the first colour change.
  [[nodiscard]] static std::shared_ptr<const StyleSettingsEventParameter> GetCurrentStyleSettingsEventParameter();

 private:
  friend class StyleSettingsRepository;
  /// The bound repository while it is alive, otherwise null. The binding is a plain
  /// pointer, cleared by the facade's Dispose and by the repository's Dispose and
  /// destructor (all on the main thread), so a lookup costs no reference counting.
  static StyleSettingsRepository* Live() noexcept;
  static void Unbind(const StyleSettingsRepository* repository) noexcept;
};

}  // namespace nerolu
