/*
 * Turns a rarity into a row of stars, still or animated. The view-model constructors reduce a
 * tackle rarity, a box rarity or a star count to one name, from which UIRaritySymbol derives both
 * the colour and the number of stars. UIRaritySymbolDirection works in two phases: InitializeAsync
 * resets stars and timeline, and a later ShowStars prepares the stars and starts playback.
 */
#include "game/ui/card/symbol/UIRaritySymbol.h"

#include <algorithm>

#include "game/app/style/StyleSettings.h"
#include "game/protocol/EnumText.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

constexpr plat::Color kWhite{1, 1, 1, 1};

// A count of 4 gives "EPIC", which StarCountOf turns back into 4; 0 or 9 give "COMMON" and so end
// up as one star.
const char* StarRarityName(std::int32_t stars) noexcept {
  switch (stars) {
    case 2: return "UNCOMMON";
    case 3: return "RARE";
    case 4: return "EPIC";
    case 5: return "LEGENDARY";
    default: return "COMMON";
  }
}

}  // namespace

UIRaritySymbolViewModel::UIRaritySymbolViewModel(ETackleRarity tackleRarity, EUIRaritySymbolDisplayType displayType)
    : kiv::ViewModelBase(true),
      RaritySymbolType(EUIRaritySymbolType::Tackle),
      DisplayType(displayType),
      RarityType(EnumText(tackleRarity)) {}

UIRaritySymbolViewModel::UIRaritySymbolViewModel(ETackleBoxRarity tackleBoxRarity, EUIRaritySymbolDisplayType displayType)
    : kiv::ViewModelBase(true),
      RaritySymbolType(EUIRaritySymbolType::TackleBox),
      DisplayType(displayType),
      RarityType(EnumText(tackleBoxRarity)) {}

UIRaritySymbolViewModel::UIRaritySymbolViewModel(std::int32_t stars, EUIRaritySymbolDisplayType displayType)
    : kiv::ViewModelBase(true), RaritySymbolType(EUIRaritySymbolType::Stars), DisplayType(displayType), RarityType(StarRarityName(stars)) {}

UIRaritySymbol::UIRaritySymbol(const UIRaritySymbol& other)
    : Cloneable(other), imgBg(kiv::ComponentLink<plat::Image>::CopyFor(other.imgBg, other)) {
  // The order is kept, because Draw takes a star's place in the list as its rank.
  for (const auto& star : other.stars) stars.push_back(kiv::ComponentLink<plat::Transform>::CopyFor(star, other));
  for (const auto& image : other.rarityImageArray)
    rarityImageArray.push_back(kiv::ComponentLink<plat::Image>::CopyFor(image, other));
}

std::int32_t UIRaritySymbol::StarCountOf(const std::string& rarityType) noexcept {
  // Tackle-box rarities share the five tackle rarity names; NUM and DEFAULT have no stars.
  const ETackleRarity rarity = ParseEnum<ETackleRarity>(std::string_view(rarityType));
  // Positions start at 0 and stars at 1: "RARE" has position 2 and returns 3.
  const auto position = static_cast<std::int32_t>(rarity);
  if (position < static_cast<std::int32_t>(ETackleRarity::COMMON) || position > static_cast<std::int32_t>(ETackleRarity::LEGENDARY))
    return 0;
  if (EnumText(rarity) != rarityType) return 0;  // a number text is not a member name
  return position + 1;
}

void UIRaritySymbol::Draw(const UIRaritySymbolViewModel& viewModel) const {
  const plat::Color rarityColor = Style::GetImageColor(std::string_view(viewModel.RarityType));
  const bool starOnly = viewModel.DisplayType == EUIRaritySymbolDisplayType::StarOnly;
  if (const auto background = imgBg.Get(*this)) {
    // Set in both display types, so a symbol that is used again gets its background back when it
    // returns to Default.
    background->set_enabled(!starOnly);
    if (!starOnly) background->set_color(rarityColor);
  }
  // The two lists are bounded separately, so either may be short or empty. Entries past the fifth
  // are left untouched.
  const std::size_t images = std::min(rarityImageArray.size(), kStarCount);
  for (std::size_t i = 0; i < images; ++i)
    if (const auto image = rarityImageArray[i].Get(*this)) image->set_color(starOnly ? rarityColor : kWhite);
  const auto count = static_cast<std::size_t>(StarCountOf(viewModel.RarityType));
  const std::size_t objects = std::min(stars.size(), kStarCount);
  // Stars past the count are switched off explicitly, which clears an earlier, longer row: RARE
  // after LEGENDARY keeps indexes 0 to 2 and hides 3 and 4.
  for (std::size_t i = 0; i < objects; ++i)
    if (const auto star = stars[i].Get(*this)) star->gameObject().SetActive(i < count);
}

plat::Task<> UIRaritySymbol::InitializeAsync(std::shared_ptr<UIRaritySymbolViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  // Has to run before the model is moved away below. A later change to the model shows only after
  // another InitializeAsync.
  Draw(*viewModel);
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

UIRaritySymbolDirection::UIRaritySymbolDirection(const UIRaritySymbolDirection& other)
    : Cloneable(other), playableDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.playableDirector, other)) {
  for (const auto& image : other.stars) stars.push_back(kiv::ComponentLink<plat::Image>::CopyFor(image, other));
}

plat::Task<> UIRaritySymbolDirection::InitializeAsync(std::shared_ptr<UIRaritySymbolDirectionViewModel> viewModel,
                                                      plat::CancellationToken token) {
  if (!viewModel) co_return;
  for (const auto& link : stars)
    if (const auto image = link.Get(*this)) image->gameObject().SetActive(false);
  // SetStars plays without touching the time, so a repeated reveal depends on this rewind.
  if (const auto director = playableDirector.Get(*this)) director->set_time(0.0);
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Without a bound model of the expected type this does nothing, and the stars stay hidden.
void UIRaritySymbolDirection::ShowStars() {
  if (const auto viewModel = CurrentViewModel()) SetStars(viewModel->RaritySymbolType);
}

void UIRaritySymbolDirection::SetStars(std::int32_t numberOfStarsToShow) {
  // Widened to 64 bits before adding one, so the largest 32-bit value cannot overflow. Rarity 3
  // wants four stars, -1 wants none, and 9 is cut to the size of the list.
  const std::int64_t wanted = static_cast<std::int64_t>(numberOfStarsToShow) + 1;
  const std::size_t count = wanted <= 0 ? 0 : std::min(static_cast<std::size_t>(wanted), stars.size());
  // A number outside this range has no rarity to look a colour up by, so its stars keep the colour
  // they have.
  const bool knownRarity = numberOfStarsToShow >= 0 && numberOfStarsToShow <= static_cast<std::int32_t>(ETackleRarity::LEGENDARY);
  const plat::Color color =
      knownRarity ? Style::GetImageColor(std::string_view(EnumText(static_cast<ETackleRarity>(numberOfStarsToShow)))) : plat::Color{};
  for (std::size_t i = 0; i < count; ++i) {
    const auto image = stars[i].Get(*this);
    if (!image) continue;
    if (knownRarity) image->set_color(color);
    // Set before the star is activated, so it does not appear at its old size before the timeline
    // scales it.
    image->transform().set_localScale({0.0f, 0.0f, 0.0f});
    image->gameObject().SetActive(true);
  }
  // Runs for a count of zero as well.
  if (const auto director = playableDirector.Get(*this)) director->Play();
}

}  // namespace nerolu
