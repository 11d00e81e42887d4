/*
 * Runs the catch cut scene in one of several display modes, such as a caught zavo, whale or squid,
 * a broken line or tackle, or a fight. InitializeAsync does the preparation in a fixed order:
 * SetDisplayMode hides and shows parts and records the mode, a per-mode branch fills texts,
 * colours and pictures and picks a timeline, and the director then plays it from time zero.
 * Methods registered by name, such as StartHeartAnim and UpdateZavoStatusLayout, do later steps
 * and read the recorded mode or the view model again. PlayAsync and EndPlayAsync share a flag so
 * that pictures are released once per play. Parts are reached through links that may resolve to
 * nothing, so a template lacking a part loses just that part.
 */
#include "game/ui/cutscene/ingame/UIInGameGetCutScene.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/sound/KivSound.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"
#include "framework/ui/view/ViewBase.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {
namespace {

using InGameGetMode = UIInGameGetCutSceneDisplayMode;

// Keeps the long lists in the copy constructor short by deducing the component type from the link.
// The owner is the component that holds the link being copied.
template <class T>
kiv::ComponentLink<T> InGameGetCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// A missing key, or a value that is not a JSON object, gives null. InitializeAsync relies on this:
// with a null timeline it leaves the director's present asset in place.
std::shared_ptr<plat::TimelineAsset> InGameGetTimeline(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_object() ? plat::TimelineComponentTypes::ReadTimeline(*it) : nullptr;
}

/// The rarity text of a tackle rarity ("COMMON" .. "LEGENDARY", whose style colours are
/// "Rarity_Common" .. "Rarity_Legendary"); null for any other value.
const char* InGameGetRarityText(std::int32_t rarity) {
  // The number comes straight from the view model, so the cast may yield a value that names no
  // enumerator. The default case catches it, and SetWhaleHitCountAsync then falls back to an
  // opaque black outline.
  switch (static_cast<ETackleRarity>(rarity)) {
    case ETackleRarity::COMMON: return "COMMON";
    case ETackleRarity::UNCOMMON: return "UNCOMMON";
    case ETackleRarity::RARE: return "RARE";
    case ETackleRarity::EPIC: return "EPIC";
    case ETackleRarity::LEGENDARY: return "LEGENDARY";
    default: return nullptr;
  }
}

// Turns the type text of a yield parameter into its enum value by exact, case-sensitive
// comparison. "SKILL_BONUS" gives SKILL_BONUS, while "skill_bonus" or an unknown text gives BASE,
// so a row with an unfamiliar type is still shown, as a base row.
EYieldParameterType InGameGetYieldType(const std::string& text) {
  static const std::pair<const char*, EYieldParameterType> kTypes[] = {
      {"BASE", EYieldParameterType::BASE},
      {"TACKLE_RARITY_BONUS", EYieldParameterType::TACKLE_RARITY_BONUS},
      {"SKILL_BONUS", EYieldParameterType::SKILL_BONUS},
      {"LAND_COMMISSION", EYieldParameterType::LAND_COMMISSION},
      {"LAND_OCCUPANCY", EYieldParameterType::LAND_OCCUPANCY},
  };
  for (const auto& [name, type] : kTypes)
    if (text == name) return type;
  return EYieldParameterType::BASE;
}

}  // namespace

// A field that is not listed here starts at its default in the copy, so a new template field has
// to be added both here and in RegisterComponent. The localized text is cloned because
// SetWhaleHitCountAsync writes arguments into it, and two cut scenes sharing one object would
// overwrite each other's count. The timelines are shared between the copies instead.
// hitCountMaterial_ is not taken over, so each copy makes its own font material.
UIInGameGetCutScene::UIInGameGetCutScene(const UIInGameGetCutScene& other)
    : UIGameCutScene(other),
      whaleHitCountLocalize(other.whaleHitCountLocalize ? std::make_shared<plat::LocalizeStringEvent>(*other.whaleHitCountLocalize)
                                                        : nullptr),
      getCutSceneTimeline(other.getCutSceneTimeline),
      lineBreakCutSceneTimeline(other.lineBreakCutSceneTimeline),
      fightCutSceneTimeline(other.fightCutSceneTimeline),
      tackleBrokeCutSceneTimeline(other.tackleBrokeCutSceneTimeline),
      whaleFishingCutSceneTimeline(other.whaleFishingCutSceneTimeline),
      tackleBreakingCutSceneTimeline(other.tackleBreakingCutSceneTimeline),
      fishingCutSceneTimeline(other.fishingCutSceneTimeline),
      lineBreakingCutSceneTimeline(other.lineBreakingCutSceneTimeline) {
  // A braced list needs a single element type, so the fields are grouped by link type, one loop
  // for each. The pairs hold addresses, which lets the loop write into the new object's members.
  for (auto [mine, theirs] : {std::pair{&bgArea, &other.bgArea},
                              std::pair{&bgCircleArea, &other.bgCircleArea},
                              std::pair{&uiArea, &other.uiArea},
                              std::pair{&titleTextObject, &other.titleTextObject},
                              std::pair{&outlineTitleTextObject, &other.outlineTitleTextObject},
                              std::pair{&whaleHitCountObject, &other.whaleHitCountObject},
                              std::pair{&newIcon, &other.newIcon},
                              std::pair{&missedZavoObject, &other.missedZavoObject},
                              std::pair{&lineCutObject, &other.lineCutObject},
                              std::pair{&getZavoEffectObject, &other.getZavoEffectObject},
                              std::pair{&getWhaleEffectObject, &other.getWhaleEffectObject},
                              std::pair{&getSquidEffectObject, &other.getSquidEffectObject},
                              std::pair{&coinRainEffectObject, &other.coinRainEffectObject},
                              std::pair{&weightArea, &other.weightArea},
                              std::pair{&zavoStatusArea, &other.zavoStatusArea},
                              std::pair{&whaleStatusArea, &other.whaleStatusArea},
                              std::pair{&tackleArea, &other.tackleArea},
                              std::pair{&underZavoAndWhaleArea, &other.underZavoAndWhaleArea},
                              std::pair{&underZavoArea, &other.underZavoArea},
                              std::pair{&underWhaleArea, &other.underWhaleArea},
                              std::pair{&whaleFishingArea, &other.whaleFishingArea},
                              std::pair{&allBaloon, &other.allBaloon},
                              std::pair{&zavoBaloon, &other.zavoBaloon},
                              std::pair{&yieldRowTemplate, &other.yieldRowTemplate}})
    *mine = InGameGetCopy(*theirs, other);
  bgImage = InGameGetCopy(other.bgImage, other);
  whaleFishingImage = InGameGetCopy(other.whaleFishingImage, other);
  missedZavoSilhouetteImage = InGameGetCopy(other.missedZavoSilhouetteImage, other);
  missedWhaleSilhouetteImage = InGameGetCopy(other.missedWhaleSilhouetteImage, other);
  // Appended in the source's order to a list that starts empty, so the copy has the same number of
  // entries.
  for (const auto& image : other.missedZavoImages) missedZavoImages.push_back(InGameGetCopy(image, other));
  for (auto [mine, theirs] : {std::pair{&zavoUrlImage, &other.zavoUrlImage}, std::pair{&whaleUrlImage, &other.whaleUrlImage},
                              std::pair{&squidUrlImage, &other.squidUrlImage},
                              std::pair{&brokenTackleUrlImage, &other.brokenTackleUrlImage},
                              std::pair{&tackleUrlImage, &other.tackleUrlImage},
                              std::pair{&zavoRankUrlImage, &other.zavoRankUrlImage},
                              std::pair{&underZavoUrlImage, &other.underZavoUrlImage},
                              std::pair{&underWhaleUrlImage, &other.underWhaleUrlImage}})
    *mine = InGameGetCopy(*theirs, other);
  for (auto [mine, theirs] :
       {std::pair{&breakText, &other.breakText}, std::pair{&zavoNameText, &other.zavoNameText},
        std::pair{&weightText, &other.weightText}, std::pair{&allRankText, &other.allRankText},
        std::pair{&zavoRankText, &other.zavoRankText}, std::pair{&tokenValueText, &other.tokenValueText},
        std::pair{&whaleTokenValueText, &other.whaleTokenValueText}, std::pair{&underZavoNameText, &other.underZavoNameText},
        std::pair{&underWeightText, &other.underWeightText}, std::pair{&underWhaleNameText, &other.underWhaleNameText},
        std::pair{&underTokenText, &other.underTokenText},
        std::pair{&underIncreaseAmountText, &other.underIncreaseAmountText}})
    *mine = InGameGetCopy(*theirs, other);
  whaleHitCountText = InGameGetCopy(other.whaleHitCountText, other);
  for (auto [mine, theirs] :
       {std::pair{&missedZavoParentRect, &other.missedZavoParentRect}, std::pair{&zavoValueAreaRect, &other.zavoValueAreaRect},
        std::pair{&whaleValueAreaRect, &other.whaleValueAreaRect}, std::pair{&zavoStatusImgBgRect, &other.zavoStatusImgBgRect},
        std::pair{&zavoStatusValueRect, &other.zavoStatusValueRect}, std::pair{&zavoStatusCoverRect, &other.zavoStatusCoverRect},
        std::pair{&zavoStatusFuchiRect, &other.zavoStatusFuchiRect}, std::pair{&whaleStatusImgBgRect, &other.whaleStatusImgBgRect},
        std::pair{&whaleStatusValueRect, &other.whaleStatusValueRect}, std::pair{&whaleStatusAreaRect, &other.whaleStatusAreaRect},
        std::pair{&whaleStatusFrameRect, &other.whaleStatusFrameRect}, std::pair{&whaleLineRect, &other.whaleLineRect}})
    *mine = InGameGetCopy(*theirs, other);
  zavoStatusBgGroup = InGameGetCopy(other.zavoStatusBgGroup, other);
  whaleStatusBgGroup = InGameGetCopy(other.whaleStatusBgGroup, other);
  zavoStatusFuchiEffect = InGameGetCopy(other.zavoStatusFuchiEffect, other);
  whaleValuesLayoutGroup = InGameGetCopy(other.whaleValuesLayoutGroup, other);
  raritySymbolDirection = InGameGetCopy(other.raritySymbolDirection, other);
  whaleRaritySymbolDirection = InGameGetCopy(other.whaleRaritySymbolDirection, other);
  tackleHp = InGameGetCopy(other.tackleHp, other);
  loopDirector = InGameGetCopy(other.loopDirector, other);
  drawLineObject = InGameGetCopy(other.drawLineObject, other);
}

// Registers the component with two things: the methods that can be called by name, and a reader
// that fills the fields from a template's JSON.
void UIInGameGetCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIInGameGetCutScene>(
      "UIInGameGetCutScene",
      {{"StartHeartAnim", &UIInGameGetCutScene::StartHeartAnim},
       {"UpdateZavoStatusLayout", &UIInGameGetCutScene::UpdateZavoStatusLayout},
       {"UpdateWhaleStatusLayout", &UIInGameGetCutScene::UpdateWhaleStatusLayout},
       {"PlayGetSe", &UIInGameGetCutScene::PlayGetSe},
       {"PlayLoopBaloonAnim", &UIInGameGetCutScene::PlayLoopBaloonAnim}},
      [](UIInGameGetCutScene& c, const nlohmann::json& j) {
// The macro turns the field's name into its JSON key, so renaming a field also changes the key
// that templates must use.
#define NEROLU_INGAMEGET_LINK(field) GameCutSceneLink(j, #field, c.field)
        NEROLU_INGAMEGET_LINK(bgArea); NEROLU_INGAMEGET_LINK(bgCircleArea); NEROLU_INGAMEGET_LINK(uiArea);
        NEROLU_INGAMEGET_LINK(titleTextObject); NEROLU_INGAMEGET_LINK(outlineTitleTextObject);
        NEROLU_INGAMEGET_LINK(whaleHitCountObject); NEROLU_INGAMEGET_LINK(newIcon); NEROLU_INGAMEGET_LINK(missedZavoObject);
        NEROLU_INGAMEGET_LINK(lineCutObject); NEROLU_INGAMEGET_LINK(getZavoEffectObject);
        NEROLU_INGAMEGET_LINK(getWhaleEffectObject); NEROLU_INGAMEGET_LINK(getSquidEffectObject);
        NEROLU_INGAMEGET_LINK(coinRainEffectObject); NEROLU_INGAMEGET_LINK(weightArea); NEROLU_INGAMEGET_LINK(zavoStatusArea);
        NEROLU_INGAMEGET_LINK(whaleStatusArea); NEROLU_INGAMEGET_LINK(tackleArea);
        NEROLU_INGAMEGET_LINK(underZavoAndWhaleArea); NEROLU_INGAMEGET_LINK(underZavoArea);
        NEROLU_INGAMEGET_LINK(underWhaleArea); NEROLU_INGAMEGET_LINK(whaleFishingArea); NEROLU_INGAMEGET_LINK(allBaloon);
        NEROLU_INGAMEGET_LINK(zavoBaloon); NEROLU_INGAMEGET_LINK(yieldRowTemplate);
        NEROLU_INGAMEGET_LINK(bgImage); NEROLU_INGAMEGET_LINK(whaleFishingImage);
        NEROLU_INGAMEGET_LINK(missedZavoSilhouetteImage); NEROLU_INGAMEGET_LINK(missedWhaleSilhouetteImage);
        NEROLU_INGAMEGET_LINK(zavoUrlImage); NEROLU_INGAMEGET_LINK(whaleUrlImage); NEROLU_INGAMEGET_LINK(squidUrlImage);
        NEROLU_INGAMEGET_LINK(brokenTackleUrlImage); NEROLU_INGAMEGET_LINK(tackleUrlImage);
        NEROLU_INGAMEGET_LINK(zavoRankUrlImage); NEROLU_INGAMEGET_LINK(underZavoUrlImage);
        NEROLU_INGAMEGET_LINK(underWhaleUrlImage);
        NEROLU_INGAMEGET_LINK(breakText); NEROLU_INGAMEGET_LINK(zavoNameText); NEROLU_INGAMEGET_LINK(weightText);
        NEROLU_INGAMEGET_LINK(allRankText); NEROLU_INGAMEGET_LINK(zavoRankText); NEROLU_INGAMEGET_LINK(tokenValueText);
        NEROLU_INGAMEGET_LINK(whaleTokenValueText); NEROLU_INGAMEGET_LINK(underZavoNameText);
        NEROLU_INGAMEGET_LINK(underWeightText); NEROLU_INGAMEGET_LINK(underWhaleNameText);
        NEROLU_INGAMEGET_LINK(underTokenText); NEROLU_INGAMEGET_LINK(underIncreaseAmountText);
        NEROLU_INGAMEGET_LINK(whaleHitCountText);
        NEROLU_INGAMEGET_LINK(missedZavoParentRect); NEROLU_INGAMEGET_LINK(zavoValueAreaRect);
        NEROLU_INGAMEGET_LINK(whaleValueAreaRect); NEROLU_INGAMEGET_LINK(zavoStatusImgBgRect);
        NEROLU_INGAMEGET_LINK(zavoStatusValueRect); NEROLU_INGAMEGET_LINK(zavoStatusCoverRect);
        NEROLU_INGAMEGET_LINK(zavoStatusFuchiRect); NEROLU_INGAMEGET_LINK(whaleStatusImgBgRect);
        NEROLU_INGAMEGET_LINK(whaleStatusValueRect); NEROLU_INGAMEGET_LINK(whaleStatusAreaRect);
        NEROLU_INGAMEGET_LINK(whaleStatusFrameRect); NEROLU_INGAMEGET_LINK(whaleLineRect);
        NEROLU_INGAMEGET_LINK(zavoStatusBgGroup); NEROLU_INGAMEGET_LINK(whaleStatusBgGroup);
        NEROLU_INGAMEGET_LINK(zavoStatusFuchiEffect); NEROLU_INGAMEGET_LINK(whaleValuesLayoutGroup);
        NEROLU_INGAMEGET_LINK(raritySymbolDirection); NEROLU_INGAMEGET_LINK(whaleRaritySymbolDirection);
        NEROLU_INGAMEGET_LINK(tackleHp); NEROLU_INGAMEGET_LINK(loopDirector); NEROLU_INGAMEGET_LINK(drawLineObject);
#undef NEROLU_INGAMEGET_LINK
        // Entries that are not strings are skipped, so the list can end up shorter than the JSON
        // array. A missing key leaves it empty, and SetSilhouettes then has no images to fill.
        if (const auto it = j.find("missedZavoImages"); it != j.end() && it->is_array()) {
          for (const auto& path : *it) {
            if (!path.is_string()) continue;
            c.missedZavoImages.emplace_back().SetPath(path.get<std::string>());
          }
        }
        // Without this object whaleHitCountLocalize stays null and SetWhaleHitCountAsync leaves
        // the label's text alone. A missing "table" or "key" becomes an empty string, but one that
        // holds something other than a string makes the JSON library throw.
        if (const auto it = j.find("whaleHitCountLocalize"); it != j.end() && it->is_object()) {
          auto text = std::make_shared<plat::LocalizeStringEvent>();
          text->table = plat::TableReference::ByName(it->value("table", std::string()));
          text->key = it->value("key", std::string());
          c.whaleHitCountLocalize = std::move(text);
        }
        c.getCutSceneTimeline = InGameGetTimeline(j, "getCutSceneTimeline");
        c.lineBreakCutSceneTimeline = InGameGetTimeline(j, "lineBreakCutSceneTimeline");
        c.fightCutSceneTimeline = InGameGetTimeline(j, "fightCutSceneTimeline");
        c.tackleBrokeCutSceneTimeline = InGameGetTimeline(j, "tackleBrokeCutSceneTimeline");
        c.whaleFishingCutSceneTimeline = InGameGetTimeline(j, "whaleFishingCutSceneTimeline");
        c.tackleBreakingCutSceneTimeline = InGameGetTimeline(j, "tackleBreakingCutSceneTimeline");
        c.fishingCutSceneTimeline = InGameGetTimeline(j, "fishingCutSceneTimeline");
        c.lineBreakingCutSceneTimeline = InGameGetTimeline(j, "lineBreakingCutSceneTimeline");
      });
}

// Puts the background and the UI on two different sorting layers, so their drawing order is set by
// layer and not by their place in the hierarchy.
void UIInGameGetCutScene::OnCreated() {
  if (const auto area = bgArea.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&area->gameObject(), GameCutSceneSupport::CutSceneLayer);
  if (const auto area = uiArea.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&area->gameObject(), GameCutSceneSupport::CutSceneFrontLayer);
}

// Switches a linked part on or off and ignores a link that resolves to nothing, so callers can
// pass optional parts without checking them.
void UIInGameGetCutScene::Show(const ObjectLink& link, bool shown) const {
  if (const auto part = link.Get(*this)) part->gameObject().SetActive(shown);
}

void UIInGameGetCutScene::SetLabel(const kiv::ComponentLink<UIText>& link, const std::string& text) const {
  if (const auto label = link.Get(*this)) label->SetText(text);
}

void UIInGameGetCutScene::SetBgColor(const plat::Color& colour) {
  if (const auto image = bgImage.Get(*this)) image->set_color(colour);
}

// Both reference parameters stay references inside the coroutine, so what they refer to must
// outlive the task. The callers here pass fields of this component and members of a view model
// that their own local pointer keeps alive. An absent image ends the task at once, without an
// error.
plat::Task<> UIInGameGetCutScene::InitializeImageAsync(const kiv::ComponentLink<UIUrlImage>& image,
                                                       const std::shared_ptr<UIUrlImageViewModel>& model,
                                                       plat::CancellationToken cancelToken) {
  const auto view = image.Get(*this);
  if (!view) co_return;
  plat::Task<> initialize = view->InitializeAsync(model, std::move(cancelToken));
  co_await initialize;
}

// Starts from a known state by hiding the mode-dependent parts and then showing those of the new
// mode, so nothing stays visible from an earlier play in another mode. A part added to one of the
// cases below therefore also belongs in the hiding lists. LineBreakMode and TackleBreakNoTapMode
// have no case of their own and keep the common state.
void UIInGameGetCutScene::SetDisplayMode(Mode mode) {
  _currentDisplayMode = mode;
  Show(bgArea, true);
  for (const ObjectLink* link :
       {&bgCircleArea, &titleTextObject, &outlineTitleTextObject, &whaleHitCountObject, &newIcon, &missedZavoObject,
        &lineCutObject, &getZavoEffectObject, &getWhaleEffectObject, &getSquidEffectObject, &coinRainEffectObject,
        &weightArea, &zavoStatusArea, &whaleStatusArea, &tackleArea, &underZavoAndWhaleArea, &whaleFishingArea})
    Show(*link, false);
  for (const auto* image : {&breakText, &zavoNameText}) {
    if (const auto label = image->Get(*this)) label->gameObject().SetActive(false);
  }
  for (const auto* image : {&zavoUrlImage, &whaleUrlImage, &squidUrlImage, &brokenTackleUrlImage}) {
    if (const auto view = image->Get(*this)) view->gameObject().SetActive(false);
  }
  if (const auto stars = raritySymbolDirection.Get(*this)) stars->gameObject().SetActive(false);
  // A missing view model counts as "not a whale". Exactly one of the two under areas is switched
  // on, whatever the mode, so that SetUnderAreaAsync and the line breaking branch can fill the
  // matching one.
  const bool isWhale = CutSceneViewModel() && CutSceneViewModel()->IsWhale;
  Show(underZavoArea, !isWhale);
  Show(underWhaleArea, isWhale);
  GameCutSceneSupport::ApplyTitleFontTweak(titleText.Get(*this).get(), outlineMaterial);

  const auto showImage = [this](const kiv::ComponentLink<UIUrlImage>& link) {
    if (const auto view = link.Get(*this)) view->gameObject().SetActive(true);
  };
  // Shared by the three get modes, which show the same title parts and name label and differ in
  // picture, effects and status area.
  const auto showTitle = [this] {
    Show(bgCircleArea, true);
    Show(titleTextObject, true);
    Show(outlineTitleTextObject, true);
    if (const auto label = zavoNameText.Get(*this)) label->gameObject().SetActive(true);
  };
  switch (mode) {
    case InGameGetMode::GetZavoMode:
      showTitle();
      showImage(zavoUrlImage);
      for (const ObjectLink* link : {&getZavoEffectObject, &weightArea, &zavoStatusArea, &tackleArea}) Show(*link, true);
      if (const auto stars = raritySymbolDirection.Get(*this)) stars->gameObject().SetActive(true);
      break;
    case InGameGetMode::GetWhaleMode:
      showTitle();
      showImage(whaleUrlImage);
      for (const ObjectLink* link : {&getWhaleEffectObject, &coinRainEffectObject, &whaleStatusArea, &tackleArea}) Show(*link, true);
      break;
    case InGameGetMode::GetSquidMode:
      showTitle();
      showImage(squidUrlImage);
      Show(getSquidEffectObject, true);
      Show(tackleArea, true);
      break;
    case InGameGetMode::TackleBrokeMode:
      Show(bgCircleArea, true);
      Show(underZavoAndWhaleArea, true);
      break;
    // These four modes share the missed object here. Their differences come later, in the
    // timelines and contents chosen by InitializeAsync.
    case InGameGetMode::FightMode:
    case InGameGetMode::LineBreakingMode:
    case InGameGetMode::TackleBreakingMode:
    case InGameGetMode::FishingMode:
      Show(missedZavoObject, true);
      break;
    case InGameGetMode::WhaleFishingMode:
      Show(whaleFishingArea, true);
      // Undoes the switch-on at the top of the method: whale fishing is the one mode here that
      // runs without the background area.
      Show(bgArea, false);
      break;
    default:
      break;
  }
}

// Prepares the whole scene before starting it, and the director plays only after the pictures,
// texts and rows have been awaited. Several helpers called from here use the view model without
// checking it for null, which works because this method returns early when there is none.
plat::Task<> UIInGameGetCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  if (!model) {
    plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
    co_await pattern;
    co_return;
  }
  // Has to come before the branches below, because SetYieldTokenValueAsync picks its container by
  // the mode recorded here.
  SetDisplayMode(model->DisplayMode);
  const auto director = TimeLineDirector();
  // The awaits below can take several frames. Stopping first keeps a timeline left from an earlier
  // play from running on while its parts are being refilled.
  if (director) director->Stop();
  std::shared_ptr<plat::TimelineAsset> timeline;
  const auto showNew = [&] { Show(newIcon, model->IsNew); };
  switch (model->DisplayMode) {
    case InGameGetMode::GetZavoMode: {
      timeline = getCutSceneTimeline;
      SetGetZavoBgColor(model->ZavoType);
      showNew();
      // Picture and yield rows load side by side, and WhenAll waits for both, so neither can still
      // be half done when the timeline starts. The whale branch does the same with its own
      // picture.
      plat::Task<> together = plat::WhenAll(InitializeImageAsync(zavoUrlImage, model->UrlZavoImageViewModel, cancelToken),
                                            SetYieldTokenValueAsync(cancelToken));
      co_await together;
      SetText();
      plat::Task<> balloons = SetBaloonAsync(cancelToken);
      co_await balloons;
      break;
    }
    // Uses the same timeline and view model fields as the zavo branch, but with a fixed background
    // colour and without balloons.
    case InGameGetMode::GetWhaleMode: {
      timeline = getCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("WhaleGetColor_Bg")));
      showNew();
      plat::Task<> together = plat::WhenAll(InitializeImageAsync(whaleUrlImage, model->UrlZavoImageViewModel, cancelToken),
                                            SetYieldTokenValueAsync(cancelToken));
      co_await together;
      SetText();
      break;
    }
    case InGameGetMode::GetSquidMode: {
      timeline = getCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("Rarity_Legendary_Bg")));
      showNew();
      // The squid branch sets the name by itself instead of calling SetText, so weight and token
      // value are not written in this mode. It builds no yield rows either.
      SetLabel(zavoNameText, model->ZavoName);
      plat::Task<> image = InitializeImageAsync(squidUrlImage, model->UrlZavoImageViewModel, cancelToken);
      co_await image;
      break;
    }
    case InGameGetMode::LineBreakMode: {
      timeline = lineBreakCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("Notification")));
      SetLabel(breakText, kiv::KivLocalize::Str("InGameString", "LineBreak"));
      // The false selects the signed form of the increase text in SetUnderAreaAsync, while the
      // tackle broke branch passes true for the form with a fixed plus sign.
      plat::Task<> under = SetUnderAreaAsync(model->IsWhale, false, cancelToken);
      co_await under;
      break;
    }
    case InGameGetMode::TackleBrokeMode: {
      timeline = tackleBrokeCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("Notification")));
      plat::Task<> image = InitializeImageAsync(brokenTackleUrlImage, model->UrlTackleImageViewModel, cancelToken);
      co_await image;
      SetLabel(breakText, kiv::KivLocalize::Str("InGameString", "TackleBroke"));
      plat::Task<> under = SetUnderAreaAsync(model->IsWhale, true, cancelToken);
      co_await under;
      // StartHeartAnim later hands TackleHp and TacklePreHp to the heart display. With zero
      // written here, a broken tackle ends without hearts whatever value the model arrived with,
      // and TacklePreHp still holds the earlier one.
      model->TackleHp = 0;
      break;
    }
    case InGameGetMode::FightMode: {
      timeline = fightCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("Notification")));
      SetSilhouettes();
      // SetDisplayMode has already hidden the hit count object, so with a count of 0 it simply
      // stays hidden. From 1 upwards the helper shows and fills it.
      if (model->WhaleHitCount >= 1) {
        plat::Task<> hits = SetWhaleHitCountAsync(cancelToken);
        co_await hits;
      }
      break;
    }
    case InGameGetMode::TackleBreakingMode:
      timeline = tackleBreakingCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("Notification")));
      SetSilhouettes();
      break;
    case InGameGetMode::FishingMode:
      timeline = fishingCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("Notification")));
      break;
    case InGameGetMode::WhaleFishingMode: {
      plat::Task<> whale = SetWhaleDisplayModeAsync(static_cast<WhaleType>(model->WhaleType), cancelToken);
      co_await whale;
      timeline = whaleFishingCutSceneTimeline;
      break;
    }
    // Uses the broken tackle's timeline, picture and text, but leaves the under area unfilled.
    case InGameGetMode::TackleBreakNoTapMode: {
      timeline = tackleBrokeCutSceneTimeline;
      SetBgColor(Style::GetImageColor(kiv::Kiv::H("Notification")));
      plat::Task<> image = InitializeImageAsync(brokenTackleUrlImage, model->UrlTackleImageViewModel, cancelToken);
      co_await image;
      SetLabel(breakText, kiv::KivLocalize::Str("InGameString", "TackleBroke"));
      model->TackleHp = 0;
      break;
    }
    case InGameGetMode::LineBreakingMode: {
      // The conditional picks between two fields, not temporaries, so the reference that the
      // coroutine keeps stays valid while the picture loads.
      plat::Task<> image = InitializeImageAsync(model->IsWhale ? underWhaleUrlImage : underZavoUrlImage,
                                                model->UrlZavoImageViewModel, cancelToken);
      co_await image;
      timeline = lineBreakingCutSceneTimeline;
      break;
    }
    default:
      break;  // neither timeline nor colour changes
  }
  // Modes without a timeline, or whose timeline was missing from the template, leave the director
  // with the asset it already had.
  if (director && timeline) director->set_playableAsset(timeline);

  // From here on the steps are common to all modes, even those in which SetDisplayMode has hidden
  // the tackle area or the stars.
  plat::Task<> tackle = InitializeImageAsync(tackleUrlImage, model->UrlTackleImageViewModel, cancelToken);
  co_await tackle;
  // Built anew from RarityStar on each initialization and stored in the model, so the stars never
  // show the rarity of an earlier catch.
  model->RaritySymbolDirectionViewModel = std::make_shared<UIRaritySymbolDirectionViewModel>(model->RarityStar);
  if (const auto stars = raritySymbolDirection.Get(*this)) {
    plat::Task<> initialize = stars->InitializeAsync(model->RaritySymbolDirectionViewModel, cancelToken);
    co_await initialize;
  }
  // An earlier play may have left the line broken. Without this reset the next scene would start
  // with two pieces.
  if (const auto line = drawLineObject.Get(*this)) line->Initialize();  // whole again
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
  co_await pattern;

  if (director) {
    // Evaluating at time zero puts the parts into the timeline's first pose before playback
    // begins. The speed is written on every play, because a director that is used again would
    // otherwise keep the quick speed of an earlier catch.
    director->set_time(0.0);
    director->Evaluate();
    director->set_speed(model->IsQuickZavo ? QuickZavoSpeed : 1.0);
    director->Play();
  }
}

// Needs a view model, which InitializeAsync has checked before calling. The format strings group
// thousands and drop trailing zeros: a weight of 1234.5 reads "1,234.5", and a token value of
// 1234.5 reads "+1,234.5". The same token text goes to both the zavo and the whale label, since
// just one of their status areas is visible.
void UIInGameGetCutScene::SetText() {
  const auto model = CutSceneViewModel();
  SetLabel(zavoNameText, model->ZavoName);
  SetLabel(weightText, plat::Format("{0:#,##0.#####}", model->ZavoWeight));
  const std::string token = plat::Format("{0:+#,##0.####}", model->TokenValue);
  SetLabel(tokenValueText, token);
  SetLabel(whaleTokenValueText, token);
}

// Handles the two rank balloons independently, with a rank of -1 meaning that there is none and
// the balloon is hidden. Each balloon is set to shown or hidden explicitly, because SetDisplayMode
// does not touch them and an earlier play may have left them either way.
plat::Task<> UIInGameGetCutScene::SetBaloonAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  const auto rankText = [](std::int32_t rank) {
    // Rank 3 gives the localized "Top" text followed by "<size=40>3", so the size tag affects just
    // the number.
    return plat::Format("{0}<size=40>{1}", kiv::KivLocalize::Str("InGameString", "Top"), rank);
  };
  const auto colour = [](std::int32_t rank) {
    // Ranks up to and including 10 get the legend colour, so 10 is still highlighted and 11 gets
    // the emphasis colour.
    return rank <= 10 ? Style::GetTextColor(kiv::Kiv::H("TextLegendColor")) : Style::GetTextColor(kiv::Kiv::H("TextEmphasisColor"));
  };
  if (model->AllRank == -1) {
    Show(allBaloon, false);
  } else {
    Show(allBaloon, true);
    if (const auto label = allRankText.Get(*this)) {
      label->SetText(rankText(model->AllRank));
      if (const auto text = label->text.Get(*label)) text->set_color(colour(model->AllRank));
    }
  }
  if (model->ZavoRank == -1) {
    Show(zavoBaloon, false);
    // Leaving here skips only the second balloon, as the overall rank has already been dealt with
    // above.
    co_return;
  }
  Show(zavoBaloon, true);
  plat::Task<> image = InitializeImageAsync(zavoRankUrlImage, model->UrlZavoImageViewModel, cancelToken);
  co_await image;
  if (const auto label = zavoRankText.Get(*this)) {
    label->SetText(rankText(model->ZavoRank));
    if (const auto text = label->text.Get(*label)) text->set_color(colour(model->ZavoRank));
  }
}

// Maps the number of yield rows to the height step of the whale frame: 1 row gives 3, 2 or 3 rows
// give 4, and 4 or 5 rows give 5. No rows, or more than five, give 0, so a sixth row type would
// need a new case here.
int UIInGameGetCutScene::WhaleRowValue(std::size_t rows) noexcept {
  switch (rows) {
    case 1: return 3;
    case 2:
    case 3: return 4;
    case 4:
    case 5: return 5;
    default: return 0;
  }
}

// Rebuilds the list of yield rows for a caught zavo or whale and sizes the surrounding frame to
// the row count. It can run again on the same component, so it first removes the rows of the
// previous play.
plat::Task<> UIInGameGetCutScene::SetYieldTokenValueAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  // Both status groups are made transparent before the mode check, so this happens in whichever
  // mode the method is called. RebuildAndShowStatus brings the right one back after its layout has
  // been rebuilt, which keeps unfinished rows out of sight.
  for (const auto* group : {&zavoStatusBgGroup, &whaleStatusBgGroup}) {
    if (const auto fade = group->Get(*this)) fade->set_alpha(0.0f);
  }
  const bool zavo = _currentDisplayMode == InGameGetMode::GetZavoMode;
  if (!zavo && _currentDisplayMode != InGameGetMode::GetWhaleMode) co_return;
  const auto container = (zavo ? zavoValueAreaRect : whaleValueAreaRect).Get(*this);
  if (!container) co_return;
  // The children are collected first because detaching one changes childCount and the indexes of
  // those after it. Removing them inside the counting loop would skip every second row.
  std::vector<plat::GameObject*> old;
  for (int i = 0; i < container->childCount(); ++i) old.push_back(&container->GetChild(i).gameObject());
  for (auto* child : old) {
    // Detached right away so that the layout rebuild below counts only the new rows, whenever
    // Destroy actually takes effect.
    child->transform().SetParent(nullptr, false);
    plat::Object::Destroy(child);
  }
  const auto rowTemplate = yieldRowTemplate.Get(*this);
  // A copy, so the rows stay the same across the awaits even if the model's list is replaced. A
  // null list is treated as an empty one.
  const std::vector<InGameYieldParameter> rows = model->YieldParameters ? *model->YieldParameters : std::vector<InGameYieldParameter>{};
  std::vector<plat::Task<>> initializations;
  for (const auto& row : rows) {
    // Without a template no rows are created, but the sizes below are still computed from the
    // number of parameters.
    if (!rowTemplate) break;
    auto instance = plat::GameObject::Instantiate(rowTemplate->gameObject(), container.get());
    // The clone is switched on explicitly, so the template itself can stay inactive in the scene.
    instance->SetActive(true);
    auto rowModel = std::make_shared<UIYieldTokenValueViewModel>();
    rowModel->YieldValue = row.amount;
    rowModel->YieldParameterType = InGameGetYieldType(row.type);
    // The rate text is filled in for land commission rows only; a commission percent of 5, for
    // example, becomes "5".
    if (rowModel->YieldParameterType == EYieldParameterType::LAND_COMMISSION)
      rowModel->CommissionRate = std::to_string(model->CommissionPercent);
    if (const auto view = instance->GetComponent<kiv::ViewBase>())
      initializations.push_back(view->SetViewModelAsync(rowModel, cancelToken, true));
  }
  // All rows start loading first and are then awaited together, so their waiting times overlap
  // instead of adding up.
  plat::Task<> together = plat::WhenAll(std::move(initializations));
  co_await together;

  const auto n = static_cast<int>(rows.size());
  // Comes after the rows have received their contents, so the container is laid out with its final
  // children.
  plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  if (zavo) {
    if (const auto cover = zavoStatusCoverRect.Get(*this)) {
      // The sizes grow linearly with the row count n plus a fixed offset. The cover's y position
      // moves by 2 per row, so three rows add 6 to its offset. The border and its effect must
      // follow the same n to stay aligned with the cover.
      cover->sizeDelta.y = static_cast<float>(ZavoYieldValueRowHeight * n + ZavoStatusCoverHeightOffset);
      cover->anchoredPosition.y = static_cast<float>(2 * n + ZavoStatusCoverYOffset);
    }
    if (const auto border = zavoStatusFuchiRect.Get(*this))
      border->anchoredPosition = {0.0f, static_cast<float>(ZavoStatusFuchiRowHeight * n + ZavoStatusFuchiHeightOffset)};
    if (const auto effect = zavoStatusFuchiEffect.Get(*this))
      effect->startSizeY = static_cast<float>(ZavoYieldValueRowHeight * n + ZavoStatusFuchiEffectOffset);
    co_return;
  }
  // The whale frame grows in steps, not per row. The area's y is 78 * a - 156, so one row (a = 3)
  // gives 78, three rows (a = 4) give 156 and five rows (a = 5) give 234.
  const int a = WhaleRowValue(rows.size());
  const int frameHeight = WhaleFrameRowHeight * a + WhaleFrameHeightOffset;
  if (const auto frame = whaleStatusFrameRect.Get(*this)) frame->sizeDelta.y = static_cast<float>(frameHeight);
  if (const auto area = whaleStatusAreaRect.Get(*this)) area->anchoredPosition = {0.0f, static_cast<float>(78 * a - 156)};
  // The padding takes up the height that the rows leave free in the stepped frame. Two and three
  // rows share one frame height, so with two rows the padding is larger by exactly one row height.
  if (const auto layout = whaleValuesLayoutGroup.Get(*this))
    layout->paddingBottom = static_cast<float>(frameHeight - WhaleYieldValueRowHeight * n + WhalePaddingOffset);
}

// Chooses the background by the zavo's size class. A type outside S, M and L leaves the colour as
// it was.
void UIInGameGetCutScene::SetGetZavoBgColor(EZavoType zavoType) {
  switch (zavoType) {
    case EZavoType::S: SetBgColor(Style::GetImageColor(kiv::Kiv::H("Rarity_Uncommon_Bg"))); break;
    case EZavoType::M: SetBgColor(Style::GetImageColor(kiv::Kiv::H("Rarity_Rare_Bg"))); break;
    case EZavoType::L: SetBgColor(Style::GetImageColor(kiv::Kiv::H("Rarity_Epic_Bg"))); break;
    default: break;
  }
}

// Fills whichever under area SetDisplayMode has switched on, so isWhale has to agree with the
// model's IsWhale; both callers pass that value. The zavo form shows a weight, the whale form a
// token value and its increase.
plat::Task<> UIInGameGetCutScene::SetUnderAreaAsync(bool isWhale, bool tackleBrokeForm, plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  if (!isWhale) {
    plat::Task<> image = InitializeImageAsync(underZavoUrlImage, model->UrlZavoImageViewModel, cancelToken);
    co_await image;
    SetLabel(underZavoNameText, model->ZavoName);
    SetLabel(underWeightText, plat::Format("{0:#,##0.#####}", model->ZavoWeight));
    co_return;
  }
  plat::Task<> image = InitializeImageAsync(underWhaleUrlImage, model->UrlZavoImageViewModel, cancelToken);
  co_await image;
  SetLabel(underWhaleNameText, model->ZavoName);
  SetLabel(underTokenText, plat::FormatDecimal(model->TokenValue, "#,##0.####"));
  // An increase of 12.5 reads "+12.5" in both forms. They differ at zero: the tackle broke form
  // gives "+0", the other one "0". The second format also has its own section for negative values,
  // so -3 reads "-3".
  SetLabel(underIncreaseAmountText, tackleBrokeForm ? "+" + plat::FormatDecimal(model->TokenIncreaseAmount, "#,##0.###")
                                                    : plat::FormatDecimal(model->TokenIncreaseAmount, "+#,##0.###;-#,##0.###;0"));
}

// Takes the sprite of the zavo or whale silhouette and gives it to each of the missed images, so
// the template needs just one source image per kind. Without that source the images and the
// parent's size stay unchanged.
void UIInGameGetCutScene::SetSilhouettes() {
  const auto model = CutSceneViewModel();
  const auto silhouette = (model->IsWhale ? missedWhaleSilhouetteImage : missedZavoSilhouetteImage).Get(*this);
  if (!silhouette) return;
  for (const auto& link : missedZavoImages) {
    if (const auto image = link.Get(*this)) image->set_spriteName(silhouette->spriteName());
  }
  const auto* picture = silhouette->rectTransform();
  // The parent takes over the silhouette's size, so the missed images are framed to fit the kind
  // that is shown.
  if (const auto parent = missedZavoParentRect.Get(*this); parent && picture) parent->sizeDelta = picture->sizeDelta;
}

// Shows the hit count with an outline in the tackle's rarity colour, then fills the tackle's
// rarity stars. It is called only for a count of 1 or more.
plat::Task<> UIInGameGetCutScene::SetWhaleHitCountAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  Show(whaleHitCountObject, true);
  if (const auto label = whaleHitCountText.Get(*this)) {
    // Its own copy of the font material, made once and kept for the label's later plays.
    if (!hitCountMaterial_ || label->fontSharedMaterial() != hitCountMaterial_) {
      // The label's material may be shared with other texts, so colouring it directly would
      // recolour those too. The check above also makes a new copy if the label has been given a
      // different material since the last play.
      hitCountMaterial_ = label->fontSharedMaterial() ? std::make_shared<plat::Material>(*label->fontSharedMaterial())
                                                      : std::make_shared<plat::Material>("HitCountFont");
      label->set_fontSharedMaterial(hitCountMaterial_);
    }
    // The colours are written on every play, because the kept material still carries the outline
    // of the previous tackle's rarity.
    hitCountMaterial_->SetColor("_FaceColor", glm::vec4(1.0f));
    const char* style = InGameGetRarityText(model->TackleRarityStar);
    const plat::Color outline = style ? Style::GetImageColor(std::string_view(style)) : plat::Color{0.0f, 0.0f, 0.0f, 1.0f};
    hitCountMaterial_->SetColor("_OutlineColor", glm::vec4(outline.r, outline.g, outline.b, outline.a));
    hitCountMaterial_->SetFloat("_OutlineWidth", 0.5f);
    if (whaleHitCountLocalize) {
      // The argument has to be set before the refresh, and the text read after it; otherwise the
      // label would show the count of an earlier play.
      whaleHitCountLocalize->SetArguments({static_cast<std::int64_t>(model->WhaleHitCount)});
      whaleHitCountLocalize->RefreshString();
      label->set_text(whaleHitCountLocalize->Text());
    }
  }
  // These stars show the rarity of the tackle, from TackleRarityStar, unlike those in
  // InitializeAsync, which show the rarity of the catch.
  model->TackleRaritySymbolDirectionViewModel =
      std::make_shared<UIRaritySymbolDirectionViewModel>(static_cast<ETackleRarity>(model->TackleRarityStar));
  if (const auto stars = whaleRaritySymbolDirection.Get(*this)) {
    plat::Task<> initialize = stars->InitializeAsync(model->TackleRaritySymbolDirectionViewModel, cancelToken);
    co_await initialize;
  }
}

// Places the line for the kind of whale and loads that whale's picture. The line is moved before
// the await, so it is in position even while the picture is still loading.
plat::Task<> UIInGameGetCutScene::SetWhaleDisplayModeAsync(WhaleType whaleType, plat::CancellationToken cancelToken) {
  if (const auto line = whaleLineRect.Get(*this)) {
    // Only x depends on the whale, while y and z keep the template's values. A kind not named here
    // gets 0, so a new whale whose line sits elsewhere needs its own entry.
    const float x = whaleType == WhaleType::BlueWhale    ? 80.0f
                    : whaleType == WhaleType::SpermWhale ? -310.0f
                    : whaleType == WhaleType::Beluga     ? -150.0f
                                                         : 0.0f;
    const glm::vec3 at = line->localPosition();
    line->set_localPosition({x, at.y, at.z});
  }
  plat::Task<std::shared_ptr<plat::Sprite>> load = AssetUtil::LoadWhaleImageAsync(whaleType, cancelToken);
  const std::shared_ptr<plat::Sprite> sprite = co_await load;
  // A load that yields no sprite clears the name, so the whale of an earlier play does not stay on
  // screen.
  if (const auto image = whaleFishingImage.Get(*this)) image->set_spriteName(sprite ? sprite->name() : std::string());
}

// Can be called by name at a time when there is no view model, hence the check. In the broken
// tackle modes TackleHp is already zero by then.
void UIInGameGetCutScene::StartHeartAnim() {
  const auto model = CutSceneViewModel();
  if (const auto hearts = tackleHp.Get(*this); hearts && model) hearts->SetHp(model->TackleHp, model->TacklePreHp, false);
}

// Rebuilds the layouts first and raises the opacity last, so the status appears with its final
// sizes. This is the counterpart to SetYieldTokenValueAsync, which makes the group transparent.
void UIInGameGetCutScene::RebuildAndShowStatus(const RectLink& value, const RectLink& imageBg,
                                               const kiv::ComponentLink<plat::CanvasGroup>& group) {
  if (const auto rect = value.Get(*this)) plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  if (const auto rect = imageBg.Get(*this)) plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  if (const auto fade = group.Get(*this)) fade->set_alpha(1.0f);
}

void UIInGameGetCutScene::UpdateZavoStatusLayout() {
  // The zavo, whale and squid modes run the same timeline asset, so a call meant for one can
  // arrive in another. The check keeps the wrong status group transparent; UpdateWhaleStatusLayout
  // has the matching one.
  if (_currentDisplayMode != InGameGetMode::GetZavoMode) return;
  RebuildAndShowStatus(zavoStatusValueRect, zavoStatusImgBgRect, zavoStatusBgGroup);
}

void UIInGameGetCutScene::UpdateWhaleStatusLayout() {
  if (_currentDisplayMode != InGameGetMode::GetWhaleMode) return;
  RebuildAndShowStatus(whaleStatusValueRect, whaleStatusImgBgRect, whaleStatusBgGroup);
}

// Only the whale mode has its own sound. Any other mode, the squid's included, gets the zavo
// sound.
void UIInGameGetCutScene::PlayGetSe() {
  const auto sound = _currentDisplayMode == InGameGetMode::GetWhaleMode ? CommonSoundEventEnum::GetWhalleSE : CommonSoundEventEnum::GetZavoSE;
  // forget: a sound is not waited for
  CommonSoundEvent::PlayAsync(sound).Forget();
}

// The balloons loop on a director of their own, apart from the main one, so the main timeline can
// end without stopping them.
void UIInGameGetCutScene::PlayLoopBaloonAnim() {
  if (const auto director = loopDirector.Get(*this)) director->Play();
}

// The base class closes first, and only then is the view model told. EndPlayByClose keeps the same
// order, so both ways of closing early leave the same state behind.
void UIInGameGetCutScene::Close(plat::GameObject* parent) {
  UIGameCutScene::Close(parent);
  TellClosed();
}

void UIInGameGetCutScene::EndPlayByClose() {
  UIGameCutScene::EndPlayByClose();
  TellClosed();
}

// Marks the view model as ended by a skip, so whoever holds the model can see it, and stops the
// struggle sound, which would otherwise outlast the scene. Without a view model neither step is
// taken.
void UIInGameGetCutScene::TellClosed() {
  if (const auto model = CutSceneViewModel()) {
    model->IsSkipEnd = true;
    kiv::KivSound::Stop(kiv::Kiv::H("StruggleZavoEffectSE"));
  }
}

// Not a coroutine itself, so the flag is cleared at the moment of the call, before the returned
// task is awaited. Without the reset EndPlayAsync would do nothing from the second play on.
plat::Task<> UIInGameGetCutScene::PlayAsync(plat::CancellationToken cancelToken) {
  playEnded_ = false;
  return UIGameCutScene::PlayAsync(std::move(cancelToken));
}

// Releases the pictures of the play and then lets the base class finish. The flag is set before
// the first await, so a second call made while the first is still waiting returns at once and does
// not wait for the first one's work.
plat::Task<> UIInGameGetCutScene::EndPlayAsync(plat::CancellationToken cancelToken) {
  if (playEnded_) co_return;
  playEnded_ = true;
  const std::vector<std::shared_ptr<UIUrlImage>> images{
      underZavoUrlImage.Get(*this), underWhaleUrlImage.Get(*this), zavoUrlImage.Get(*this), whaleUrlImage.Get(*this),
      squidUrlImage.Get(*this),     brokenTackleUrlImage.Get(*this), tackleUrlImage.Get(*this)};
  // All images let go of their textures before any web texture is deleted below. Several images
  // are filled from the same view model, so deleting inside this loop could remove a texture that
  // a later image still shows.
  for (const auto& image : images) {
    if (!image) continue;
    if (const auto raw = image->ItemImage(); raw && raw->texture()) raw->set_texture(nullptr);
  }
  if (const auto image = whaleFishingImage.Get(*this)) image->set_spriteName({});
  // Empties the silhouettes as well; SetSilhouettes sets them again when a later fight or tackle
  // breaking scene starts.
  for (const auto& link : missedZavoImages) {
    if (const auto image = link.Get(*this)) image->set_spriteName({});
  }
  for (const auto& image : images) {
    const auto model = image ? image->CurrentViewModel() : nullptr;
    // Only pictures whose address begins with "http" are removed from the web texture cache; other
    // addresses are left alone.
    if (model && model->ImageUrl.starts_with("http")) kiv::KivWebTexture::Delete(model->ImageUrl);
  }
  plat::Task<> end = UIGameCutScene::EndPlayAsync(std::move(cancelToken));
  co_await end;
}

}  // namespace nerolu
