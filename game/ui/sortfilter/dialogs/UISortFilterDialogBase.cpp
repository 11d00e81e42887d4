/*
 * Drives a sort and filter dialog from layout paths to a chosen result. ReadSortFilterFields
 * stores component paths, Awake hooks the clicks up, and OpenSortFilterAsync prepares the model
 * and the help pop-ups before binding. ShowSelectionAsync copies the model into the controls, and
 * OnChangeViewModel copies the controls back when the decision is made. Model data is reached
 * through the pointers of a SortFilterModelView, where a null pointer means that the dialog lacks
 * that field. Filter lists, button groups and click callbacks are matched by group position, so
 * those positions must stay stable.
 */
#include "game/ui/sortfilter/dialogs/UISortFilterDialogBase.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

// Resolves a link against its owner at the moment of use, and treats a target that is no longer
// alive like a missing one. Callers therefore need just one null test, and should not keep the
// result across a wait without testing IsAlive again.
template <class T>
std::shared_ptr<T> LiveDialogLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  auto target = link.Get(owner);
  return target && target->IsAlive() ? target : nullptr;
}

// The owner passed here is the dialog being copied from, because the link belongs to that dialog.
template <class T>
kiv::ComponentLink<T> CopyDialogLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

template <class T>
std::vector<kiv::ComponentLink<T>> CopyDialogLinks(const std::vector<kiv::ComponentLink<T>>& links,
                                                   const plat::Component& owner) {
  std::vector<kiv::ComponentLink<T>> copy;
  for (const auto& link : links) copy.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copy;
}

constexpr const char* kHelpTable = "HelpString";

}  // namespace

// The page grows by one row's height for every three buttons past 24. With 25 buttons, (25 - 22) /
// 3 is 1, giving 110 + 1030 = 1140; 27 buttons still give 1140, and 28 give 1250. The subtraction
// is unsigned, and the early return for 24 or fewer keeps it from wrapping around.
float ZavoFilterPageHeight(std::size_t buttonCount, float currentHeight) {
  constexpr std::size_t kMaxButtonCount = 24;
  constexpr std::int32_t kButtonHeight = 110;
  constexpr std::int32_t kDefaultHeight = 1030;
  if (buttonCount <= kMaxButtonCount) return currentHeight;
  const auto rows = static_cast<std::int32_t>((buttonCount - 22) / 3);
  return static_cast<float>(rows * kButtonHeight + kDefaultHeight);
}

std::vector<std::shared_ptr<UIZavoFilterButtonViewModel>> ZavoFilterButtonModels(
    const std::vector<std::shared_ptr<ItemMaster>>& masters) {
  // id text -> the last master of that id; std::map orders by the id's text.
  std::map<std::string, std::shared_ptr<ItemMaster>> byId;
  // Null masters are passed over, and masters without an id share the empty key, so one button
  // stands for all of them. Keys compare as text: ids "9", "10" and "2" come out as "10", "2",
  // "9".
  for (const auto& master : masters)
    if (master) byId[master->id.value_or(std::string())] = master;
  std::vector<std::shared_ptr<UIZavoFilterButtonViewModel>> models;
  models.reserve(byId.size());
  for (const auto& [id, master] : byId) {
    auto model = std::make_shared<UIZavoFilterButtonViewModel>();
    model->ZavoName = master->name.value_or(std::string());
    model->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(master->smallImageUrl.value_or(std::string()));
    models.push_back(std::move(model));
  }
  return models;
}

// A member left out of this list is silently default-initialised in the copy, so each new link or
// layout field has to be added here. The click callbacks are not copied here: those set in Awake
// point weakly at the dialog that made them.
UISortFilterDialogBase::UISortFilterDialogBase(const UISortFilterDialogBase& other)
    : kiv::UIDialogBase(other),
      sortFilterTab(CopyDialogLink(other.sortFilterTab, other)),
      sortArea(CopyDialogLink(other.sortArea, other)),
      filterArea(CopyDialogLink(other.filterArea, other)),
      sortDisplayButtons(CopyDialogLinks(other.sortDisplayButtons, other)),
      touchGuard(CopyDialogLink(other.touchGuard, other)),
      filterButtonGroups(CopyDialogLinks(other.filterButtonGroups, other)),
      filterSlider(CopyDialogLink(other.filterSlider, other)),
      scrollAreaBgRect(CopyDialogLink(other.scrollAreaBgRect, other)),
      scrollAreaRect(CopyDialogLink(other.scrollAreaRect, other)),
      checkBoxSelectedImage(CopyDialogLink(other.checkBoxSelectedImage, other)),
      touchGuardOverlay(CopyDialogLink(other.touchGuardOverlay, other)),
      reelLureIconSpriteAsset(other.reelLureIconSpriteAsset),
      buttonBindings(other.buttonBindings) {
  // The map is filled entry by entry because each link has to go through CopyDialogLink.
  for (const auto& [field, link] : other.helpPopups) helpPopups.emplace(field, CopyDialogLink(link, other));
}

// Missing keys and values of the wrong type are ignored, leaving the field as it was.
// DialogLayout() is virtual and decides which pop-up keys are read, so the dialog must be fully
// constructed by now.
void UISortFilterDialogBase::ReadSortFilterFields(UISortFilterDialogBase& d, const nlohmann::json& j) {
  const auto link = [&](const char* key, auto& target) {
    if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
  };
  // An array replaces the whole list. Entries that are not strings are dropped and later ones move
  // up, which changes the group positions that the filter lists rely on; a string path that
  // resolves to nothing keeps its slot.
  const auto links = [&](const char* key, auto& target) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    target.clear();
    for (const auto& path : *it)
      if (path.is_string()) target.emplace_back().SetPath(path.get<std::string>());
  };
  link("sortFilterTab", d.sortFilterTab);
  link("sortArea", d.sortArea);
  link("filterArea", d.filterArea);
  links("sortDisplayButtons", d.sortDisplayButtons);
  link("touchGuard", d.touchGuard);
  links("filterButtonGroups", d.filterButtonGroups);
  link("filterSlider", d.filterSlider);
  link("scrollAreaBgRect", d.scrollAreaBgRect);
  link("scrollAreaRect", d.scrollAreaRect);
  link("checkBoxSelectedImage", d.checkBoxSelectedImage);
  link("touchGuardOverlay", d.touchGuardOverlay);
  // Indexing the map creates an entry for each pop-up of the layout, even when the data holds no
  // path for it; HelpPopup then finds a link that has no path set.
  for (const auto& popup : d.DialogLayout().popups) link(popup.field, d.helpPopups[popup.field]);
  if (const auto it = j.find("reelLureIconSpriteAsset"); it != j.end() && it->is_string())
    d.reelLureIconSpriteAsset = it->get<std::string>();
  // Bindings are merged by handler name, so an entry read later replaces the path of the same name
  // and leaves the others alone.
  if (const auto it = j.find("buttons"); it != j.end() && it->is_object())
    for (const auto& [name, path] : it->items())
      if (path.is_string()) d.buttonBindings[name] = path.get<std::string>();
}

void UISortFilterDialogBase::Awake() {
  kiv::UIDialogBase::Awake();
  // The decision button has its own link from the dialog base and does not depend on the "buttons"
  // data.
  ListenButton(DecisionButtonLink(), [](kiv::UIDialogBase& d) { static_cast<UISortFilterDialogBase&>(d).OnClickDecision(); });
  for (const auto& [name, path] : buttonBindings) {
    kiv::ComponentLink<plat::Button> button;
    button.SetPath(path);
    // The handler name is copied into the callback, which may run long after this loop. RunHandler
    // looks it up at each click, so an unknown name simply does nothing.
    ListenButton(button, [name = name](kiv::UIDialogBase& d) { static_cast<UISortFilterDialogBase&>(d).RunHandler(name); });
  }
  // A click on a sort option clears the selected ones first, then selects its own.
  const auto weak = WeakSelfOf(*this);
  for (const auto& option : SortOptions()) {
    // The order matters: clearing deselects every option whose OwnSelect is set, so doing it
    // second would also undo the option just clicked. The option is held weakly because it owns
    // this callback, and a strong pointer would make it keep itself alive.
    option->OnClickFromLayout = [weak, weakOption = std::weak_ptr<UISortDisplayButton>(option)] {
      const auto self = weak.lock();
      const auto own = weakOption.lock();
      if (!self || !own || !self->IsAlive()) return;
      self->OnClickSortDisplayOrder();
      own->OnClickButton();
    };
  }
  const auto groups = FilterGroups();
  // The callback carries the group's position, the same index that selects its list in
  // SortFilterModelView. Buttons created later are given the same callback in ShowSelectionAsync.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!groups[g]) continue;  // a group path the template does not hold: that group is left out
    for (const auto& button : groups[g]->Buttons())
      button->OnAfterClick = [weak, g] {
        if (const auto self = weak.lock(); self && self->IsAlive()) self->AfterFilterClick(static_cast<int>(g));
      };
  }
}

// --- reading -------------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<UISortDisplayButton>> UISortFilterDialogBase::SortOptions() const {
  // Options that cannot be resolved are dropped, so an index here need not match one in
  // sortDisplayButtons. Callers identify options by key or by OwnSelect instead.
  std::vector<std::shared_ptr<UISortDisplayButton>> options;
  for (const auto& link : sortDisplayButtons)
    if (auto o = LiveDialogLink(link, *this)) options.push_back(std::move(o));
  return options;
}

std::vector<std::shared_ptr<UIFilterButtonGroup>> UISortFilterDialogBase::FilterGroups() const {
  // Unlike SortOptions, this keeps a null slot for a group that cannot be resolved, so that later
  // groups stay aligned with their lists. Callers must test each entry.
  std::vector<std::shared_ptr<UIFilterButtonGroup>> groups;
  for (const auto& link : filterButtonGroups) groups.push_back(LiveDialogLink(link, *this));
  return groups;
}

std::shared_ptr<UIHelpPopup> UISortFilterDialogBase::HelpPopup(const std::string& field) const {
  const auto it = helpPopups.find(field);
  return it == helpPopups.end() ? nullptr : LiveDialogLink(it->second, *this);
}

bool UISortFilterDialogBase::IsCheckMarkShown() const {
  // A missing check mark reads as unchecked.
  const auto mark = LiveDialogLink(checkBoxSelectedImage, *this);
  return mark && mark->gameObject().activeSelf();
}

void UISortFilterDialogBase::ShowObject(const kiv::ComponentLink<plat::Transform>& link, bool shown) const {
  if (const auto t = LiveDialogLink(link, *this)) t->gameObject().SetActive(shown);
}

const SortFilterPopupLayout* UISortFilterDialogBase::PopupLayout(const std::string& field) const {
  // The returned pointer refers to an element of the layout itself, and OnClickIBtn compares its
  // address. DialogLayout() must therefore return the same object on each call.
  for (const auto& popup : DialogLayout().popups)
    if (field == popup.field) return &popup;
  return nullptr;
}

// Keeps the scroll area Margin (60) taller than its background: a background of 1140 gives an area
// of 1200. If one of the two rectangles is missing, the other is still sized.
void UISortFilterDialogBase::SetFilterPageHeight(float bgHeight) {
  const auto bg = LiveDialogLink(scrollAreaBgRect, *this);
  if (bg) bg->sizeDelta.y = bgHeight;
  const float shown = bg ? bg->sizeDelta.y : bgHeight;
  if (const auto area = LiveDialogLink(scrollAreaRect, *this)) area->sizeDelta.y = shown + static_cast<float>(Margin);
}

// --- opening and showing ------------------------------------------------------------------------------------

void UISortFilterDialogBase::BuildZavoButtons(SortFilterModelView& view) {
  // Only the group's view model is replaced here, through the pointer into the dialog's model. The
  // buttons themselves are made from it later, in ShowSelectionAsync.
  if (!view.zavoGroup) return;
  auto group = std::make_shared<UIZavoFilterButtonGroupViewModel>();
  group->ZavoFilterButtonViewModelList = ZavoFilterButtonModels(ZavoMasters());
  const std::size_t count = group->ZavoFilterButtonViewModelList.size();
  *view.zavoGroup = std::move(group);
  const auto bg = LiveDialogLink(scrollAreaBgRect, *this);
  // The current height is passed in so that 24 or fewer buttons leave the background as it is,
  // while the scroll area is still brought to that height plus the margin.
  SetFilterPageHeight(ZavoFilterPageHeight(count, bg ? bg->sizeDelta.y : 0.0f));
}

void UISortFilterDialogBase::InitializeHelpPopup() {
  const SortFilterModelView view = ModelView();
  const auto& popups = DialogLayout().popups;
  bool grows = false;
  for (std::size_t i = 0; i < popups.size(); ++i) {
    // The view may list fewer pop-ups than the layout, or hold null models, so both are checked
    // before the text is set. The pop-up object is hidden in either case.
    if (i < view.popups.size() && view.popups[i])
      view.popups[i]->PopupStringContent = kiv::KivLocalize::Str(kHelpTable, popups[i].key);
    if (const auto popup = HelpPopup(popups[i].field)) popup->gameObject().SetActive(false);
    // An overlap of zero or more marks a pop-up that can enlarge the page; a negative one never
    // does. One such pop-up is enough for the page to start at the layout's default height.
    grows = grows || popups[i].overlap >= 0;
  }
  if (grows) SetFilterPageHeight(static_cast<float>(DialogLayout().defaultScrollAreaHeight));
}

plat::Task<> UISortFilterDialogBase::OpenSortFilterAsync(plat::CancellationToken token) {
  // Holds the dialog for the whole coroutine, since the code after each wait still uses its
  // members.
  const auto keepAlive = SharedSelf();
  const auto weak = WeakSelfOf(*this);
  if (DialogLayout().hasSort) {
    if (const auto tab = LiveDialogLink(sortFilterTab, *this)) {
      // The tab keeps these callbacks, so they hold the dialog weakly and do nothing once it is
      // gone.
      tab->OnClickFirstButtonAction = [weak] {
        if (const auto self = weak.lock()) self->OnSelectSort();
      };
      tab->OnClickSecondButtonAction = [weak] {
        if (const auto self = weak.lock()) self->OnSelectFilter();
      };
    }
  }
  SortFilterModelView view = ModelView();
  // Without a view model the tabs still work, but no pop-up is prepared and nothing is bound.
  if (!view.model) co_return;
  if (DialogLayout().buildsZavoButtons) BuildZavoButtons(view);
  InitializeHelpPopup();
  const auto& popups = DialogLayout().popups;
  // The icon set has to be in each model before InitializeViewAsync receives that model below.
  for (std::size_t i = 0; i < popups.size() && i < view.popups.size(); ++i)
    if (popups[i].usesIconSet && view.popups[i]) view.popups[i]->IconSpriteAsset = reelLureIconSpriteAsset;
  std::vector<plat::Task<>> inits;
  for (std::size_t i = 0; i < popups.size() && i < view.popups.size(); ++i)
    if (const auto popup = HelpPopup(popups[i].field)) inits.push_back(popup->InitializeViewAsync(view.popups[i], token));
  plat::Task<> all = plat::WhenAll(std::move(inits));
  co_await all;
  // Binding comes last because it forces a first update: by then the zavo group model and the
  // pop-ups must be ready for ShowSelectionAsync to use.
  plat::Task<> bind = BindModelAsync(token);
  co_await bind;
}

// Returns the controls to their unfiltered state: the mint slider spans 0 to 7, availability goes
// to 10 and the group buttons are reset. The view model is not written here, so a reset reaches it
// only through OnChangeViewModel. Sort options are left alone; ResetSortDisplayButton handles
// those.
void UISortFilterDialogBase::ResetSortFilter() {
  const auto& layout = DialogLayout();
  if (layout.hasMintSlider)
    if (const auto slider = LiveDialogLink(filterSlider, *this)) {
      slider->SetBottomValue(MintTimesMin);
      slider->SetTopValue(MintTimesMax);
    }
  if (layout.hasAvailabilitySlider)
    if (const auto slider = LiveDialogLink(filterSlider, *this)) slider->SetAvailabilityValue(AvailabilityAll);
  for (const auto& group : FilterGroups())
    if (group) group->ResetStateButtons();
  AfterResetSortFilter();
}

void UISortFilterDialogBase::ResetSortDisplayButton() {
  for (const auto& option : SortOptions()) option->SetInactiveRadioButton();
}

void UISortFilterDialogBase::SetSelectedStateForFilter(const std::vector<std::string>& filterDisplayList,
                                                       int filterButtonGroupIdx) {
  // An index outside the groups or an unresolved group is ignored. Keys without a matching button
  // are skipped, and a key shared by several buttons selects each of them.
  const auto groups = FilterGroups();
  if (filterButtonGroupIdx < 0 || filterButtonGroupIdx >= static_cast<int>(groups.size())) return;
  const auto& group = groups[static_cast<std::size_t>(filterButtonGroupIdx)];
  if (!group) return;
  for (const auto& key : filterDisplayList)
    for (const auto& button : group->Buttons())
      if (button->FilterDisplayButton() == key) button->SetSelectedState();
}

plat::Task<> UISortFilterDialogBase::ShowSelectionAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const SortFilterModelView view = ModelView();
  if (!view.model) co_return;
  const auto& layout = DialogLayout();
  // When the layout does not show the selection, only the check mark below is updated.
  if (layout.showsSelection) {
    ResetSortFilter();
    if (layout.hasSort) {
      ResetSortDisplayButton();
      // Calls the option's own click method, not OnClickFromLayout, as the options have just been
      // cleared. The first option with the stored key wins, and an unknown key leaves none
      // selected.
      if (view.sortKey)
        for (const auto& option : SortOptions())
          if (option->SortDisplayButton() == *view.sortKey) {
            option->OnClickButton();
            break;
          }
    }
    if (layout.buildsZavoButtons && view.zavoGroup) {
      // A copy of the shared pointer keeps this group model alive across the waits, even if the
      // view model is given another one meanwhile.
      const auto groupModel = *view.zavoGroup;
      for (const auto& group : FilterGroups()) {
        if (!group) continue;
        plat::Task<> init = group->InitializeAsync(groupModel, token);
        co_await init;
      }
      // The dialog may have been destroyed during the waits; keepAlive preserves the memory, not
      // the live component.
      if (!IsAlive()) co_return;
      // The new buttons take the dialog's click rule as the layout's do.
      const auto weak = WeakSelfOf(*this);
      const auto groups = FilterGroups();
      for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g])
          for (const auto& button : groups[g]->Buttons())
            if (!button->OnAfterClick)
              button->OnAfterClick = [weak, g] {
                if (const auto self = weak.lock(); self && self->IsAlive()) self->AfterFilterClick(static_cast<int>(g));
              };
    }
    // Selections are applied after the zavo buttons exist, since SetSelectedStateForFilter can
    // only mark buttons that its group already holds.
    for (std::size_t g = 0; g < view.lists.size(); ++g)
      if (view.lists[g] && !view.lists[g]->empty()) SetSelectedStateForFilter(*view.lists[g], static_cast<int>(g));
    if (const auto slider = LiveDialogLink(filterSlider, *this)) {
      if (layout.hasMintSlider && view.mintBottom && view.mintTop) {
        slider->SetBottomValue(*view.mintBottom);
        slider->SetTopValue(*view.mintTop);
        slider->FillImageControl();
      }
      // A missing isSaveFilter counts as false. The value passes through AvailabilityToShow, so a
      // dialog may display something other than what is stored.
      if (layout.hasAvailabilitySlider && view.availability)
        slider->SetAvailabilityValue(AvailabilityToShow(*view.availability, view.isSaveFilter && *view.isSaveFilter));
    }
    AfterShowSelection();
  }
  if (view.isSaveFilter) {
    const bool shown = *view.isSaveFilter;
    ShowObject(checkBoxSelectedImage, shown);
  }
}

void UISortFilterDialogBase::OnChangeViewModel() {
  SortFilterModelView view = ModelView();
  // Returning before the touch guard is shown means that it is never left on.
  if (!view.model) return;
  const auto& layout = DialogLayout();
  ShowObject(touchGuard, true);
  // Lists are emptied first, so the result replaces the old selection instead of adding to it. A
  // list whose group cannot be resolved ends up empty.
  for (auto* list : view.lists)
    if (list) list->clear();
  // With no option selected, the stored sort key keeps its earlier value.
  if (layout.hasSort && view.sortKey)
    for (const auto& option : SortOptions())
      if (option->OwnSelect) {
        *view.sortKey = option->SortDisplayButton();
        break;
      }
  const auto groups = FilterGroups();
  // Stops at the shorter of the two sequences. If the buttons "A" and "C" of group 1 are selected,
  // lists[1] becomes {"A", "C"}, in button order and not in the order of the clicks.
  for (std::size_t g = 0; g < groups.size() && g < view.lists.size(); ++g) {
    if (!groups[g] || !view.lists[g]) continue;
    for (const auto& button : groups[g]->Buttons())
      if (button->OwnSelect) view.lists[g]->push_back(button->FilterDisplayButton());
  }
  if (const auto slider = LiveDialogLink(filterSlider, *this)) {
    if (layout.hasMintSlider && view.mintTop && view.mintBottom) {
      *view.mintTop = slider->TopValue();
      *view.mintBottom = slider->BottomValue();
    }
    if (layout.hasAvailabilitySlider && view.availability) *view.availability = slider->AvailabilityValue();
  }
  // Only layouts with this flag store the check mark on decision; checkBoxStoresAtOnce makes
  // OnClickCheckBox store it at each click.
  if (layout.decisionStoresSaveFilter && view.isSaveFilter) *view.isSaveFilter = IsCheckMarkShown();
  ShowObject(touchGuard, false);
}

// --- handlers ------------------------------------------------------------------------------------------------------

void UISortFilterDialogBase::OnSelectSort() {
  ShowObject(sortArea, true);
  ShowObject(filterArea, false);
}

void UISortFilterDialogBase::OnSelectFilter() {
  ShowObject(filterArea, true);
  ShowObject(sortArea, false);
}

void UISortFilterDialogBase::OnClickSortDisplayOrder() {
  for (const auto& option : SortOptions())
    if (option->OwnSelect) option->SetInactiveRadioButton();
}

void UISortFilterDialogBase::OnClickReset() { ResetSortFilter(); }

void UISortFilterDialogBase::OnClickCheckBox() {
  const bool shown = !IsCheckMarkShown();
  ShowObject(checkBoxSelectedImage, shown);
  if (!DialogLayout().checkBoxStoresAtOnce) return;
  SortFilterModelView view = ModelView();
  if (view.isSaveFilter) *view.isSaveFilter = shown;
}

void UISortFilterDialogBase::OnClickDecision() {
  // Only the first press of a showing counts, as for the cancel button.
  if (!TryDecide()) return;
  // The task holds the dialog weakly until it starts, then strongly through self until closing is
  // finished.
  ViewTasks().Start([weak = WeakSelfOf(*this)](plat::CancellationToken scopeToken) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> decide = self->OnClickDecisionImplAsync(scopeToken);
    co_await decide;
  });
}

plat::Task<> UISortFilterDialogBase::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  // The selection has to be in the view model before the dialog closes with the Decision result.
  OnChangeViewModel();
  plat::Task<> close = CloseAsync(kiv::UIDialogResult::Decision, nullptr, std::move(token));
  co_await close;
}

void UISortFilterDialogBase::OnClickIBtn(const std::string& popupField) {
  const auto popup = HelpPopup(popupField);
  const SortFilterPopupLayout* popupLayout = PopupLayout(popupField);
  if (!popup || !popupLayout) return;
  // The toggle comes before the overlap test, so pop-ups that never enlarge the page still open
  // and close.
  popup->gameObject().SetActive(!popup->gameObject().activeSelf());
  if (popupLayout->overlap < 0) return;
  SortFilterModelView view = ModelView();
  std::shared_ptr<UIHelpPopupViewModel> model;
  const auto& popups = DialogLayout().popups;
  // The pop-up's index in the layout is recovered by address, because the models in the view are
  // stored in that same order.
  for (std::size_t i = 0; i < popups.size() && i < view.popups.size(); ++i)
    if (&popups[i] == popupLayout) model = view.popups[i];
  if (!model) return;
  // Bound to the dialog's destruction: a dialog gone first leaves no wait behind.
  ViewTasks().Start(
      [weak = WeakSelfOf(*this)](plat::CancellationToken scopeToken, std::shared_ptr<UIHelpPopup> shown,
                                 std::shared_ptr<UIHelpPopupViewModel> shownModel, std::int32_t overlap) -> plat::Task<> {
        const auto self = weak.lock();
        if (!self) co_return;
        plat::Task<> grow = self->GrowFilterPageAsync(std::move(shown), std::move(shownModel), overlap, scopeToken);
        co_await grow;
      },
      popup, model, popupLayout->overlap);
}

plat::Task<> UISortFilterDialogBase::GrowFilterPageAsync(std::shared_ptr<UIHelpPopup> popup,
                                                         std::shared_ptr<UIHelpPopupViewModel> model,
                                                         std::int32_t overlap, plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const UIHelpPopupViewModel* watched = model.get();
  // The background height is read only after the model reports IsSetLayout, checked at the Update
  // timing. The raw pointer stays valid because the model parameter owns the object throughout the
  // wait.
  co_await plat::WaitUntil([&watched] { return watched->IsSetLayout; }, plat::PlayerLoopTiming::Update, token);
  if (!IsAlive() || !popup->IsAlive()) co_return;
  // The overlap is the part of the pop-up that already fits in the default page. With a default of
  // 1030, an overlap of 30 and a pop-up 400 high, the background becomes 1400 and the scroll area
  // 1460.
  SetFilterPageHeight(popup->BgHeight() + static_cast<float>(DialogLayout().defaultScrollAreaHeight - overlap));
}

// Uses the same default height as InitializeHelpPopup, and the scroll area follows with its
// margin.
void UISortFilterDialogBase::OnOutClickIBtn() { SetFilterPageHeight(static_cast<float>(DialogLayout().defaultScrollAreaHeight)); }

bool UISortFilterDialogBase::RunHandler(const std::string& name) {
  // Returning true means that the name was recognised, not that anything changed: a tab name
  // counts as handled even when the tab cannot be resolved.
  if (name == "OnClickReset") {
    OnClickReset();
  } else if (name == "OnClickCheckBox") {
    OnClickCheckBox();
  } else if (name == "OnClickDecision") {
    OnClickDecision();
  } else if (name == "OnSelectSort" && DialogLayout().hasSort) {
    // The click goes through the tab control, which holds the callbacks to OnSelectSort and
    // OnSelectFilter set in OpenSortFilterAsync. In a layout without a sort half, both names fall
    // through to the checks below.
    if (const auto tab = LiveDialogLink(sortFilterTab, *this)) tab->OnClickFirstButton();
  } else if (name == "OnSelectFilter" && DialogLayout().hasSort) {
    if (const auto tab = LiveDialogLink(sortFilterTab, *this)) tab->OnClickSecondButton();
  } else if (*DialogLayout().outClickHandler && name == DialogLayout().outClickHandler) {
    OnOutClickIBtn();
  } else {
    // Pop-up handlers are tried last, so a layout name equal to one of the fixed names above would
    // never reach its pop-up.
    for (const auto& popup : DialogLayout().popups)
      if (name == popup.handler) {
        OnClickIBtn(popup.field);
        return true;
      }
    return false;
  }
  return true;
}

}  // namespace nerolu
