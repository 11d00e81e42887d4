#pragma once
// Player and avatar parts:
// - UIPlayerRatioNum: a land's usage rate counted up from 0 over 0.5 s as "{0}%", in the
//   error colour while the land is congested, and its capacity.
// - UIPlayerIconBtn: the player's avatar as a button; its picture graphics follow the
//   colour the button's face shows, every frame.
// - UIProfileIconButton: one selectable avatar with a check mark; with deferUrlImageLoad
//   its picture is bound without loading until LoadUrlImageAsync.
// - UIProfileIconButtonGroup: a grid of them built from a list, exactly one selected after
//   any tap, pictures loaded one after another in grid order. A picture that fails is
//   logged and the next cell goes on; the failed cell keeps its deferred flag.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/ease/Ease.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIText;
class UIUrlImage;
class UIUrlImageViewModel;

class UIPlayerRatioNumViewModel : public kiv::ViewModelBase {
 public:
  UIPlayerRatioNumViewModel() : ViewModelBase(true) {}
  std::int32_t UsageRate = 0;
  std::int32_t Capacity = 0;
};

class UIPlayerRatioNum : public plat::Cloneable<UIPlayerRatioNum, kiv::ViewBase> {
 public:
  UIPlayerRatioNum() = default;
  UIPlayerRatioNum(const UIPlayerRatioNum& other);

  kiv::ComponentLink<UIText> txtRatio;
  kiv::ComponentLink<UIText> txtMaxValue;
  kiv::Ease easeType = kiv::Ease::Linear;

  plat::Task<> InitializeAsync(std::shared_ptr<UIPlayerRatioNumViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void WriteUsageRate(std::int32_t usageRate);
  void WriteCapacity(std::int32_t capacity);

 protected:
  void OnDestroy() override;

 private:
  static plat::Task<> CountAsync(std::weak_ptr<UIPlayerRatioNum> self, std::int32_t rate, float seconds, kiv::Ease ease,
                                 plat::CancellationToken token);

  std::shared_ptr<plat::CancellationTokenSource> _animCancelTokenSource;
  kiv::OwnTaskScope tasks_;
};

class UIPlayerIconBtnViewModel : public kiv::ViewModelBase {
 public:
  UIPlayerIconBtnViewModel() : ViewModelBase(true) {}
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// The avatar must be reloaded.
  bool IsUpdate = false;
};

class UIPlayerIconBtn : public plat::Cloneable<UIPlayerIconBtn, kiv::ViewBase> {
 public:
  UIPlayerIconBtn() = default;
  UIPlayerIconBtn(const UIPlayerIconBtn& other);

  kiv::ComponentLink<plat::Button> button;
  kiv::ComponentLink<UIUrlImage> urlImage;
  std::vector<kiv::ComponentLink<plat::Graphic>> imageGraphicArray;

  plat::Task<> InitializeAsync(std::shared_ptr<UIPlayerIconBtnViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

 protected:
  void Update() override;
};

class UIProfileIconButtonViewModel : public kiv::ViewModelBase {
 public:
  UIProfileIconButtonViewModel() : ViewModelBase(true) {}
  std::int32_t AvatarId = 0;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
};

class UIProfileIconButton : public plat::Cloneable<UIProfileIconButton, kiv::ViewBase> {
 public:
  UIProfileIconButton() = default;
  UIProfileIconButton(const UIProfileIconButton& other);

  bool OwnSelect = false;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::Transform> checkImage;
  kiv::ComponentLink<plat::Button> button;
  bool deferUrlImageLoad = false;

  plat::Task<> InitializeAsync(std::shared_ptr<UIProfileIconButtonViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Loads the picture unless it is shown or loading, then clears the deferred flag.
  plat::Task<> LoadUrlImageAsync(plat::CancellationToken token);
  void SetDeferUrlImageLoad(bool value) noexcept { deferUrlImageLoad = value; }
  void SetButtonAction();
  void ChangeOwnSelectState();
  void SetInactiveIconButton();
  void OnClickBtn() {}
  [[nodiscard]] std::shared_ptr<plat::Button> Button() const { return button.Get(*this); }
  [[nodiscard]] std::shared_ptr<UIProfileIconButtonViewModel> CurrentViewModel() const;
};

class UIProfileIconButtonGroupViewModel : public kiv::ViewModelBase {
 public:
  UIProfileIconButtonGroupViewModel() : ViewModelBase(true) {}
  std::vector<std::shared_ptr<UIProfileIconButtonViewModel>> ProfileIconButtonViewModelList;
};

class UIProfileIconButtonGroup : public plat::Cloneable<UIProfileIconButtonGroup, kiv::ViewBase> {
 public:
  UIProfileIconButtonGroup() = default;
  UIProfileIconButtonGroup(const UIProfileIconButtonGroup& other);

  kiv::ComponentLink<plat::Transform> container;
  /// The template of one cell (not part of this tree).
  std::shared_ptr<plat::GameObject> cellTemplate;
  std::vector<std::shared_ptr<UIProfileIconButton>> ProfileIconButtonGroup;

  plat::Task<> InitializeAsync(std::shared_ptr<UIProfileIconButtonGroupViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void OnClickProfileIconBtn();
  plat::Task<> LoadProfileImagesInOrderAsync(plat::CancellationToken token);

 protected:
  void OnDestroy() override;

 private:
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
