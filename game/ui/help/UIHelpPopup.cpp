/*
 * Builds the help balloon in two separate steps that meet in the view model. Binding a model runs
 * the content build, which parses the text, makes one section per entry and clears IsSetLayout.
 * Activating the object starts the layout, which reads the height left by the build, sizes and
 * places the balloon, and sets the flag. Both steps are coroutines, so they hold a reference to
 * their own component and check linked objects again after waiting.
 */
#include "game/ui/help/UIHelpPopup.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "framework/core/util/Kiv.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/help/HelpText.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

namespace {

template <class T>
std::shared_ptr<T> LiveHelpLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  // A shared pointer can outlast the destruction of its component, so a target that is no longer
  // alive counts as missing.
  auto target = link.Get(owner);
  return target && target->IsAlive() ? target : nullptr;
}

void ShowHelpObject(const std::shared_ptr<plat::Transform>& t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}

/// The centre of `rect` in world space.
glm::vec3 HelpRectCentre(const plat::RectTransform& rect) {
  // The rect holds x, y, width and height, so (-50, -20, 100, 40) has its centre at (0, 0) before
  // the matrix takes it to world space.
  const glm::vec4 r = rect.rect();
  return glm::vec3(rect.localToWorldMatrix() * glm::vec4(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f, 1.0f));
}

/// `world` in the space of `space` (world space without one).
glm::vec3 HelpIntoSpaceOf(const plat::Transform* space, const glm::vec3& world) {
  if (!space) return world;
  return glm::vec3(glm::inverse(space->localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

/// Instantiates the template object `prefab` with component T, active, without a parent.
template <class T>
std::shared_ptr<T> InstantiateHelpTemplate(const std::shared_ptr<plat::Transform>& prefab) {
  auto component = kiv::Kiv::InstantiatePrefab<T>(prefab ? prefab->gameObject().SharedFromThis() : nullptr);
  // The template object is inactive, so its copy has to be switched on.
  component->gameObject().SetActive(true);
  return component;
}

void DestroyHelpChildrenOf(plat::Transform& parent) {
  // The children are collected first because detaching them changes the parent's child list, and a
  // loop by index would then skip some.
  std::vector<plat::GameObject*> children;
  for (int i = 0; i < parent.childCount(); ++i) children.push_back(&parent.GetChild(i).gameObject());
  // Detached at once, so that the new content is measured alone; destroyed at the frame's end.
  for (auto* child : children) {
    child->SetActive(false);
    child->transform().SetParent(nullptr, false);
    plat::Object::Destroy(child);
  }
}

}  // namespace

// --- UIPopupContent ------------------------------------------------------------------------------

UIPopupContent::UIPopupContent(const UIPopupContent& other)
    : Cloneable(other),
      txtTitle(kiv::ComponentLink<UIText>::CopyFor(other.txtTitle, other)),
      txtContent(kiv::ComponentLink<UIText>::CopyFor(other.txtContent, other)),
      titleTMP(kiv::ComponentLink<plat::RichText>::CopyFor(other.titleTMP, other)),
      discordButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.discordButton, other)),
      tableArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.tableArea, other)),
      tableBgRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.tableBgRect, other)),
      contentsArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.contentsArea, other)),
      tableColumnPrefab(kiv::ComponentLink<plat::Transform>::CopyFor(other.tableColumnPrefab, other)),
      barArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.barArea, other)),
      titleSpriteAsset_(other.titleSpriteAsset_) {}

// Null when nothing is bound or the bound model is of another type; callers have to check.
std::shared_ptr<UIPopupContentViewModel> UIPopupContent::CurrentViewModel() const {
  return std::dynamic_pointer_cast<UIPopupContentViewModel>(ViewModel());
}

plat::Task<> UIPopupContent::InitializeViewAsync(std::shared_ptr<UIPopupContentViewModel> viewModel,
                                                 plat::CancellationToken token) {
  // A null model returns here and leaves the present binding in place.
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIPopupContent::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // Keeps the section alive while the rows are awaited; the coroutine otherwise holds only a plain
  // `this`.
  const auto keepAlive = SharedSelf();
  const auto model = CurrentViewModel();
  if (!model) co_return;
  if (const auto title = LiveHelpLink(txtTitle, *this)) {
    title->gameObject().SetActive(!model->Title.empty());
    if (!model->Title.empty()) title->SetText(model->Title, false);
  }
  if (const auto body = LiveHelpLink(txtContent, *this)) body->SetText(model->Content, false);
  // An empty name keeps the set chosen earlier, or the one copied from the template.
  if (!model->IconSpriteAsset.empty()) titleSpriteAsset_ = model->IconSpriteAsset;
  ShowHelpObject(LiveHelpLink(discordButton, *this), model->IsShowDiscordButton);
  const auto table = LiveHelpLink(tableArea, *this);
  if (!model->IsShowTable || !model->TableColumnViewModelList) {
    ShowHelpObject(table, false);
    co_return;
  }
  ShowHelpObject(table, true);
  const auto holder = LiveHelpLink(contentsArea, *this);
  if (holder) DestroyHelpChildrenOf(*holder);
  // A copy, so that replacing the model's list during an await cannot invalidate the loop.
  const TableColumnModels rows = *model->TableColumnViewModelList;
  for (const auto& rowModel : rows) {
    auto row = InstantiateHelpTemplate<UITableColumnTableColumn>(LiveHelpLink(tableColumnPrefab, *this));
    plat::Task<> init = row->InitializeAsync(rowModel, token);
    co_await init;
    // Checked again because the holder may have been destroyed while the row was initialised.
    if (holder && holder->IsAlive()) row->transform().SetParent(holder.get(), false);
  }
  // One row height more than there are rows, plus the padding: 3 rows give (3 + 1) * 66 + 2 = 266.
  if (const auto bg = LiveHelpLink(tableBgRect, *this))
    bg->sizeDelta.y = static_cast<float>((static_cast<std::int32_t>(rows.size()) + 1) * TableColumnHeight + TablePadding);
}

// The pop-up calls this on its last section only, once all of them are built.
void UIPopupContent::HiddenBar() { ShowHelpObject(LiveHelpLink(barArea, *this), false); }

void UIPopupContent::OnClickDiscordButton() { ProjectUtil::OpenDiscord(); }

// --- UIHelpPopup ---------------------------------------------------------------------------------

UIHelpPopup::UIHelpPopup(const UIHelpPopup& other)
    : Cloneable(other),
      iButtonRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.iButtonRect, other)),
      balloonPartRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.balloonPartRect, other)),
      bgRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.bgRect, other)),
      popupAreaRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.popupAreaRect, other)),
      scrollRect(kiv::ComponentLink<plat::ScrollRect>::CopyFor(other.scrollRect, other)),
      scrollContent(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.scrollContent, other)),
      popupContentPrefab(kiv::ComponentLink<plat::Transform>::CopyFor(other.popupContentPrefab, other)),
      canvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.canvasGroup, other)),
      setLayoutEnable(other.setLayoutEnable) {}

std::shared_ptr<UIHelpPopupViewModel> UIHelpPopup::CurrentViewModel() const {
  return std::dynamic_pointer_cast<UIHelpPopupViewModel>(ViewModel());
}

plat::Task<> UIHelpPopup::InitializeViewAsync(std::shared_ptr<UIHelpPopupViewModel> viewModel,
                                              plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIHelpPopup::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = CurrentViewModel();
  if (!model || !model->PopupStringContent) co_return;
  // Without a variable an empty string is passed, which leaves "{0}" in the text as it stands.
  const auto sections = ParseHelpText(*model->PopupStringContent, model->Variable.value_or(std::string()),
                                      model->SkipIndexList);
  model->PopupContentDataList = {};
  for (const auto& section : sections) {
    auto entry = std::make_shared<UIPopupContentViewModel>();
    entry->Title = section.title;
    entry->Content = section.body;
    entry->IsShowTable = section.isTable;
    entry->IconSpriteAsset = model->IconSpriteAsset;
    entry->IsShowDiscordButton = model->IsShowDiscordButton;
    // Every section gets the list, but only one marked as a table draws it. The row models
    // themselves are shared between the sections.
    entry->TableColumnViewModelList = model->TableColumnViewModelList;
    entry->Variable = model->Variable;
    model->PopupContentDataList.push_back(std::move(entry));
  }
  const auto content = LiveHelpLink(scrollContent, *this);
  if (content) DestroyHelpChildrenOf(*content);
  // Iterating over a copy keeps the loop valid if another update refills the model's list during
  // an await.
  const auto entries = model->PopupContentDataList;
  std::shared_ptr<UIPopupContent> last;
  float height = 0.0f;
  for (const auto& entry : entries) {
    auto section = InstantiateHelpTemplate<UIPopupContent>(LiveHelpLink(popupContentPrefab, *this));
    plat::Task<> init = section->InitializeViewAsync(entry, token);
    co_await init;
    if (content && content->IsAlive()) {
      auto& rect = static_cast<plat::RectTransform&>(section->transform());
      rect.SetParent(content.get(), false);
      // Stacked from the top, as the content's vertical layout places them.
      rect.set_localPosition({rect.localPosition().x, -height, rect.localPosition().z});
      // Each section starts where the sum of the earlier ones ends: heights of 120 and 80 put them
      // at 0 and -120 and make the content 200 high.
      height += rect.sizeDelta.y;
    }
    last = section;
  }
  if (content && content->IsAlive()) content->sizeDelta.y = height;
  if (last) last->HiddenBar();
  // Cleared only after the new height is set, so the next layout measures this content instead of
  // returning early.
  model->IsSetLayout = false;
  if (const auto scroll = LiveHelpLink(scrollRect, *this)) scroll->set_verticalNormalizedPosition(1.0f);
}

float UIHelpPopup::BgHeight() const {
  const auto bg = LiveHelpLink(bgRect, *this);
  return bg ? bg->sizeDelta.y : 0.0f;
}

void UIHelpPopup::SetHeightOffset() {
  const auto button = LiveHelpLink(iButtonRect, *this);
  const auto area = LiveHelpLink(popupAreaRect, *this);
  const auto model = CurrentViewModel();
  if (!button || !area || !model) return;
  // localPosition is relative to the parent, so the button's centre is taken into the parent's
  // space first. Only its y is used: a centre at 300 with an offset of -40 puts the area at 260,
  // with x and z unchanged.
  const glm::vec3 centre = HelpIntoSpaceOf(area->parent(), HelpRectCentre(*button));
  const glm::vec3 at = area->localPosition();
  area->set_localPosition({at.x, centre.y + static_cast<float>(model->HeightOffset), at.z});
}

// Showing the object again goes through OnEnable, where a content already laid out keeps its
// placement.
void UIHelpPopup::OnClickOut() { gameObject().SetActive(false); }

void UIHelpPopup::SetAlpha(float alpha) const {
  if (const auto group = LiveHelpLink(canvasGroup, *this)) group->set_alpha(alpha);
}

plat::Task<> UIHelpPopup::SetPopupLayoutAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  // Opaque again on every way out, a cancelled wait included.
  struct AlphaBack {
    // The plain pointer holds because alphaBack is declared after keepAlive and is therefore
    // destroyed before it, while the pop-up is still referenced.
    const UIHelpPopup* popup;
    ~AlphaBack() {
      if (popup->IsAlive()) popup->SetAlpha(1.0f);
    }
  } alphaBack{this};
  SetAlpha(0.0f);
  const auto model = CurrentViewModel();
  // Content already laid out leaves here without waiting, so the alpha goes to 0 and back to 1
  // within one call.
  if (!model || model->IsSetLayout) co_return;
  co_await plat::NextFrame(token);
  // The reference keeps the memory, but the component may have been destroyed during the frame's
  // wait.
  if (!IsAlive()) co_return;
  const auto content = LiveHelpLink(scrollContent, *this);
  const float h = content ? content->sizeDelta.y : 0.0f;
  const float maxHeight = static_cast<float>(model->MaxHeight);
  if (const auto scroll = LiveHelpLink(scrollRect, *this)) scroll->set_vertical(h > maxHeight);
  // With MaxHeight 740, a content of 500 gives a background of 592 without scrolling; a content of
  // 900 gives 832 with scrolling on.
  if (const auto bg = LiveHelpLink(bgRect, *this)) bg->sizeDelta.y = std::min(h, maxHeight) + static_cast<float>(Padding);
  if (setLayoutEnable) {
    // This must come before the offset and the pointer, which both read iButtonRect. An expired
    // button leaves the present link in place.
    if (const auto given = model->IButtonRect.lock()) iButtonRect.Set(given);
    if (model->HeightOffset != 0) SetHeightOffset();
    const auto button = LiveHelpLink(iButtonRect, *this);
    const auto pointer = LiveHelpLink(balloonPartRect, *this);
    if (button && pointer) {
      glm::vec3 centre = HelpIntoSpaceOf(pointer->parent(), HelpRectCentre(*button));
      // A background shifted sideways has its x taken off: a centre at 120 with the background at
      // 30 gives 90.
      if (const auto bg = LiveHelpLink(bgRect, *this); bg && bg->localPosition().x != 0.0f) centre.x -= bg->localPosition().x;
      const glm::vec3 at = pointer->localPosition();
      pointer->set_localPosition({centre.x, at.y, at.z});
    }
  }
  // Set last, so that a cancelled wait leaves the flag clear and the next activation runs the
  // layout again.
  model->IsSetLayout = true;
  ++layoutCount_;
}

void UIHelpPopup::OnEnable() {
  kiv::ViewBase::OnEnable();
  ViewTasks().Start(
      [weak = WeakSelfOf(*this)](plat::CancellationToken scopeToken) -> plat::Task<> {
        // The task holds the pop-up weakly until it runs; if the pop-up is gone by then, nothing
        // happens. From here `self` keeps it alive until the layout ends.
        auto self = weak.lock();
        if (!self) co_return;
        plat::Task<> layout = self->SetPopupLayoutAsync(scopeToken);
        co_await layout;
      });
}

}  // namespace nerolu
