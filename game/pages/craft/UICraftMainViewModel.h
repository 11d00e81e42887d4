#pragma once
// UICraftMainViewModel: the craft page's view model. It builds the four recipe lists
// (tokens, skill items, capsules, avatars) from the recipe service's list, narrows them by
// the player's filter choices (kept in three save files), runs a craft as the server's
// two steps (prepare, then perform), fills the shared craft dialogs and reveals, clears
// the caches a craft makes stale and refreshes the header's balances.
//
// Row rules: a recipe makes at most one row, and only when at least one of its materials
// is revealed (carries its item master); an avatar recipe in the unfiltered list also
// needs its first material revealed and at least two revealed. The four display lists are
// never replaced (loads and filters refill them in place); the All lists are new at each
// completed load and share their rows with the display lists.
//
// Every server call goes through a virtual operation, which the offline twin
// UICraftTestMainViewModel overrides. Failures reach the caller unchanged.
//
//   auto vm = UICraftMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", parameter, token);
//   co_await vm->OnGetRecipesApiAsync(false, token);     // rows in vm->TokenCraftListViewModel ...
//   co_await vm->OnPreparePerformingRecipeApiAsync(id, token);
//   // the dialog's decision runs vm->OnPerformRecipeApiAsync(id, token)

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "game/pages/craft/UICraftDisplayMode.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "platform/numeric/Decimal.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class ItemInfoService;
class PageCommonInfoService;
class RecipeInfoService;
class TicketInfoService;
struct Recipe;
struct RecipeMaterial;
class UIAvatarCraftCutSceneViewModel;
class UIAvatarCraftDialogViewModel;
class UICapsuleCraftCutSceneViewModel;
class UICapsuleCraftDialogViewModel;
class UICommonAvatarCraftListItemViewModel;
class UICommonCapsuleCraftListItemViewModel;
class UICommonItemCraftListItemViewModel;
class UICommonListFrameViewModel;
class UICommonTokenCraftListItemViewModel;
class UIItemCraftCutSceneViewModel;
class UIItemCraftDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UISortFilterAvatarCraftListDialogViewModel;
class UISortFilterItemCraftListDialogViewModel;
class UISortFilterTokenCraftListDialogViewModel;
class UITokenCraftCutSceneViewModel;
class UITokenCraftDialogViewModel;
class UIUrlImageViewModel;
class UIZavoCountDisplayViewModel;

class UICraftMainViewModel : public kiv::UIMainViewModelBase, public std::enable_shared_from_this<UICraftMainViewModel> {
 public:
  using TokenRows = std::vector<std::shared_ptr<UICommonTokenCraftListItemViewModel>>;
  using ItemRows = std::vector<std::shared_ptr<UICommonItemCraftListItemViewModel>>;
  using CapsuleRows = std::vector<std::shared_ptr<UICommonCapsuleCraftListItemViewModel>>;
  using AvatarRows = std::vector<std::shared_ptr<UICommonAvatarCraftListItemViewModel>>;

  /// The recipe id that names no recipe.
  static constexpr std::string_view InvalidRecipeId = "-1";

  /// The page scope's factory: online this class, offline UICraftTestMainViewModel; either
  /// way its collaborators come from the resolver.
  [[nodiscard]] static std::shared_ptr<UICraftMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UICraftMainViewModel();
  ~UICraftMainViewModel() override;

  /// Takes the shared view models and services from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models ---------------------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UISortFilterTokenCraftListDialogViewModel> SortFilterTokenCraftListDialogViewModel;
  std::shared_ptr<UISortFilterItemCraftListDialogViewModel> SortFilterItemCraftListDialogViewModel;
  std::shared_ptr<UISortFilterAvatarCraftListDialogViewModel> SortFilterAvatarCraftListDialogViewModel;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  std::shared_ptr<UITokenCraftDialogViewModel> TokenCraftDialogViewModel;
  std::shared_ptr<UIItemCraftDialogViewModel> ItemCraftDialogViewModel;
  std::shared_ptr<UICapsuleCraftDialogViewModel> CapsuleCraftDialogViewModel;
  std::shared_ptr<UIAvatarCraftDialogViewModel> AvatarCraftDialogViewModel;
  std::shared_ptr<UITokenCraftCutSceneViewModel> TokenCraftCutSceneViewModel;
  std::shared_ptr<UIItemCraftCutSceneViewModel> ItemCraftCutSceneViewModel;
  std::shared_ptr<UICapsuleCraftCutSceneViewModel> CapsuleCraftCutSceneViewModel;
  std::shared_ptr<UIAvatarCraftCutSceneViewModel> AvatarCraftCutSceneViewModel;

  // --- the page's state ---------------------------------------------------------------------
  /// The list the page starts on; nothing changes it after construction.
  UICraftDisplayMode DisplayMode = UICraftDisplayMode::TokenCraft;
  /// The tackle list tab the back button returns to (copied from the page parameter).
  UITackleListDisplayMode ReturnToTackleListDisplayMode = UITackleListDisplayMode::ZavoMode;
  /// The rows shown; these objects are never replaced.
  TokenRows TokenCraftListViewModel;
  ItemRows ItemCraftListViewModel;
  CapsuleRows CapsuleCraftListViewModel;
  AvatarRows AvatarCraftListViewModel;
  /// Every row of the last completed load, unfiltered (unset before the first).
  std::optional<TokenRows> AllTokenCraftListViewModelList;
  std::optional<ItemRows> AllItemCraftListViewModelList;
  std::optional<CapsuleRows> AllCapsuleCraftListViewModelList;
  std::optional<AvatarRows> AllAvatarCraftListViewModelList;
  /// The last prepare's answers: whether the recipe can be crafted now, its reasons joined
  /// with "\n", and the image of its item master (none when it carries none).
  bool IsPerformable = false;
  std::string AlertDialogMessage;
  std::shared_ptr<UIUrlImageViewModel> ItemImageUrlViewModel;

  // --- the page's operations ----------------------------------------------------------------
  /// Applies the page parameter, sets up footer and header, then SetDisplayMode.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// True while the lists hold a completed load that no craft has made stale.
  [[nodiscard]] virtual bool CanSkipRecipeReload() const;
  virtual void InvalidateCachedRecipeLists();
  /// Loads the three filter choices, then the recipes (isForce: from the server), and
  /// rebuilds and filters all four lists.
  virtual plat::Task<> OnGetRecipesApiAsync(bool isForce, plat::CancellationToken token);
  virtual void FilterTokenCraftListData();
  virtual void FilterItemCraftListData();
  virtual void FilterCapsuleCraftListData();
  /// With genders chosen, asks the server for their avatar recipes (every run).
  virtual plat::Task<> FilterAvatarCraftListDataAsync(plat::CancellationToken token);
  /// The server's preview of one craft; binds the four dialogs' perform to this model.
  virtual plat::Task<> OnPreparePerformingRecipeApiAsync(RecipeId recipeId, plat::CancellationToken token);
  /// Crafts on the server, fills the reveals, clears the stale caches.
  virtual plat::Task<> OnPerformRecipeApiAsync(RecipeId recipeId, plat::CancellationToken token);
  /// The header's balances, always from the server.
  virtual plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token);
  /// Drops the rows of one avatar recipe (nothing for the invalid id).
  virtual void RemoveAvatarCraftRecipeFromLists(const RecipeId& recipeId);

  void ApplyCraftPageParameter(const std::any& parameter);
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
  /// Points the list frame at DisplayMode's list and names the four kinds it creates.
  void SetDisplayMode();

  /// The saved choices (defaults without a file) into the filter dialog's view model.
  plat::Task<> LoadSortFilterTokenCraftListDataAsync(plat::CancellationToken token);
  plat::Task<> LoadSortFilterItemCraftListDataAsync(plat::CancellationToken token);
  plat::Task<> LoadSortFilterAvatarCraftListDataAsync(plat::CancellationToken token);
  /// The filter dialog's choices into the save file (read, copy in, write).
  plat::Task<> SaveSortFilterTokenCraftListDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSortFilterItemCraftListDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSortFilterAvatarCraftListDataAsync(plat::CancellationToken token);

  /// One zavo-count entry of a material.
  [[nodiscard]] static std::shared_ptr<UIZavoCountDisplayViewModel> GetZavoCountDisplayViewModel(const RecipeMaterial& material);
  /// "UT", "GT" and "NT".
  [[nodiscard]] static bool IsTokenCraftRecipeKind(std::string_view kind) noexcept;
  /// "UT", "GT", "NT" as token types; any other text throws std::out_of_range.
  [[nodiscard]] static ETokenType ConvertTokenType(std::string_view kind);
  /// A number text read the invariant way (sign, digits, point, exponent, surrounding
  /// blanks); 0 for anything else.
  [[nodiscard]] static float ParseInvariantFloat(std::string_view text) noexcept;
  /// A token amount text read the same invariant way, exactly (every digit the decimal
  /// holds); 0 for anything else, a value beyond the decimal's range included.
  [[nodiscard]] static plat::Decimal ParseInvariantAmount(std::string_view text) noexcept;

  /// The rows one recipe list makes (the recipe load's rules), and an avatar row by the
  /// gender filter's rule (one revealed material suffices).
  struct BuiltRows {
    TokenRows tokens;
    ItemRows items;
    CapsuleRows capsules;
    AvatarRows avatars;
    std::vector<std::shared_ptr<RecipeMaterial>> tokenMaterials;
  };
  [[nodiscard]] static BuiltRows BuildRows(const std::vector<std::shared_ptr<Recipe>>& recipes);
  [[nodiscard]] static std::shared_ptr<UICommonAvatarCraftListItemViewModel> MakeAvatarRow(const Recipe& recipe);

 protected:
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;
  std::shared_ptr<RecipeInfoService> _recipeInfoService;
  std::shared_ptr<TicketInfoService> _ticketInfoService;
  std::shared_ptr<ItemInfoService> _itemInfoService;
  bool _recipeListSnapshotValid = false;

  /// Binds the four dialogs' perform to the virtual OnPerformRecipeApiAsync of this model.
  void BindPerformRecipeApiActions();
};

}  // namespace nerolu
