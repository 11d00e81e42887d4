// The craft page's view model: page set-up, the recipe load with its row rules, the
// prepare and perform steps, the header refresh and the avatar row removal. The filters
// and the saved choices are in UICraftMainViewModelFilters.cpp.

#include "game/pages/craft/UICraftMainViewModel.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/change/PageChanger.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/craft/UICraftPageParameter.h"
#include "game/pages/craft/UICraftTestMainViewModel.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/di/Container.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {
namespace {

// A null entry counts as not revealed, so the counting and the avatar rule can pass list entries
// here unchecked.
bool CraftVmRevealed(const std::shared_ptr<RecipeMaterial>& material) { return material && material->itemMaster; }

// The row rules compare this number. Materials of one revealed entry, one null entry and one
// without an item master give 1; a recipe without a material list gives 0.
std::size_t CraftVmRevealedCount(const Recipe& recipe) {
  if (!recipe.materials) return 0;
  return static_cast<std::size_t>(std::count_if(recipe.materials->begin(), recipe.materials->end(), CraftVmRevealed));
}

// Unrevealed materials get an entry too and only null ones are skipped, so a card can list more
// entries than CraftVmRevealedCount reports.
std::shared_ptr<UIZavoCountDisplayGroupViewModel> CraftVmZavoRows(const Recipe& recipe) {
  auto group = std::make_shared<UIZavoCountDisplayGroupViewModel>();
  if (recipe.materials)
    for (const auto& material : *recipe.materials)
      if (material) group->ZavoCountDisplayViewModelList.push_back(UICraftMainViewModel::GetZavoCountDisplayViewModel(*material));
  return group;
}

// The result is never null: a recipe without an item master, or a master without an image, gets an
// image view model with an empty address.
std::shared_ptr<UIUrlImageViewModel> CraftVmRecipeImage(const Recipe& recipe) {
  const std::string url = recipe.itemMaster ? recipe.itemMaster->imageUrl.value_or(std::string()) : std::string();
  return std::make_shared<UIUrlImageViewModel>(url, kiv::PageChanger::PageLifeTimeHandle());
}

// The fields every recipe card shares.
template <class Card>
std::shared_ptr<Card> CraftVmCard(const Recipe& recipe) {
  auto card = std::make_shared<Card>();
  card->IsEnableSelect = true;
  card->IsEnableBackClick = true;
  // RemoveAvatarCraftRecipeFromLists later finds an avatar's row by this id, so it has to be the
  // recipe's own id and not that of the item it makes.
  card->RecipeId = ::nerolu::RecipeId(recipe.id);
  card->IsDisplayNewIcon = false;
  card->ZavoCountDisplayViewModelList = CraftVmZavoRows(recipe);
  return card;
}

// The caller must have checked the kind with IsTokenCraftRecipeKind, because ConvertTokenType
// throws for other texts and one such recipe would then end the whole load. An amount that cannot
// be read becomes 0 and the row is still made.
std::shared_ptr<UICommonTokenCraftListItemViewModel> CraftVmTokenRow(const Recipe& recipe) {
  auto card = CraftVmCard<UITokenCraftDetailInfoViewModel>(recipe);
  card->Name = recipe.name.value_or(std::string());
  card->ZavoTokenCount = UICraftMainViewModel::ParseInvariantAmount(recipe.amount.value_or(std::string()));
  card->TokenImage = std::make_shared<UITokenImgViewModel>(UICraftMainViewModel::ConvertTokenType(recipe.kind.value_or("")));
  auto row = std::make_shared<UICommonTokenCraftListItemViewModel>();
  row->DetailInfo = std::move(card);
  return row;
}

std::shared_ptr<UICommonItemCraftListItemViewModel> CraftVmItemRow(const Recipe& recipe) {
  auto card = CraftVmCard<UIItemCraftDetailInfoViewModel>(recipe);
  const ItemMaster* master = recipe.itemMaster.get();
  const ItemSkill* skill = master ? master->skill.get() : nullptr;
  // Both the master's flag and the skill record are required. The flag alone would lead to reading
  // through a null skill below; when either is missing, the skill fields are not assigned.
  card->HasSkill = master && master->hasSkill && skill;
  if (card->HasSkill) {
    card->SkillEffectRaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(skill->effectTypeStars, EUIRaritySymbolDisplayType::Default);
    card->SkillRangeRaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(skill->rangeTypeStars, EUIRaritySymbolDisplayType::Default);
    card->SkillEffectData = std::make_shared<UISkillValueViewModel>(skill->effectTypeValue());
    card->SkillRangeData = std::make_shared<UISkillValueViewModel>(skill->rangeTypeValue());
    card->SkillPowerData =
        std::make_shared<UISkillValueViewModel>(UICraftMainViewModel::ParseInvariantFloat(skill->value.value_or("")), false);
  }
  card->UrlImageViewModel = CraftVmRecipeImage(recipe);
  card->ItemName = recipe.name.value_or(std::string());
  auto row = std::make_shared<UICommonItemCraftListItemViewModel>();
  row->DetailInfo = std::move(card);
  return row;
}

std::shared_ptr<UICommonCapsuleCraftListItemViewModel> CraftVmCapsuleRow(const Recipe& recipe) {
  auto card = CraftVmCard<UICapsuleCraftDetailInfoViewModel>(recipe);
  card->UrlImageViewModel = CraftVmRecipeImage(recipe);
  card->CapsuleName = recipe.name.value_or(std::string());
  auto row = std::make_shared<UICommonCapsuleCraftListItemViewModel>();
  row->DetailInfo = std::move(card);
  return row;
}

// Without clamp the wrap mode is passed as nullopt rather than as a mode of its own. The avatar
// images pass true, the other callers false. A missing address becomes an empty one.
std::shared_ptr<UIUrlImageViewModel> CraftVmImage(const std::optional<std::string>& url, bool clamp) {
  return std::make_shared<UIUrlImageViewModel>(url.value_or(std::string()), kiv::PageChanger::PageLifeTimeHandle(),
                                               clamp ? std::optional<plat::TextureWrapMode>(plat::TextureWrapMode::Clamp)
                                                     : std::nullopt);
}

// Null rows and rows without a card stay, and the remaining rows keep their order. It changes only
// the container it is given, so a row shared by two lists has to be removed from each.
template <class Rows>
void CraftVmRemoveRecipe(Rows& rows, const RecipeId& id) {
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [&](const auto& row) { return row && row->DetailInfo && row->DetailInfo->RecipeId == id; }),
             rows.end());
}

}  // namespace

// The model is made by make_shared because its operations call shared_from_this and
// weak_from_this, which need a shared owner.
std::shared_ptr<UICraftMainViewModel> UICraftMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UICraftMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UICraftMainViewModel>();
  else
    viewModel = std::make_shared<UICraftTestMainViewModel>();
  // Injection is a separate step after construction and is the same for both classes, so the
  // offline model gets its collaborators in the same way.
  viewModel->Inject(resolver);
  return viewModel;
}

UICraftMainViewModel::UICraftMainViewModel() = default;
UICraftMainViewModel::~UICraftMainViewModel() = default;

// A missing view model is tolerated, since the code here tests each one before use. The recipe
// service is different: loading, preparing and performing throw std::logic_error without it, as
// the header refresh does without the page-common service.
void UICraftMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  SortFilterTokenCraftListDialogViewModel = resolver.TryResolve<UISortFilterTokenCraftListDialogViewModel>();
  SortFilterItemCraftListDialogViewModel = resolver.TryResolve<UISortFilterItemCraftListDialogViewModel>();
  SortFilterAvatarCraftListDialogViewModel = resolver.TryResolve<UISortFilterAvatarCraftListDialogViewModel>();
  ListFrameViewModel = resolver.TryResolve<UICommonListFrameViewModel>();
  TokenCraftDialogViewModel = resolver.TryResolve<UITokenCraftDialogViewModel>();
  ItemCraftDialogViewModel = resolver.TryResolve<UIItemCraftDialogViewModel>();
  CapsuleCraftDialogViewModel = resolver.TryResolve<UICapsuleCraftDialogViewModel>();
  AvatarCraftDialogViewModel = resolver.TryResolve<UIAvatarCraftDialogViewModel>();
  TokenCraftCutSceneViewModel = resolver.TryResolve<UITokenCraftCutSceneViewModel>();
  ItemCraftCutSceneViewModel = resolver.TryResolve<UIItemCraftCutSceneViewModel>();
  CapsuleCraftCutSceneViewModel = resolver.TryResolve<UICapsuleCraftCutSceneViewModel>();
  AvatarCraftCutSceneViewModel = resolver.TryResolve<UIAvatarCraftCutSceneViewModel>();
  _pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
  _recipeInfoService = resolver.TryResolve<RecipeInfoService>();
  _ticketInfoService = resolver.TryResolve<TicketInfoService>();
  _itemInfoService = resolver.TryResolve<ItemInfoService>();
}

// --- page set-up --------------------------------------------------------------------------------

plat::Task<> UICraftMainViewModel::LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) {
  (void)beforePageName;
  (void)token;
  // This step only arranges the page and calls no server. The frame is pointed at the display
  // lists as they are now; OnGetRecipesApiAsync fills them separately.
  ApplyCraftPageParameter(parameter);
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  SetDisplayMode();
  co_return;
}

void UICraftMainViewModel::ApplyCraftPageParameter(const std::any& parameter) {
  // When the parameter yields no UICraftPageParameter, the earlier value stays, which is ZavoMode
  // on a new model.
  if (const auto given = PageParameterOf<UICraftPageParameter>(parameter))
    ReturnToTackleListDisplayMode = given->ReturnToTackleListDisplayMode;
}

void UICraftMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UICraftMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
  PageHeaderViewModel->IsValueUpdate = true;
}

// Each case sets the rows and the display type together, because the type tells the frame what
// kind of row it has been handed. A new display mode needs its own case here, as there is no
// default, and an entry in CreateTypeList below.
void UICraftMainViewModel::SetDisplayMode() {
  if (!ListFrameViewModel) return;
  auto& frame = *ListFrameViewModel;
  switch (DisplayMode) {
    case UICraftDisplayMode::TokenCraft:
      frame.DisplayDataList = CommonListRows::Of(TokenCraftListViewModel);
      frame.DisplayType = CommonListType::TokenCraft;
      break;
    case UICraftDisplayMode::ItemCraft:
      frame.DisplayDataList = CommonListRows::Of(ItemCraftListViewModel);
      frame.DisplayType = CommonListType::ItemCraft;
      break;
    case UICraftDisplayMode::CapsuleCraft:
      frame.DisplayDataList = CommonListRows::Of(CapsuleCraftListViewModel);
      frame.DisplayType = CommonListType::CapsuleCraft;
      break;
    case UICraftDisplayMode::AvatarCraft:
      frame.DisplayDataList = CommonListRows::Of(AvatarCraftListViewModel);
      frame.DisplayType = CommonListType::AvatarCraft;
      break;
  }
  frame.CreateTypeList = {CommonListType::TokenCraft, CommonListType::ItemCraft, CommonListType::CapsuleCraft,
                          CommonListType::AvatarCraft};
}

// The flag starts false, becomes true as the last step of OnGetRecipesApiAsync and is cleared
// after a craft.
bool UICraftMainViewModel::CanSkipRecipeReload() const { return _recipeListSnapshotValid; }
// Only the flag changes: the rows stay in the lists and on display until the next load refills
// them.
void UICraftMainViewModel::InvalidateCachedRecipeLists() { _recipeListSnapshotValid = false; }

// --- rows ---------------------------------------------------------------------------------------

std::shared_ptr<UIZavoCountDisplayViewModel> UICraftMainViewModel::GetZavoCountDisplayViewModel(const RecipeMaterial& material) {
  auto entry = std::make_shared<UIZavoCountDisplayViewModel>();
  // An unrevealed material gets neither image nor name, but its owned and needed counts are still
  // filled in below and IsFished is false.
  if (const auto& master = material.itemMaster) {
    entry->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(master->smallImageUrl.value_or(std::string()),
                                                                      kiv::PageChanger::PageLifeTimeHandle());
    entry->ZavoName = master->name.value_or(std::string());
  }
  entry->CurrentZavoCount = material.owningQuantity;
  entry->NeededZavoCount = material.requiredQuantity;
  entry->IsFished = material.itemMaster != nullptr;
  return entry;
}

// The match is exact and case-sensitive. This list and the one in ConvertTokenType must stay the
// same: a kind accepted here but unknown there would make BuildRows throw.
bool UICraftMainViewModel::IsTokenCraftRecipeKind(std::string_view kind) noexcept {
  return kind == "UT" || kind == "GT" || kind == "NT";
}

ETokenType UICraftMainViewModel::ConvertTokenType(std::string_view kind) {
  if (kind == "UT") return ETokenType::UT;
  if (kind == "GT") return ETokenType::GT;
  if (kind == "NT") return ETokenType::NT;
  throw std::out_of_range("\"" + std::string(kind) + "\" names no craft token");
}

plat::Decimal UICraftMainViewModel::ParseInvariantAmount(std::string_view text) noexcept {
  // The function is noexcept, so an exception leaving the parser would end the program. The catch
  // turns it into zero, the same answer as for text that does not parse.
  try {
    return plat::TryParse<plat::Decimal>(text, plat::NumberStyles::Float).value_or(plat::Decimal{});
  } catch (...) {
    return plat::Decimal{};
  }
}

float UICraftMainViewModel::ParseInvariantFloat(std::string_view text) noexcept {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The sign is handled by hand because std::from_chars accepts a leading minus but not a leading
  // plus.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // No second sign, and no "inf" or "nan" words: digits, one point, an exponent.
  if (text.empty() || text.front() == '+' || text.front() == '-') return 0.0f;
  // from_chars would accept "inf" and "nan" in the general format, so every letter but the
  // exponent's e is refused first. A lone "e" passes this test and fails in from_chars instead.
  if (std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z' && c != 'e') || (c >= 'A' && c <= 'Z' && c != 'E'); }))
    return 0.0f;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The whole text must be used up: "1,5" stops at the comma after reading 1 and gives 0, not 1. A
  // value too large for a float, such as "1e99", reports an error and gives 0 as well.
  if (error != std::errc() || end != text.data() + text.size()) return 0.0f;
  return negative ? -value : value;
}

// Works on its argument alone and touches no model state. Rows keep the order of the recipes
// within each kind; null recipes and recipes of other kinds make no row.
UICraftMainViewModel::BuiltRows UICraftMainViewModel::BuildRows(const std::vector<std::shared_ptr<Recipe>>& recipes) {
  BuiltRows built;
  for (const auto& recipe : recipes) {
    if (!recipe) continue;
    const std::string kind = recipe->kind.value_or(std::string());
    const std::size_t revealed = CraftVmRevealedCount(*recipe);
    if (kind == "ITEM" && revealed >= 1) {
      built.items.push_back(CraftVmItemRow(*recipe));
    } else if (kind == "TACKLE_BOX" && revealed >= 1) {
      built.capsules.push_back(CraftVmCapsuleRow(*recipe));
    } else if (kind == "AVATAR" && recipe->materials && !recipe->materials->empty() &&
               CraftVmRevealed(recipe->materials->front()) && revealed >= 2) {
      // The order of the materials matters here. Revealed, unrevealed, revealed makes a row, since
      // the first is revealed and the count is 2; unrevealed, revealed, revealed makes none
      // although its count is also 2.
      built.avatars.push_back(MakeAvatarRow(*recipe));
    } else if (IsTokenCraftRecipeKind(kind) && revealed >= 1) {
      built.tokens.push_back(CraftVmTokenRow(*recipe));
      // Reading through materials needs no null test, because a revealed count of at least 1 means
      // the list exists. All of the recipe's entries are copied, unrevealed ones included, and a
      // material used by two recipes appears twice.
      for (const auto& material : *recipe->materials) built.tokenMaterials.push_back(material);
    }
  }
  return built;
}

// Checks no materials itself: the caller decides whether the recipe earns a row. BuildRows applies
// its stricter rule before calling.
std::shared_ptr<UICommonAvatarCraftListItemViewModel> UICraftMainViewModel::MakeAvatarRow(const Recipe& recipe) {
  auto card = CraftVmCard<UIAvatarCraftDetailInfoViewModel>(recipe);
  card->UrlImageViewModel = CraftVmImage(recipe.itemMaster ? recipe.itemMaster->imageUrl : std::nullopt, true);
  card->AvatarName = recipe.name.value_or(std::string());
  auto row = std::make_shared<UICommonAvatarCraftListItemViewModel>();
  row->DetailInfo = std::move(card);
  return row;
}

// --- the recipe load ----------------------------------------------------------------------------

plat::Task<> UICraftMainViewModel::OnGetRecipesApiAsync(bool isForce, plat::CancellationToken token) {
  // Holds the model alive across the awaits below, even if the page drops its last reference
  // meanwhile. The other server operations in this file do the same.
  auto keep = shared_from_this();
  if (!_recipeInfoService) throw std::logic_error("the craft page has no recipe service");
  // The saved choices are loaded first, one after another, because the filters at the end depend
  // on them. A failure in any of these awaits leaves the recipe lists as they were.
  plat::Task<> tokenChoices = LoadSortFilterTokenCraftListDataAsync(token);
  co_await tokenChoices;
  plat::Task<> itemChoices = LoadSortFilterItemCraftListDataAsync(token);
  co_await itemChoices;
  plat::Task<> avatarChoices = LoadSortFilterAvatarCraftListDataAsync(token);
  co_await avatarChoices;
  RecipeInfoEntityList list = co_await _recipeInfoService->GetRecipeInfoAsync(isForce, token);

  std::vector<std::shared_ptr<Recipe>> recipes;
  // An answer without a list is treated as an empty one, so the four lists end up empty rather
  // than keeping old rows.
  if (list.List())
    for (const auto& entity : *list.List()) recipes.push_back(entity.Record());
  // All rows are built in a local before any member changes, so an exception while building leaves
  // the previous lists whole.
  BuiltRows built = BuildRows(recipes);
  // Assigning refills the same vector objects that SetDisplayMode handed to the frame. These
  // copies of the row pointers must come before the moves below, which empty the vectors in built.
  TokenCraftListViewModel.assign(built.tokens.begin(), built.tokens.end());
  ItemCraftListViewModel.assign(built.items.begin(), built.items.end());
  CapsuleCraftListViewModel.assign(built.capsules.begin(), built.capsules.end());
  AvatarCraftListViewModel.assign(built.avatars.begin(), built.avatars.end());
  // The token filter dialog gets the materials of the token recipes that made a row; without that
  // dialog they are dropped.
  if (SortFilterTokenCraftListDialogViewModel)
    SortFilterTokenCraftListDialogViewModel->RecipeMaterialList = std::move(built.tokenMaterials);
  AllTokenCraftListViewModelList = std::move(built.tokens);
  AllItemCraftListViewModelList = std::move(built.items);
  AllCapsuleCraftListViewModelList = std::move(built.capsules);
  AllAvatarCraftListViewModelList = std::move(built.avatars);

  // The filters run only now, when the full rows and the saved choices are both in place. The
  // avatar filter is awaited because it may have to ask the server.
  FilterTokenCraftListData();
  FilterItemCraftListData();
  FilterCapsuleCraftListData();
  plat::Task<> avatars = FilterAvatarCraftListDataAsync(token);
  co_await avatars;
  // Set last, so a first load that fails at any earlier step never counts as complete and
  // CanSkipRecipeReload stays false.
  _recipeListSnapshotValid = true;
}

// --- prepare and perform ------------------------------------------------------------------------

void UICraftMainViewModel::BindPerformRecipeApiActions() {
  // The dialogs are shared and this model holds them, so a strong pointer in their callbacks would
  // form a cycle and keep the model alive after its page has gone.
  const std::weak_ptr<UICraftMainViewModel> weak = weak_from_this();
  auto perform = [weak](RecipeId id, plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    // When the model has gone, a press in the dialog finishes at once and no craft is requested.
    if (!self) return plat::Task<>::CompletedTask();
    return self->OnPerformRecipeApiAsync(std::move(id), std::move(token));
  };
  // Each binding replaces the callback the dialog held before, so the dialogs run the craft on the
  // model that prepared last.
  if (TokenCraftDialogViewModel) TokenCraftDialogViewModel->PerformRecipeApiAction = perform;
  if (ItemCraftDialogViewModel) ItemCraftDialogViewModel->PerformRecipeApiAction = perform;
  if (CapsuleCraftDialogViewModel) CapsuleCraftDialogViewModel->PerformRecipeApiAction = perform;
  if (AvatarCraftDialogViewModel) AvatarCraftDialogViewModel->PerformRecipeApiAction = perform;
}

plat::Task<> UICraftMainViewModel::OnPreparePerformingRecipeApiAsync(RecipeId recipeId, plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (!_recipeInfoService) throw std::logic_error("the craft page has no recipe service");
  // Everything below waits for the answer. If the call fails, the dialogs keep their earlier
  // callbacks and the three result fields keep the values of the previous prepare.
  PreparePerformingRecipeEntity prepared = co_await _recipeInfoService->PreparePerformingRecipeAsync(recipeId, token);
  BindPerformRecipeApiActions();
  const auto& record = prepared.Record();
  // An answer without a record counts as not performable, and the message below then becomes
  // empty.
  IsPerformable = record && record->performable;
  // Each prepare shows its own recipe's image, or none: never the image of an earlier recipe.
  const Recipe* recipe = record ? record->recipe.get() : nullptr;
  if (recipe && recipe->itemMaster)
    ItemImageUrlViewModel = CraftVmImage(recipe->itemMaster->imageUrl, false);
  else
    ItemImageUrlViewModel = nullptr;
  std::string message;
  if (record && record->reasons)
    for (std::size_t i = 0; i < record->reasons->size(); ++i) {
      // The break goes before every reason but the first, and an absent reason still takes its
      // line: "A", none, "B" gives "A", an empty line, then "B".
      if (i != 0) message += '\n';
      message += (*record->reasons)[i].value_or(std::string());
    }
  // Assigned even when there are no reasons, so the message of an earlier recipe does not linger.
  AlertDialogMessage = std::move(message);
}

plat::Task<> UICraftMainViewModel::OnPerformRecipeApiAsync(RecipeId recipeId, plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (!_recipeInfoService) throw std::logic_error("the craft page has no recipe service");
  // If this call throws, nothing below runs: no reveal is filled and the caches and the snapshot
  // flag stay as they were.
  PerformRecipeEntity performed = co_await _recipeInfoService->PerformRecipeAsync(recipeId, token);
  for (const auto& result : performed.PerformRecipeResult) {
    const CraftMaterial* made = result ? result->result.get() : nullptr;
    // An entry without a result is passed over and the rest are still handled. An unknown type
    // name below is ignored too, and the caches are cleared in either case.
    if (!made) continue;
    const std::string typeName = made->typename_.value_or(std::string());
    if (typeName == "Item") {
      const ItemMaster* master = made->itemMaster.get();
      const std::string kind = master ? master->kind.value_or(std::string()) : std::string();
      // The kind can only be non-empty when master exists, so both branches below use master
      // without another null test. Items of other kinds fill no reveal.
      if (kind == "SKILL_ITEM") {
        if (ItemCraftCutSceneViewModel) {
          ItemCraftCutSceneViewModel->UrlImageViewModel = CraftVmImage(master->imageUrl, false);
          ItemCraftCutSceneViewModel->ItemName = master->name.value_or(std::string());
          // SetChanged comes after the fields are filled, here and in the other reveals, so the
          // change is announced with the image and the name already in place.
          ItemCraftCutSceneViewModel->SetChanged();
        }
        // Sent outside the null test, so the craft is counted even when no reveal can be shown.
        kiv::KivAnalytics::SendEventCount("CraftItem");
      } else if (kind == "AVATAR") {
        if (AvatarCraftCutSceneViewModel) {
          AvatarCraftCutSceneViewModel->UrlImageViewModel = CraftVmImage(master->imageUrl, true);
          AvatarCraftCutSceneViewModel->AvatarName = master->name.value_or(std::string());
          AvatarCraftCutSceneViewModel->SetChanged();
        }
        // The rows are matched by the recipe id that was requested, not by the item received. The
        // crafted recipe leaves the lists at once, without waiting for a reload.
        RemoveAvatarCraftRecipeFromLists(recipeId);
      }
    } else if (typeName == "Yield") {
      const std::string type = made->type.value_or(std::string());
      // Tested before ConvertTokenType, which would throw for such a type. The exception would
      // leave this method before the caches are cleared, although the craft has already taken
      // place.
      if (!IsTokenCraftRecipeKind(type)) {
        // The server has crafted already: what it yielded beyond the three tokens is not shown.
        kiv::KivLog::WarningLog("A craft yield of type \"" + type + "\" is not shown.");
        continue;
      }
      // The amount stays the server's text for both the reveal and the event and is not parsed; an
      // absent one is an empty string.
      const std::string amount = made->amount.value_or(std::string());
      if (TokenCraftCutSceneViewModel) {
        TokenCraftCutSceneViewModel->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(ConvertTokenType(type));
        TokenCraftCutSceneViewModel->PriceValue = amount;
        TokenCraftCutSceneViewModel->SetChanged();
      }
      const kiv::AnalyticsEventParameters parameters{{"cp_craft_token_amount", std::any(amount)}};
      kiv::KivAnalytics::SendEventCount("CraftToken", &parameters);
    } else if (typeName == "TackleBox") {
      // The image and name come from the result itself here, while the item branches read them
      // from its item master.
      if (CapsuleCraftCutSceneViewModel) {
        CapsuleCraftCutSceneViewModel->UrlImageViewModel = CraftVmImage(made->imageUrl, false);
        CapsuleCraftCutSceneViewModel->CapsuleName = made->name.value_or(std::string());
        CapsuleCraftCutSceneViewModel->SetChanged();
      }
    }
  }
  // Runs after every answered craft, even one with an empty result list. The first three services
  // are optional and tested; the recipe service was checked at the top.
  if (_pageCommonInfoService) _pageCommonInfoService->ClearInventoryStatsCache();
  if (_ticketInfoService) _ticketInfoService->ClearTicketEntityListCache();
  if (_itemInfoService) {
    _itemInfoService->ClearZavoCollectionCache();
    _itemInfoService->ClearItemEntityListCache();
  }
  // The service's cache and the page's flag go together. With only the cache cleared,
  // CanSkipRecipeReload could still allow the old rows; with only the flag cleared, an unforced
  // load could be answered from the old cache.
  _recipeInfoService->ClearCache();
  InvalidateCachedRecipeLists();
}

plat::Task<> UICraftMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (!_pageCommonInfoService) throw std::logic_error("the craft page has no page-common service");
  const std::shared_ptr<PageCommonInfoDomain> pageCommon = co_await _pageCommonInfoService->GetPageCommonInfoAsync(true, token);
  // Without a header or an answer nothing is set, and the header keeps the balances it had.
  if (PageHeaderViewModel && pageCommon) PageHeaderViewModel->SetBalance(pageCommon->BalanceEntity());
}

void UICraftMainViewModel::RemoveAvatarCraftRecipeFromLists(const RecipeId& recipeId) {
  // The invalid id returns before either list is searched.
  if (!recipeId.IsValid()) return;
  // Both lists hold their own pointer to the row. If it stayed in the full list, the next filter
  // run could bring the crafted avatar back on display. The full list is unset before the first
  // load, hence the test.
  if (AllAvatarCraftListViewModelList) CraftVmRemoveRecipe(*AllAvatarCraftListViewModelList, recipeId);
  CraftVmRemoveRecipe(AvatarCraftListViewModel, recipeId);
}

}  // namespace nerolu
