// PageChanger: the added UIs of pages (headers, footers and the like) and the objects
// that animate with the current page. An added UI is made once and handed on while
// consecutive pages list the same template address; an overlay borrows the covered
// page's added UIs that it lists and gives them back when it is removed.

#include <algorithm>

#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/base/UIPartsBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace kiv {

namespace {

/// The page's added-UI entries; null when it lists none.
const std::vector<PageAddUIData>* AddUIList(const PageChangerPageData& page) {
  const auto& add = page.PageSettings ? page.PageSettings->pageAddSettings : nullptr;
  if (!add || add->pageAddUIList.empty()) return nullptr;
  return &add->pageAddUIList;
}

/// The UI part on the added UI's object, or null.
std::shared_ptr<UIPartsBase> PartsOf(const PageChangerAddUIData& data) {
  auto rect = data.LoadedUI.lock();
  if (!rect || !rect->IsAlive()) return nullptr;
  return rect->gameObject().GetComponent<UIPartsBase>();
}

/// Moves the first entry of `from` whose template address is `address` to the end of
/// `to`; false when there is none.
bool MoveAddUI(std::vector<PageChangerAddUIData>& from, std::vector<PageChangerAddUIData>& to,
               const std::string& address) {
  auto it = std::find_if(from.begin(), from.end(),
                         [&](const PageChangerAddUIData& d) { return d.AssetGuid == address; });
  if (it == from.end()) return false;
  to.push_back(std::move(*it));
  from.erase(it);
  return true;
}

}  // namespace

std::shared_ptr<plat::RectTransform> PageChanger::GetAddUI(std::int64_t addUIId, std::int64_t layerId) const {
  const auto page = CurrentPageData();
  if (!page) return nullptr;
  for (const AddUIData& data : page->AddUIDataList) {
    if (data.UIId != addUIId) continue;
    if (layerId != InvalidLayerIdHash && data.LayerId != layerId) continue;
    auto rect = data.LoadedUI.lock();
    return rect && rect->IsAlive() ? rect : nullptr;
  }
  return nullptr;
}

void PageChanger::SetAnimatablePageObject(std::shared_ptr<IAnimatablePageObject> object) {
  if (!object) return;
  if (const auto page = CurrentPageData()) page->AnimatablePageObjectList.push_back(std::move(object));
}

plat::Task<> PageChanger::LoadAddUIAsync(PageData& pushed, PageData* left, plat::CancellationToken token) {
  const auto* list = AddUIList(pushed);
  if (list == nullptr) co_return;
  // The settings stay alive with the page record for the whole load.
  const std::vector<PageAddUIData> entries = *list;
  for (const PageAddUIData& entry : entries) {
    const std::string& address = entry.partsUiRef.RuntimeKey();
    if (left != nullptr && left != &pushed && MoveAddUI(left->AddUIDataList, pushed.AddUIDataList, address)) continue;
    auto handle = co_await AddressableController::LoadAssetAsync<plat::GameObject>(address, token);
    AddUIData data;
    data.LoadUIHandle = handle;
    data.AssetGuid = address;
    data.LayerId = Kiv::H(entry.layerName);
    std::shared_ptr<plat::RectTransform> layer;
    try {
      const std::shared_ptr<plat::GameObject>& prefab = handle.Result();
      if (uiLayer_) layer = uiLayer_->GetLayer(data.LayerId);
      auto rect = Kiv::InstantiatePrefab<plat::RectTransform>(prefab, layer.get());
      data.UIId = Kiv::H(rect->gameObject().name());
      data.LoadedUI = rect;
    } catch (...) {
      AddressableController::UnLoadAsset(handle);
      throw;
    }
    pushed.AddUIDataList.push_back(std::move(data));
  }
}

void PageChanger::StartAddUIOpen(PageData& pushed, bool isBack, std::vector<plat::Task<>>& tasks) const {
  if (AddUIList(pushed) == nullptr) return;
  const plat::CancellationToken token = pushed.PageToken();
  for (const AddUIData& data : pushed.AddUIDataList) {
    auto parts = PartsOf(data);
    if (!parts) continue;
    tasks.push_back(isBack ? parts->BackOpenAsync(token) : parts->OpenAsync(token));
  }
}

void PageChanger::StartAddUIClose(PageData& popped, bool isBack, bool isHide, plat::CancellationToken token,
                                  std::vector<plat::Task<>>& tasks) const {
  if (AddUIList(popped) == nullptr) return;
  for (const AddUIData& data : popped.AddUIDataList) {
    auto parts = PartsOf(data);
    if (!parts) continue;
    tasks.push_back(isBack ? parts->BackCloseAsync(isHide, false, token) : parts->CloseAsync(isHide, false, token));
  }
}

void PageChanger::RemoveAddUI(PageData& popped, const PageData* next) {
  if (AddUIList(popped) == nullptr) return;
  const auto* nextList = next != nullptr && next != &popped ? AddUIList(*next) : nullptr;
  for (AddUIData& data : popped.AddUIDataList) {
    const bool isKept =
        nextList != nullptr && std::any_of(nextList->begin(), nextList->end(), [&](const PageAddUIData& entry) {
          return entry.partsUiRef.RuntimeKey() == data.AssetGuid;
        });
    if (!isKept) ReleaseAddUI(data);
  }
  std::erase_if(popped.AddUIDataList, [](const AddUIData& data) {
    auto rect = data.LoadedUI.lock();
    return !rect || !rect->IsAlive();
  });
}

void PageChanger::ReleaseAddUI(AddUIData& data) {
  if (auto rect = data.LoadedUI.lock()) {
    if (uiLayer_) uiLayer_->RemoveLayer(*rect);
    plat::Object::Destroy(&rect->gameObject());
  }
  data.LoadedUI.reset();
  // Released together with the controller's record of it: a record left behind would
  // be released a second time when everything is unloaded at a reboot.
  if (data.LoadUIHandle.IsValid()) AddressableController::UnLoadAsset(data.LoadUIHandle);
  data.LoadUIHandle = {};
}

void PageChanger::StartAddUIPushAnimation(PageData& covered, plat::CancellationToken token,
                                          std::vector<plat::Task<>>& tasks) const {
  if (AddUIList(covered) == nullptr) return;
  for (const AddUIData& data : covered.AddUIDataList) {
    if (auto parts = PartsOf(data)) tasks.push_back(parts->OnPushOpenAnimationAsync(token));
  }
}

void PageChanger::ReturnAddUI(PageData& revealed, PageData* overlay) {
  const auto* list = AddUIList(revealed);
  if (list == nullptr || overlay == nullptr || overlay == &revealed) return;
  for (const PageAddUIData& entry : *list) {
    (void)MoveAddUI(overlay->AddUIDataList, revealed.AddUIDataList, entry.partsUiRef.RuntimeKey());
  }
}

void PageChanger::StartAddUIPopAnimation(PageData& revealed, plat::CancellationToken token,
                                         std::vector<plat::Task<>>& tasks) const {
  if (AddUIList(revealed) == nullptr) return;
  for (const AddUIData& data : revealed.AddUIDataList) {
    if (auto parts = PartsOf(data)) tasks.push_back(parts->OnPopOpenAnimationAsync(token));
  }
}

}  // namespace kiv
