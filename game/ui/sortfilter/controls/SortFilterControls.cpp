/*
 * Runs the controls of the sort and filter dialogs: radio-like sort options, toggle buttons drawn
 * as a group, and sliders for availability and a mint range. Each button keeps its own OwnSelect,
 * but a select button's images depend on the whole group, so a tap flips the button's state and
 * then asks the group to redraw every button. The mint range is held by two handles that may
 * cross, so its ends are worked out from both. Links are resolved anew at each use, and click and
 * slider listeners hold only weak references, so a destroyed control is skipped rather than
 * touched.
 */
#include "game/ui/sortfilter/controls/SortFilterControls.h"

#include <algorithm>
#include <set>

#include "framework/core/util/Kiv.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/Slider.h"

namespace nerolu {

namespace {

// Resolves the link from `owner` and gives null for a target that is unset or already destroyed.
// IsAlive is needed as well as the null check, because a shared pointer can outlast the engine
// object's destruction.
template <class T>
std::shared_ptr<T> LiveControlLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  auto target = link.Get(owner);
  return target && target->IsAlive() ? target : nullptr;
}

// Accepts null, so callers can pass a LiveControlLink result straight in and an optional part of
// the layout is skipped.
void ShowControlObject(const std::shared_ptr<plat::Transform>& t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}

}  // namespace

// --- UISortDisplayButton ---------------------------------------------------------------------------

UISortDisplayButton::UISortDisplayButton(const UISortDisplayButton& other)
    : Cloneable(other),
      OwnSelect(other.OwnSelect),
      selectLanguageText(kiv::ComponentLink<UIText>::CopyFor(other.selectLanguageText, other)),
      radioButtonObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.radioButtonObject, other)) {}

std::shared_ptr<UIText> UISortDisplayButton::SelectText() const { return selectLanguageText.Get(*this); }

// The option's key is its object's name, with no separate field; renaming the object changes the
// key.
std::string UISortDisplayButton::SortDisplayButton() const { return gameObject().name(); }

void UISortDisplayButton::SetSortDisplayButton(const std::string& key) { gameObject().set_name(key); }

void UISortDisplayButton::ShowRadio(bool shown) const { ShowControlObject(LiveControlLink(radioButtonObject, *this), shown); }

// Clears the mark and the state together without running any action, so whoever manages the
// options can switch this one off.
void UISortDisplayButton::SetInactiveRadioButton() {
  ShowRadio(false);
  OwnSelect = false;
}

// The action runs on every tap, even when the option is already selected. It runs before the
// OwnSelect check on purpose of order: if it calls SetInactiveRadioButton on all options, this one
// included, the check then sees false and the radio is lit again. Another tap never deselects the
// option.
void UISortDisplayButton::OnClickButton() {
  if (OnClickSelectButtonAction) OnClickSelectButtonAction();
  if (OwnSelect) return;
  ShowRadio(true);
  OwnSelect = true;
}

// Hooks the Button on the same object; an option without one gets no click. OnClickFromLayout,
// when set, replaces OnClickButton entirely, so it must call that itself if the radio is to
// change.
void UISortDisplayButton::Awake() {
  const auto button = gameObject().GetComponent<plat::Button>();
  if (!button) return;
  button->onClick().AddListener([weak = WeakSelfOf(*this)] {
    const auto self = weak.lock();
    if (!self || !self->IsAlive()) return;
    if (self->OnClickFromLayout) {
      // Runs a copy, because the action may reassign OnClickFromLayout and would otherwise destroy
      // the function while it is running.
      const auto run = self->OnClickFromLayout;
      run();
    } else {
      self->OnClickButton();
    }
  });
}

// --- UISelectButton -------------------------------------------------------------------------------------

UISelectButton::UISelectButton(const UISelectButton& other)
    : Cloneable(other),
      OwnSelect(other.OwnSelect),
      uiFilterButtonGroup(kiv::ComponentLink<UIFilterButtonGroup>::CopyFor(other.uiFilterButtonGroup, other)),
      selectedFilterImage(kiv::ComponentLink<plat::Transform>::CopyFor(other.selectedFilterImage, other)),
      notSelectedFilterImage(kiv::ComponentLink<plat::Transform>::CopyFor(other.notSelectedFilterImage, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      imageObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.imageObject, other)) {}

std::shared_ptr<UIZavoFilterButtonViewModel> UISelectButton::CurrentViewModel() const {
  return std::dynamic_pointer_cast<UIZavoFilterButtonViewModel>(ViewModel());
}

// The state flips and the group is redrawn before OnAfterClick runs, so that action already reads
// the new OwnSelect. It too is run from a copy, in case it replaces itself.
void UISelectButton::Awake() {
  kiv::ViewBase::Awake();
  const auto button = gameObject().GetComponent<plat::Button>();
  if (!button) return;
  button->onClick().AddListener([weak = WeakSelfOf(*this)] {
    const auto self = weak.lock();
    if (!self || !self->IsAlive()) return;
    self->ChangeOwnSelectState();
    if (self->OnAfterClick) {
      const auto after = self->OnAfterClick;
      after();
    }
  });
}

// A null model leaves the button as it is, with any earlier model still bound.
plat::Task<> UISelectButton::InitializeAsync(std::shared_ptr<UIZavoFilterButtonViewModel> viewModel,
                                             plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Swaps the fixed picture for the URL image. Without a URL image model nothing changes, and the
// fixed picture stays.
plat::Task<> UISelectButton::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // Holds the button for as long as this coroutine is suspended, so its members stay valid after
  // the await.
  const auto keepAlive = SharedSelf();
  const auto model = CurrentViewModel();
  if (!model || !model->UrlImageViewModel) co_return;
  ShowControlObject(LiveControlLink(imageObject, *this), false);
  const auto image = LiveControlLink(urlImage, *this);
  if (!image) co_return;
  image->gameObject().SetActive(true);
  plat::Task<> init = image->InitializeAsync(model->UrlImageViewModel, std::move(token));
  co_await init;
}

// Sends the redraw through the group, since only the group knows whether any button is selected. A
// button without a live group changes its state but not its images.
void UISelectButton::RedrawGroup() const {
  if (const auto group = LiveControlLink(uiFilterButtonGroup, *this)) group->SetFilterImages();
}

void UISelectButton::ChangeOwnSelectState() {
  OwnSelect = !OwnSelect;
  RedrawGroup();
}

void UISelectButton::SetSelectedState() {
  OwnSelect = true;
  RedrawGroup();
}

// Three looks come from two images. With nothing selected in the group both are hidden; otherwise
// a selected button shows the first and an unselected one the second. Of buttons A, B and C with
// only B selected, B shows the selected image and A and C the other; once B is tapped off, all
// three show neither.
void UISelectButton::SetFilterImage(bool isEvenOneSelected) {
  ShowControlObject(LiveControlLink(selectedFilterImage, *this), isEvenOneSelected && OwnSelect);
  ShowControlObject(LiveControlLink(notSelectedFilterImage, *this), isEvenOneSelected && !OwnSelect);
}

// Hides both images directly instead of redrawing the group. That matches the group's look only
// when nothing is selected, which is what ResetStateButtons brings about by resetting every live
// button.
void UISelectButton::ResetState() {
  OwnSelect = false;
  ShowControlObject(LiveControlLink(selectedFilterImage, *this), false);
  ShowControlObject(LiveControlLink(notSelectedFilterImage, *this), false);
}

// The filter's key is the object's name; the group gives that name to the buttons it creates.
std::string UISelectButton::FilterDisplayButton() const { return gameObject().name(); }

// --- UIFilterButtonGroup --------------------------------------------------------------------------------

UIFilterButtonGroup::UIFilterButtonGroup(const UIFilterButtonGroup& other)
    : Cloneable(other),
      parentObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.parentObject, other)),
      buttonTemplate(kiv::ComponentLink<plat::Transform>::CopyFor(other.buttonTemplate, other)),
      buttonStates(other.buttonStates) {
  // The links are copied one by one because each has to go through CopyFor with the group being
  // copied; a plain vector copy would bypass it.
  for (const auto& link : other.filterBtnGroup) filterBtnGroup.push_back(kiv::ComponentLink<UISelectButton>::CopyFor(link, other));
}

std::shared_ptr<UIZavoFilterButtonGroupViewModel> UIFilterButtonGroup::CurrentViewModel() const {
  return std::dynamic_pointer_cast<UIZavoFilterButtonGroupViewModel>(ViewModel());
}

// Gives the live buttons in link order, without gaps for dead or unresolved links. Positions in
// the result can therefore differ from those in filterBtnGroup.
std::vector<std::shared_ptr<UISelectButton>> UIFilterButtonGroup::Buttons() const {
  std::vector<std::shared_ptr<UISelectButton>> buttons;
  for (const auto& link : filterBtnGroup)
    if (auto b = LiveControlLink(link, *this)) buttons.push_back(std::move(b));
  return buttons;
}

plat::Task<> UIFilterButtonGroup::InitializeAsync(std::shared_ptr<UIZavoFilterButtonGroupViewModel> viewModel,
                                                  plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Adds a button for each model entry whose ZavoName no live button carries yet, so drawing again
// does not repeat the buttons already there. It only adds: a button whose entry has left the model
// stays.
plat::Task<> UIFilterButtonGroup::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // Names are collected from laid-out and created buttons alike, so a button placed in the layout
  // under a ZavoName stands for that entry.
  std::set<std::string> present;
  for (const auto& button : Buttons()) present.insert(button->FilterDisplayButton());
  // A copy, so the loop is not disturbed if the model's list changes during one of the awaits.
  const auto entries = model->ZavoFilterButtonViewModelList;
  const auto self = std::static_pointer_cast<UIFilterButtonGroup>(SharedSelf());
  for (const auto& entry : entries) {
    if (!entry || present.contains(entry->ZavoName)) continue;
    const auto templ = LiveControlLink(buttonTemplate, *this);
    auto button = kiv::Kiv::InstantiatePrefab<UISelectButton>(templ ? templ->gameObject().SharedFromThis() : nullptr);
    // The template object is kept inactive, so its clone has to be switched on.
    button->gameObject().SetActive(true);
    plat::Task<> init = button->InitializeAsync(entry, token);
    co_await init;
    // The group may have been destroyed during the await; keepAlive keeps its memory but not its
    // engine object, so nothing more is attached.
    if (!IsAlive()) co_return;
    // This name is the key that the next update looks for and that FilterDisplayButton reports.
    button->gameObject().set_name(entry->ZavoName);
    if (const auto parent = LiveControlLink(parentObject, *this)) button->transform().SetParent(parent.get(), false);
    // Both directions are needed: the button must know the group to ask for a redraw, and the
    // group must list the button to count and draw it.
    button->SetUiFilterButtonGroup(self);
    filterBtnGroup.emplace_back().Set(button);
  }
}

// `index` counts live buttons only, as Buttons gives them; a negative or too large index is
// answered with false.
bool UIFilterButtonGroup::IsOwnSelect(int index) const {
  const auto buttons = Buttons();
  return index >= 0 && index < static_cast<int>(buttons.size()) && buttons[static_cast<std::size_t>(index)]->OwnSelect;
}

// Finds out first whether anything is selected and then passes that one answer to every button.
// SetFilterImage does not call back into the group, so the redraw cannot loop.
void UIFilterButtonGroup::SetFilterImages() {
  const auto buttons = Buttons();
  const bool anySelected = std::any_of(buttons.begin(), buttons.end(), [](const auto& b) { return b->OwnSelect; });
  for (const auto& button : buttons) button->SetFilterImage(anySelected);
}

void UIFilterButtonGroup::ResetStateButtons() {
  for (const auto& button : Buttons()) button->ResetState();
}

// --- UIFilterSlider -------------------------------------------------------------------------------------

UIFilterSlider::UIFilterSlider(const UIFilterSlider& other)
    : Cloneable(other),
      isAvailabilitySlider(other.isAvailabilitySlider),
      availabilityFilterSlider(kiv::ComponentLink<plat::Transform>::CopyFor(other.availabilityFilterSlider, other)),
      mintFilterSlider(kiv::ComponentLink<plat::Transform>::CopyFor(other.mintFilterSlider, other)),
      availabilitySlider(kiv::ComponentLink<plat::Slider>::CopyFor(other.availabilitySlider, other)),
      mintTopSlider(kiv::ComponentLink<plat::Slider>::CopyFor(other.mintTopSlider, other)),
      mintBottomSlider(kiv::ComponentLink<plat::Slider>::CopyFor(other.mintBottomSlider, other)),
      mintSliderFillImage(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.mintSliderFillImage, other)) {}

// The handles may cross, so the upper end is the greater of the two values, whichever handle holds
// it. Both must be live; with only one, the result is 0.
float UIFilterSlider::TopValue() const {
  const auto top = LiveControlLink(mintTopSlider, *this);
  const auto bottom = LiveControlLink(mintBottomSlider, *this);
  if (!top || !bottom) return 0.0f;
  return std::max(top->value(), bottom->value());
}

float UIFilterSlider::BottomValue() const {
  const auto top = LiveControlLink(mintTopSlider, *this);
  const auto bottom = LiveControlLink(mintBottomSlider, *this);
  if (!top || !bottom) return 0.0f;
  return std::min(top->value(), bottom->value());
}

// Moves the upper end without letting it pass the lower one. With the top handle at 30 and the
// bottom at 70, SetTopValue(50) moves the bottom handle to 50, and SetTopValue(10) would stop it
// at 30.
void UIFilterSlider::SetTopValue(float v) {
  const auto top = LiveControlLink(mintTopSlider, *this);
  const auto bottom = LiveControlLink(mintBottomSlider, *this);
  if (!top || !bottom) return;
  // The handle holding the upper end (the top one on a tie) takes the value.
  const bool topHoldsUpper = top->value() >= bottom->value();
  const float lower = std::min(top->value(), bottom->value());
  (topHoldsUpper ? top : bottom)->SetValueWithoutNotify(std::max(v, lower));
  // Redrawn by hand, because SetValueWithoutNotify does not raise the listeners that otherwise do
  // it.
  FillImageControl();
}

// Mirrors SetTopValue: the lower end stops at the upper one. With handles at 30 and 70,
// SetBottomValue(90) gives 70 and closes the range to a point.
void UIFilterSlider::SetBottomValue(float v) {
  const auto top = LiveControlLink(mintTopSlider, *this);
  const auto bottom = LiveControlLink(mintBottomSlider, *this);
  if (!top || !bottom) return;
  // The handle holding the lower end (the top one on a tie) takes the value.
  const bool topHoldsLower = top->value() <= bottom->value();
  const float upper = std::max(top->value(), bottom->value());
  (topHoldsLower ? top : bottom)->SetValueWithoutNotify(std::min(v, upper));
  FillImageControl();
}

float UIFilterSlider::AvailabilityValue() const {
  const auto slider = LiveControlLink(availabilitySlider, *this);
  return slider ? slider->value() : 0.0f;
}

void UIFilterSlider::SetAvailabilityValue(float v) {
  if (const auto slider = LiveControlLink(availabilitySlider, *this)) slider->set_value(v);
}

// Stretches the fill between the handles by setting its horizontal anchors as fractions of the
// track. On a track from 0 to 100 with handles at 80 and 20, the anchors become 0.2 and 0.8, in
// that order even when the handles have crossed.
void UIFilterSlider::FillImageControl() {
  const auto fill = LiveControlLink(mintSliderFillImage, *this);
  const auto top = LiveControlLink(mintTopSlider, *this);
  const auto bottom = LiveControlLink(mintBottomSlider, *this);
  if (!fill || !top || !bottom) return;
  const float range = top->maxValue() - bottom->minValue();
  // Written as a negation so that a NaN range is turned away along with zero and negative ones,
  // before the division.
  if (!(range > 0.0f)) return;
  const auto place = [&](float v) { return std::clamp((v - bottom->minValue()) / range, 0.0f, 1.0f); };
  const float a = place(top->value());
  const float b = place(bottom->value());
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  fill->anchorMin.x = lo;
  fill->anchorMax.x = hi;
  // The layout's own offset applies only when the fill spans practically the whole track; a
  // shorter fill sits exactly on its anchors. The 0.9999 leaves room for rounding.
  fill->anchoredPosition.x = hi - lo >= 0.9999f ? mintFillImageInitialAnchoredPosX_ : 0.0f;
}

void UIFilterSlider::OnTopSliderValueChanged(float) { FillImageControl(); }

void UIFilterSlider::OnBottomSliderValueChanged(float) { FillImageControl(); }

// The control carries both sliders in its layout and hides the half that isAvailabilitySlider does
// not choose.
void UIFilterSlider::Initialize() {
  ShowControlObject(LiveControlLink(isAvailabilitySlider ? mintFilterSlider : availabilityFilterSlider, *this), false);
}

void UIFilterSlider::Awake() {
  Initialize();
  // The layout's offset has to be read before FillImageControl first runs, since that may
  // overwrite it with 0.
  if (const auto fill = LiveControlLink(mintSliderFillImage, *this)) mintFillImageInitialAnchoredPosX_ = fill->anchoredPosition.x;
  const auto weak = WeakSelfOf(*this);
  if (const auto top = LiveControlLink(mintTopSlider, *this))
    top->onValueChanged().AddListener([weak](float v) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnTopSliderValueChanged(v);
    });
  if (const auto bottom = LiveControlLink(mintBottomSlider, *this))
    bottom->onValueChanged().AddListener([weak](float v) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnBottomSliderValueChanged(v);
    });
}

// Brings the fill in line with the handles whenever the control is shown, as no value change need
// have raised a listener.
void UIFilterSlider::OnEnable() { FillImageControl(); }

}  // namespace nerolu
