/*
 * Turns a tackle record into display data and draws it on a card in one of several modes.
 * SetTackle fills the view model, InitializeAsync binds it, and UpdateViewAsync draws it through
 * RunDrawSteps, a state machine that runs straight on while its sub-draws end at once. A pending
 * sub-draw goes to FinishDrawAsync, which awaits it and re-enters the machine. SetDisplayMode has
 * to come before binding, because a draw in mode None ends without drawing. Timer ends and buy
 * clicks reach the card later through weak references.
 */
#include "game/ui/card/tackle/UITackleDetailInfo.h"

#include <array>
#include <charconv>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/core/lifetime/LifeTime.h"
#include "game/app/asset/AssetUtil.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"

namespace nerolu {

namespace {

constexpr std::int32_t kCommonMintMax = 1;
constexpr std::int32_t kMintMax = 7;
constexpr float kSkillPowerRate = 2.5f;
// The parts list starts with the lure and the reel at indexes 0 and 1, so the skill's parts begin
// at 2. RunDrawSteps relies on the order in which SetTackle fills that list.
constexpr std::size_t kFirstSkillPart = 2;

/// A decimal text of the record as a float; an absent or unreadable text reads 0.
float DecimalOf(const std::optional<std::string>& text) {
  if (!text) return 0.0f;
  float value = 0.0f;
  const char* begin = text->data();
  const char* end = begin + text->size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over: "+1.5" reads 1.5.
  if (begin != end && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value);
  // Text after the number is ignored, so "12abc" reads 12, while a number outside the range of
  // float reads 0. The decimal separator is a point whatever the device's locale.
  return result.ec == std::errc() ? value : 0.0f;
}

/// A date text of the record in universal time; an absent, empty or unreadable text gives
/// the zero date.
plat::DateTime DateOf(const std::optional<std::string>& text) {
  if (!text || text->empty()) return plat::DateTime();
  // A parse failure is caught here, so one unreadable date does not abort the rest of SetTackle.
  try {
    return DateCompanion(text);
  } catch (const std::exception&) {
    return plat::DateTime();
  }
}

template <class T>
std::vector<kiv::ComponentLink<T>> CopyLinks(const std::vector<kiv::ComponentLink<T>>& links, const plat::Component& owner) {
  // Keeps the order and the length, because the card matches parts to slots by index.
  std::vector<kiv::ComponentLink<T>> copy;
  copy.reserve(links.size());
  for (const auto& link : links) copy.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copy;
}

template <class T>
kiv::ComponentLink<T> Copy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

template <class T>
void Show(const kiv::ComponentLink<T>& link, const plat::Component& owner, bool shown) {
  // A link that resolves to nothing, or to a destroyed component, is skipped, so callers can pass
  // optional parts without a test of their own.
  if (const auto target = link.Get(owner); target && target->IsAlive()) target->gameObject().SetActive(shown);
}

/// Awaits the draws that run side by side: none costs nothing, one is awaited itself.
plat::Task<> AwaitDraws(std::vector<plat::Task<>> draws) {
  if (draws.size() == 1) return std::move(draws.front());
  return plat::WhenAll(std::move(draws));
}

std::shared_ptr<kiv::ILifeTimeHandle> ApplicationLifeTime() {
  // SetTackle passes this one handle for both of its pictures, which ties them to the
  // application's lifetime and not to that of a card. The local static is created once, even if
  // two first calls race.
  static const auto handle = std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Application);
  return handle;
}

}  // namespace

// --- view model -----------------------------------------------------------------------------

UITackleDetailInfoViewModel& UITackleDetailInfoViewModel::SetTackle(const Tackle& tackle) {
  IsEnableSelect = true;
  ETackleRarity rarity = tackle.rarityValue();
  // The replacement also decides the mint limit further down, so an unknown rarity is limited like
  // a COMMON one.
  if (rarity == ETackleRarity::Unknown) rarity = ETackleRarity::COMMON;
  RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default);
  TackleId = ::nerolu::TackleId(tackle.id ? tackle.id->c_str() : nullptr);
  AssetId = kTackleAssetId;
  std::string imageUrl = tackle.imageUrl.value_or(std::string());
  // A broken tackle gets its broken picture here, while DefaultUrlImageViewModel below gets the
  // intact one in either case. imageUrl is copied on this line because the later one moves it
  // away.
  UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(tackle.broken ? tackle.brokenImageUrl.value_or(std::string()) : imageUrl,
                                                            ApplicationLifeTime());
  DefaultUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(std::move(imageUrl), ApplicationLifeTime());
  AcquiredAt = DateOf(tackle.createdAt);
  // 0 stands for no zone: the Zone step hides the icon for it and loads nothing.
  ZoneNum = 0;
  IsAvailable = !tackle.broken;
  IsDisplayBatch = tackle.notifications && !tackle.notifications->empty();

  IsShowSellLabel = tackle.status && *tackle.status == "FOR_SALE";
  // Filled even when the tackle is not for sale; IsShowSellLabel alone decides whether the card
  // draws it.
  SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
  SellLabelViewModel->TokenType = ETokenType::NT;
  SellLabelViewModel->PriceValue = tackle.listPrice.value_or(std::string());
  SellLabelViewModel->SoldDay = DateOf(tackle.listedAt);

  const auto& skill = tackle.skill;
  // A skill at level 0 counts as locked, although its effect, range and level are still taken over
  // further down.
  IsUnlockedSkill = skill && skill->level > 0;
  const ELureType lureType = tackle.lureTypeValue();
  // The order matters: entry i is drawn into slot i, and slots from kFirstSkillPart on belong to
  // the skill. With a locked skill the list ends after the lure and the reel.
  TacklePartsViewModelList.clear();
  TacklePartsViewModelList.push_back(std::make_shared<UITacklePartsViewModel>(lureType));
  TacklePartsViewModelList.push_back(std::make_shared<UITacklePartsViewModel>(tackle.reelTypeValue()));
  if (IsUnlockedSkill) {
    TacklePartsViewModelList.push_back(std::make_shared<UITacklePartsViewModel>(skill->effectTypeValue()));
    TacklePartsViewModelList.push_back(
        std::make_shared<UITacklePartsViewModel>(skill->rangeTypeValue(), std::string(EnumText(lureType))));
  }

  TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
  TackleStatusViewModel->Level = tackle.level;
  TackleStatusViewModel->Hp = tackle.durabilityHearts;
  TackleStatusViewModel->IsBroken = !IsAvailable;

  const float limit = DecimalOf(tackle.attributePointLimit);
  // The record holds totals, while the model wants the starting value and the gain apart. A
  // current 12.5 with an initial 10 gives InitialValue 10 and AddValue 2.5. The one limit serves
  // as the maximum of the four points.
  const auto point = [limit](const std::optional<std::string>& current, const std::optional<std::string>& initial) {
    auto model = std::make_shared<UIPointValueViewModel>();
    model->InitialValue = DecimalOf(initial);
    model->AddValue = DecimalOf(current) - model->InitialValue;
    model->MaxValue = limit;
    return model;
  };
  LureViewModel = point(tackle.lurePoint, tackle.initialLurePoint);
  ReelViewModel = point(tackle.reelPoint, tackle.initialReelPoint);
  LineViewModel = point(tackle.linePoint, tackle.initialLinePoint);
  RodViewModel = point(tackle.rodPoint, tackle.initialRodPoint);

  MintValue = tackle.mintingCount;
  // This maximum is the right half of the "value/max" text and also the bound in the cooldown test
  // below.
  MintMaxValue = rarity == ETackleRarity::COMMON ? kCommonMintMax : kMintMax;

  LevelUpTimerTextViewModel = std::make_shared<UITimerTextViewModel>();
  LevelUpTimerTextViewModel->LimitDateTimeValue = DateOf(tackle.levelUpgradeWillEndAt);
  LevelUpTimerTextViewModel->IsDisplaySeconds = false;
  const plat::DateTime mintableAt = DateOf(tackle.mintableAt);  // read once, used three times
  MintableTimerTextViewModel = std::make_shared<UITimerTextViewModel>();
  MintableTimerTextViewModel->LimitDateTimeValue = mintableAt;
  MintableTimerTextViewModel->IsDisplaySeconds = false;

  // Here the presence of an end date is enough, even if that date has passed. The mint cooldown
  // below also compares its date with the current time.
  IsUpgradingLevel = tackle.levelUpgradeWillEndAt && !tackle.levelUpgradeWillEndAt->empty();
  // Besides a date in the future, a mint must be left: at 7 of 7 no cooldown is shown although
  // mintableAt lies ahead. An unreadable date became the zero date and so does not count as
  // future.
  IsShowMintCoolTime = tackle.mintableAt && !tackle.mintableAt->empty() && mintableAt > plat::DateTime::UtcNow() &&
                       MintValue < MintMaxValue;

  if (skill) {
    SkillEffect = skill->effectTypeValue();
    // The fallbacks apply to these two fields alone; the parts list above was built from the
    // record's types as they came.
    if (SkillEffect == ETackleSkillEffectType::Unknown) SkillEffect = ETackleSkillEffectType::BONUS;
    SkillRange = skill->rangeTypeValue();
    if (SkillRange == ETackleSkillRangeType::Unknown) SkillRange = ETackleSkillRangeType::SELF;
    CurrentSkillLevel = skill->level;
  }
  SkillPowerRate = kSkillPowerRate;
  DisplayLevelStandardArray = {5, 10, 15, 20, 40};
  DisplaySkillPowerUpExclamation = true;
  PointValue = DecimalOf(tackle.remainingPoint);
  MintableAt = mintableAt;
  return *this;
}

void UITackleDetailInfoViewModel::DeepCopy(const std::shared_ptr<UITackleDetailInfoViewModel>& source) {
  // A null source, or the model itself, changes nothing. Otherwise nested view models are copied
  // as shared pointers, so both models then refer to the same status, timers and points, and a
  // change to one of those shows in both. The parts list is a separate vector with shared entries.
  // OnBuyButtonClicked, IsDisplayBatch and DefaultUrlImageViewModel keep the values they had.
  if (!source || source.get() == this) return;
  const UITackleDetailInfoViewModel& s = *source;
  IsEnableSelect = s.IsEnableSelect;
  IsEnableBackClick = s.IsEnableBackClick;
  RaritySymbolViewModel = s.RaritySymbolViewModel;
  AssetId = s.AssetId;
  TackleId = s.TackleId;
  UrlImageViewModel = s.UrlImageViewModel;
  AcquiredAt = s.AcquiredAt;
  IsDisplaySelected = s.IsDisplaySelected;
  IsOriginalOnCurrentEditDeckCell = s.IsOriginalOnCurrentEditDeckCell;
  IsAvailable = s.IsAvailable;
  ZoneNum = s.ZoneNum;
  ShowZoneSwapIcon = s.ShowZoneSwapIcon;
  IsShowSellLabel = s.IsShowSellLabel;
  IsDisplayNewIcon = s.IsDisplayNewIcon;
  SellLabelViewModel = s.SellLabelViewModel;
  TacklePartsViewModelList = s.TacklePartsViewModelList;
  IsUnlockedSkill = s.IsUnlockedSkill;
  TackleStatusViewModel = s.TackleStatusViewModel;
  LevelUpTimerTextViewModel = s.LevelUpTimerTextViewModel;
  MintableTimerTextViewModel = s.MintableTimerTextViewModel;
  IsUpgradingLevel = s.IsUpgradingLevel;
  IsShowMintCoolTime = s.IsShowMintCoolTime;
  LureViewModel = s.LureViewModel;
  ReelViewModel = s.ReelViewModel;
  LineViewModel = s.LineViewModel;
  RodViewModel = s.RodViewModel;
  MintValue = s.MintValue;
  MintMaxValue = s.MintMaxValue;
  BuyBtnViewModel = s.BuyBtnViewModel;
  SkillEffect = s.SkillEffect;
  SkillRange = s.SkillRange;
  SkillPowerRate = s.SkillPowerRate;
  DisplayLevelStandardArray = s.DisplayLevelStandardArray;
  CurrentSkillLevel = s.CurrentSkillLevel;
  DisplaySkillPowerUpExclamation = s.DisplaySkillPowerUpExclamation;
  PointValue = s.PointValue;
  MintableAt = s.MintableAt;
}

// --- card -----------------------------------------------------------------------------------

UITackleDetailInfo::UITackleDetailInfo(const UITackleDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      bg(Copy(other.bg, other)),
      tradeBg(Copy(other.tradeBg, other)),
      noneBg(Copy(other.noneBg, other)),
      idArea(Copy(other.idArea, other)),
      levelArea(Copy(other.levelArea, other)),
      marketStatusArea(Copy(other.marketStatusArea, other)),
      pointArea(Copy(other.pointArea, other)),
      mintArea(Copy(other.mintArea, other)),
      buyArea(Copy(other.buyArea, other)),
      imgNewIcon(Copy(other.imgNewIcon, other)),
      imgBatch(Copy(other.imgBatch, other)),
      setRect(Copy(other.setRect, other)),
      raritySymbol(Copy(other.raritySymbol, other)),
      urlImage(Copy(other.urlImage, other)),
      zoneNumImage(Copy(other.zoneNumImage, other)),
      imgZoneSwap(Copy(other.imgZoneSwap, other)),
      sellLabel(Copy(other.sellLabel, other)),
      tacklePartsArray(CopyLinks(other.tacklePartsArray, other)),
      tackleStatus(Copy(other.tackleStatus, other)),
      levelUpBalloon(Copy(other.levelUpBalloon, other)),
      mintBalloon(Copy(other.mintBalloon, other)),
      levelUpTimer(Copy(other.levelUpTimer, other)),
      mintableTimer(Copy(other.mintableTimer, other)),
      assetId(Copy(other.assetId, other)),
      lua(Copy(other.lua, other)),
      reel(Copy(other.reel, other)),
      line(Copy(other.line, other)),
      rod(Copy(other.rod, other)),
      levelValueList(CopyLinks(other.levelValueList, other)),
      mintValueList(CopyLinks(other.mintValueList, other)),
      buyButton(Copy(other.buyButton, other)),
      tradeRaritySymbol(Copy(other.tradeRaritySymbol, other)),
      tradeId(Copy(other.tradeId, other)),
      tradeUrlImage(Copy(other.tradeUrlImage, other)),
      tradeSellLabel(Copy(other.tradeSellLabel, other)),
      tradeTacklePartsArray(CopyLinks(other.tradeTacklePartsArray, other)),
      tackleHp(Copy(other.tackleHp, other)),
      _currentDisplayMode(other._currentDisplayMode) {}

// Only this call shows and hides the mode's objects, so a mode set again (a list row rebound)
// finds them as it left them.
void UITackleDetailInfo::SetDisplayMode(DisplayMode mode) {
  // The flag is needed besides the mode: the first call has to show and hide objects even if it
  // asks for the mode the field already holds. The copy constructor carries over the mode but not
  // the flag.
  if (displayModeApplied_ && mode == _currentDisplayMode) return;
  _currentDisplayMode = mode;
  displayModeApplied_ = true;
  // Hiding these nine areas first lets the cases below name just what they show, with nothing left
  // over from the previous mode.
  for (const auto* link : {&bg, &tradeBg, &noneBg, &idArea, &levelArea, &marketStatusArea, &pointArea, &mintArea, &buyArea})
    Show(*link, *this, false);
  switch (mode) {
    // These two modes show the same areas. They differ in the ModeArea step, which writes the id
    // for one and the points and status for the other.
    case DisplayMode::AssetIdMode:
    case DisplayMode::PointValueMode:
      Show(bg, *this, true);
      Show(levelArea, *this, true);
      Show(pointArea, *this, true);
      break;
    case DisplayMode::LevelMode:
      Show(bg, *this, true);
      Show(levelArea, *this, true);
      break;
    case DisplayMode::MintMode:
      Show(bg, *this, true);
      Show(mintArea, *this, true);
      break;
    case DisplayMode::MarketMode:
      Show(bg, *this, true);
      Show(marketStatusArea, *this, true);
      Show(buyArea, *this, true);
      break;
    case DisplayMode::IconOnlyMode: Show(bg, *this, true); break;
    case DisplayMode::TradeMode: Show(tradeBg, *this, true); break;
    case DisplayMode::None: Show(noneBg, *this, true); break;
  }
}

plat::Task<> UITackleDetailInfo::InitializeAsync(std::shared_ptr<UITackleDetailInfoViewModel> viewModel,
                                                 plat::CancellationToken token) {
  if (!viewModel) {
    // Null drops the current binding, so a later timer end or buy click finds no model to work
    // with.
    RemoveViewModel();
    return plat::Task<>::CompletedTask();
  }
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

// The draw runs as steps (the sell label, the picture and rarity, the zone icon, the parts,
// the two timers, the mode's own area, the marks). A draw whose steps all end at once (cached
// pictures, the usual scrolled row) runs without a coroutine frame; when a step is still
// running, FinishDrawAsync awaits it and runs the steps after it.
plat::Task<> UITackleDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // Errors thrown before anything is awaited become a failed task, so callers meet a failure in
  // one form, whether the draw ends at once or later.
  try {
    auto model = ViewModelAs<UITackleDetailInfoViewModel>();
    // A shared owner is required because the timer callbacks and FinishDrawAsync take references
    // to the card through it.
    if (!model || !HasSharedSelf() || _currentDisplayMode == DisplayMode::None) return plat::Task<>::CompletedTask();
    SetEnableSelect(model->IsEnableSelect);
    SetEnableBackClick(model->IsEnableBackClick);
    // The mode is copied into the state, so a draw that is suspended halfway continues in the mode
    // it began with, even if SetDisplayMode is called meanwhile.
    DrawState state{_currentDisplayMode};
    plat::Task<> running = RunDrawSteps(*model, state, token);
    // An invalid task means that the steps ran to the end with nothing left to await.
    if (!running.IsValid()) return plat::Task<>::CompletedTask();
    if (running.IsCompleted() && !running.IsCompletedSuccessfully()) return running;  // the draw fails as that step did
    // From here on the draw may outlast its caller, so the coroutine gets strong references to the
    // card and the model. The token is moved only now, after RunDrawSteps has used it.
    auto self = std::static_pointer_cast<UITackleDetailInfo>(WeakSelfOf(*this).lock());
    if (!self) return plat::Task<>::CompletedTask();
    return FinishDrawAsync(std::move(self), std::move(model), std::move(running), state, std::move(token));
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

plat::Task<> UITackleDetailInfo::FinishDrawAsync(std::shared_ptr<UITackleDetailInfo> self,
                                                 std::shared_ptr<UITackleDetailInfoViewModel> model, plat::Task<> running,
                                                 DrawState state, plat::CancellationToken token) {
  // state and model live in this coroutine's frame, so the references RunDrawSteps takes stay
  // valid from one round to the next. If the awaited draw throws, the loop is left and the later
  // steps do not run.
  while (running.IsValid()) {
    co_await running;
    running = self->RunDrawSteps(*model, state, token);
  }
}

namespace {

/// Whether a started draw (invalid: none was started) has ended well.
bool Ended(const plat::Task<>& task) { return !task.IsValid() || task.IsCompletedSuccessfully(); }

/// The draws that run side by side, once any has not ended well: awaited together.
template <std::size_t N>
plat::Task<> AwaitStarted(std::array<plat::Task<>, N>& started) {
  // Slots without a component hold invalid tasks and are left out. The rest are moved, so the
  // caller must not use its array afterwards.
  std::vector<plat::Task<>> draws;
  for (auto& task : started)
    if (task.IsValid()) draws.push_back(std::move(task));
  return AwaitDraws(std::move(draws));
}

}  // namespace

// Returns an invalid task once the steps are done, or else the draw to await before calling again
// with the same state. If the part at index 1 is pending, state.part is already 2 on return, and
// the next call goes on with the part at index 2.
plat::Task<> UITackleDetailInfo::RunDrawSteps(UITackleDetailInfoViewModel& model, DrawState& state,
                                              const plat::CancellationToken& token) {
  const DisplayMode mode = state.mode;
  const bool trade = mode == DisplayMode::TradeMode;
  // Trade mode has its own picture, rarity, parts and label. Choosing the set here lets the steps
  // below share one path for both layouts.
  const auto& targetImage = trade ? tradeUrlImage : urlImage;
  const auto& targetRarity = trade ? tradeRaritySymbol : raritySymbol;
  const auto& targetParts = trade ? tradeTacklePartsArray : tacklePartsArray;
  const auto& targetSellLabel = trade ? tradeSellLabel : sellLabel;
  // Each step moves `state` past itself before it hands back a draw that has not ended well.
  for (;;) {
    switch (state.step) {
      case DrawStep::SellLabel: {
        state.step = DrawStep::Pictures;
        // Also runs for false, so a card reused for a tackle that is not for sale loses the
        // earlier label.
        Show(targetSellLabel, *this, model.IsShowSellLabel);
        if (model.IsShowSellLabel) {
          if (const auto label = targetSellLabel.Get(*this)) {
            plat::Task<> labelTask = label->InitializeAsync(model.SellLabelViewModel, token);
            if (!Ended(labelTask)) return labelTask;
          }
        }
        break;
      }
      case DrawStep::Pictures: {
        state.step = DrawStep::Zone;
        // The picture and the rarity start together, so neither waits for the other. If one has
        // not ended well, both go into the joint await.
        std::array<plat::Task<>, 2> started;
        if (const auto image = targetImage.Get(*this)) started[0] = image->InitializeAsync(model.UrlImageViewModel, token);
        if (const auto rarity = targetRarity.Get(*this)) started[1] = rarity->InitializeAsync(model.RaritySymbolViewModel, token);
        if (!Ended(started[0]) || !Ended(started[1])) return AwaitStarted(started);
        break;
      }
      case DrawStep::Zone: {
        state.step = DrawStep::Parts;
        // A card without a zone image skips the load altogether.
        if (!zoneNumImage.IsEmpty()) {
          Show(zoneNumImage, *this, model.ZoneNum != 0);
          if (model.ZoneNum != 0) {
            plat::Task<> zone = LoadZoneIconAsync(model.ZoneNum, token);
            if (!Ended(zone)) return zone;
          }
        }
        break;
      }
      case DrawStep::Parts: {
        // part is 0 only on the first entry into this step with parts still to draw; coming back
        // after an awaited part does not set the icon again.
        if (!imgZoneSwap.IsEmpty() && state.part == 0) Show(imgZoneSwap, *this, model.IsShowSwapIcon());
        while (state.part < model.TacklePartsViewModelList.size()) {
          // Advanced before the part starts, so a re-entry does not draw the same part twice.
          const std::size_t i = state.part++;
          // Models beyond the last slot are dropped: with four models and two slots, the loop
          // stops at index 2.
          if (i >= targetParts.size()) {
            state.part = model.TacklePartsViewModelList.size();
            break;
          }
          const auto part = targetParts[i].Get(*this);
          if (!part) continue;
          plat::Task<> partTask = part->InitializeAsync(model.TacklePartsViewModelList[i], token);
          if (!Ended(partTask)) return partTask;
        }
        // The step moves on here and not at its top, because a pending part has to lead back into
        // this loop.
        state.step = DrawStep::LevelUpTimer;
        // Toggles at most indexes 2 and 3. With a locked skill the loop above does not reach them,
        // so a reused card would otherwise keep showing the earlier tackle's skill.
        for (std::size_t i = kFirstSkillPart; i < tacklePartsArray.size() && i < kFirstSkillPart + 2; ++i)
          Show(tacklePartsArray[i], *this, model.IsUnlockedSkill);
        if (model.TackleStatusViewModel) SetLevelValue(model.TackleStatusViewModel->Level);
        SetMintValue(model.MintValue, model.MintMaxValue);
        break;
      }
      case DrawStep::LevelUpTimer: {
        state.step = DrawStep::MintTimer;
        if (!levelUpBalloon.IsEmpty()) {
          Show(levelUpBalloon, *this, model.IsUpgradingLevel);
          if (model.IsUpgradingLevel && model.LevelUpTimerTextViewModel) {
            // The card holds the model and the model holds this callback, so a strong reference
            // would form a cycle. It is set before the timer is initialised, so the handler is in
            // place when the countdown starts.
            model.LevelUpTimerTextViewModel->TimerEndAction = [weak = WeakSelfOf(*this)] {
              if (const auto card = weak.lock(); card && card->IsAlive()) card->OnUpdateLevel();
            };
            if (const auto timer = levelUpTimer.Get(*this)) {
              plat::Task<> timerTask = timer->InitializeAsync(model.LevelUpTimerTextViewModel, token);
              if (!Ended(timerTask)) return timerTask;
            }
          }
        }
        break;
      }
      case DrawStep::MintTimer: {
        state.step = DrawStep::ModeArea;
        if (!mintBalloon.IsEmpty()) {
          Show(mintBalloon, *this, model.IsShowMintCoolTime);
          if (model.IsShowMintCoolTime && model.MintableTimerTextViewModel) {
            // Weak for the same reason as in the level-up step; this one ends in OnUpdateMint.
            model.MintableTimerTextViewModel->TimerEndAction = [weak = WeakSelfOf(*this)] {
              if (const auto card = weak.lock(); card && card->IsAlive()) card->OnUpdateMint();
            };
            if (const auto timer = mintableTimer.Get(*this)) {
              plat::Task<> timerTask = timer->InitializeAsync(model.MintableTimerTextViewModel, token);
              if (!Ended(timerTask)) return timerTask;
            }
          }
        }
        break;
      }
      case DrawStep::ModeArea: {
        state.step = DrawStep::Marks;
        // A tackle without an id gives a bare "#". The text is built on call, since only two modes
        // need it.
        const auto hashId = [&model] { return "#" + model.TackleId.Value.value_or(std::string()); };
        switch (mode) {
          case DisplayMode::AssetIdMode:
            if (const auto id = assetId.Get(*this)) id->SetAssetId(hashId());
            break;
          case DisplayMode::LevelMode:
            if (const auto status = tackleStatus.Get(*this)) {
              plat::Task<> statusTask = status->InitializeAsync(model.TackleStatusViewModel, token);
              if (!Ended(statusTask)) return statusTask;
            }
            break;
          case DisplayMode::PointValueMode: {
            // Indexes 0 to 3 hold the points and 4 the status, started side by side. A missing
            // component leaves its slot invalid, which counts as ended.
            std::array<plat::Task<>, 5> started;
            const std::pair<const kiv::ComponentLink<UIPointValue>*, std::shared_ptr<UIPointValueViewModel>*> points[] = {
                {&lua, &model.LureViewModel}, {&reel, &model.ReelViewModel}, {&line, &model.LineViewModel}, {&rod, &model.RodViewModel}};
            bool ended = true;
            for (std::size_t p = 0; p < 4; ++p)
              if (const auto value = points[p].first->Get(*this)) {
                started[p] = value->InitializeAsync(*points[p].second, token);
                ended = ended && Ended(started[p]);
              }
            if (const auto status = tackleStatus.Get(*this)) {
              started[4] = status->InitializeAsync(model.TackleStatusViewModel, token);
              ended = ended && Ended(started[4]);
            }
            if (!ended) return AwaitStarted(started);
            break;
          }
          case DisplayMode::MarketMode:
            if (const auto button = buyButton.Get(*this)) {
              plat::Task<> buttonTask = button->InitializeAsync(model.BuyBtnViewModel, token);
              if (!Ended(buttonTask)) return buttonTask;
            }
            break;
          case DisplayMode::TradeMode:
            if (const auto id = tradeId.Get(*this)) id->SetText(hashId(), false);
            // Trade mode draws the hearts without the level, and passes false where UITackleStatus
            // passes IsBroken.
            if (const auto hearts = tackleHp.Get(*this); hearts && model.TackleStatusViewModel)
              hearts->SetHp(model.TackleStatusViewModel->Hp, 0.0f, false);
            break;
          case DisplayMode::MintMode:
          case DisplayMode::IconOnlyMode:
          case DisplayMode::None: break;
        }
        break;
      }
      case DrawStep::Marks: {
        state.step = DrawStep::Done;
        // An earlier step may have waited while the card was destroyed. The strong reference in
        // FinishDrawAsync keeps the memory but not the engine object, and SetSelectDisplay is
        // called directly, without the test that Show makes.
        if (!IsAlive()) return {};
        SetSelectDisplay(model.IsDisplaySelected);
        Show(setInfoArea, *this, model.IsDisplaySelected);
        if (!imgBatch.IsEmpty()) Show(imgBatch, *this, model.IsDisplayBatch);
        if (!imgNewIcon.IsEmpty()) Show(imgNewIcon, *this, model.IsDisplayNewIcon);
        return {};
      }
      case DrawStep::Done: return {};
    }
  }
}

plat::Task<> UITackleDetailInfo::LoadZoneIconAsync(std::int32_t zoneNum, plat::CancellationToken token) {
  // Numbers the loads so that a late result can be told from the current one. If zone 3 starts as
  // load 7 and the card is rebound to zone 5 as load 8, the sprite for zone 3 arrives, finds 8 and
  // is dropped.
  const std::uint64_t generation = ++zoneIconGeneration_;
  // Weak, so a slow load does not keep the card alive by itself. After the await the code reaches
  // members through self, because this may be gone by then.
  const auto weak = WeakSelfOf(*this);
  plat::Task<std::shared_ptr<plat::Sprite>> loading = AssetUtil::LoadZoneIconAsync(zoneNum, std::move(token));
  auto sprite = co_await loading;
  const auto self = weak.lock();
  if (!self || !self->IsAlive() || self->zoneIconGeneration_ != generation) co_return;
  // A null sprite sets an empty name, so the previous zone's icon does not stay.
  if (const auto image = self->zoneNumImage.Get(*self)) image->set_spriteName(sprite ? sprite->name() : std::string());
}

void UITackleDetailInfo::SetLevelValue(std::int32_t level) {
  if (levelValueList.empty()) return;
  // A 32-bit number takes at most 11 characters with its sign, so the buffer suffices and the
  // error result needs no test.
  char digits[16];
  const std::string text(digits, std::to_chars(digits, digits + sizeof digits, level).ptr);
  for (const auto& link : levelValueList)
    if (const auto label = link.Get(*this)) label->SetText(text, false);
}

void UITackleDetailInfo::SetMintValue(std::int32_t value, std::int32_t max) {
  if (mintValueList.empty()) return;
  // The worst case is 11 characters, a slash and 11 more, 23 in all. A value of 2 with a maximum
  // of 7 gives "2/7".
  char digits[32];
  char* end = std::to_chars(digits, digits + 12, value).ptr;
  *end++ = '/';
  end = std::to_chars(end, digits + sizeof digits, max).ptr;
  const std::string text(digits, end);
  for (const auto& link : mintValueList)
    if (const auto label = link.Get(*this)) label->SetText(text, false);
}

// Runs when the level-up timer ends. The labels show the next level while the model stays
// unchanged: level 9 reads 10, a second call still reads 10, and a new draw returns to the model's
// number.
void UITackleDetailInfo::OnUpdateLevel() {
  const auto model = CurrentViewModel();
  if (model && model->TackleStatusViewModel) SetLevelValue(model->TackleStatusViewModel->Level + 1);
  Show(levelUpBalloon, *this, false);
}

// Like OnUpdateLevel, this changes the labels and not the model: 2 of 7 becomes "3/7" on screen.
// The balloon is hidden even when no model is bound.
void UITackleDetailInfo::OnUpdateMint() {
  if (const auto model = CurrentViewModel()) SetMintValue(model->MintValue + 1, model->MintMaxValue);
  Show(mintBalloon, *this, false);
}

void UITackleDetailInfo::OnClickBuyButton() {
  // A click handler cannot be awaited, so the run is handed to the view's tasks. The lambda
  // captures nothing and gets the card as an argument: a coroutine keeps its parameters in its
  // frame, whereas captures stay in the lambda object, which need not live as long.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UITackleDetailInfo> self, plat::CancellationToken) -> plat::Task<> {
    plat::Task<> run = self->OnClickBuyButtonImplAsync();
    co_await run;
  }));
}

plat::Task<> UITackleDetailInfo::OnClickBuyButtonImplAsync() {
  const auto model = CurrentViewModel();
  if (!model || !model->OnBuyButtonClicked) co_return;
  // The strong reference is passed to the handler and also held here until its task ends, so the
  // card's memory lasts through the wait. The local model likewise keeps the stored handler alive
  // while it runs.
  const auto self = WeakSelfOf(*this).lock();
  plat::Task<> handler = model->OnBuyButtonClicked(self);
  co_await handler;
}

// The card has no transition of its own, so this and the five methods below complete at once;
// where a callback is passed, it is not invoked.
plat::Task<> UITackleDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UITackleDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
