#pragma once
// UIZavoCountDisplay: one zavo a recipe needs: its picture (the secret-zavo picture while
// the player has not seen it) and how many the player owns against how many are needed,
// the owned count in red when it falls short (card mode), or the needed count alone
// (dialog mode).
//
// UIZavoCountDisplayGroup: the rows of one recipe, rebuilt in order whenever it is drawn.
// A rebuild cancels one of the same group still running, so two rebuilds never leave both
// sets of rows; a row whose drawing fails is logged and placed all the same (its picture
// empty), and the rows after it are still built.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

enum class UIZavoCountDisplayMode : std::int32_t { DetailInfo = 0, Dialog = 1 };

class UIZavoCountDisplayViewModel : public kiv::ViewModelBase {
 public:
  UIZavoCountDisplayViewModel() : kiv::ViewModelBase(true) {}
  /// Absent for an unseen zavo (the row puts the secret picture here).
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string ZavoName;
  std::int32_t CurrentZavoCount = 0;
  std::int32_t NeededZavoCount = 0;
  bool IsFished = false;
  UIZavoCountDisplayMode ZavoCountDisplayMode = UIZavoCountDisplayMode::DetailInfo;
};

class UIZavoCountDisplayGroupViewModel : public kiv::ViewModelBase {
 public:
  UIZavoCountDisplayGroupViewModel() : kiv::ViewModelBase(true) {}
  std::vector<std::shared_ptr<UIZavoCountDisplayViewModel>> ZavoCountDisplayViewModelList;
};

class UIZavoCountDisplay : public plat::Cloneable<UIZavoCountDisplay, kiv::ViewBase> {
 public:
  static constexpr const char* kSecretZavoAddress = "Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/zavo_secret.png";

  UIZavoCountDisplay() = default;
  UIZavoCountDisplay(const UIZavoCountDisplay& other);

  kiv::ComponentLink<UIUrlImage> urlImage;
  /// Card picture of a seen zavo, dialog picture of a seen zavo, card and dialog pictures
  /// of an unseen one.
  std::vector<kiv::ComponentLink<plat::RawImage>> zavoImage;
  /// The card's count text, the dialog's.
  std::vector<kiv::ComponentLink<UIText>> zavoCountTxt;
  /// The card frame, the dialog frame.
  std::vector<kiv::ComponentLink<plat::Transform>> frameImage;

  /// Binds with a forced first update; nothing for a null model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIZavoCountDisplayViewModel> viewModel, plat::CancellationToken token);
  /// The secret picture for an unseen zavo, the layout of the model's mode, the picture.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Stores the mode in the model and lays the row out for it.
  void SetDisplayMode(UIZavoCountDisplayMode mode);
  /// "{owned}/{needed}", the owned count red when short.
  [[nodiscard]] static std::string CardCountText(std::int32_t owned, std::int32_t needed);
  [[nodiscard]] std::shared_ptr<UIZavoCountDisplayViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIZavoCountDisplayViewModel>(ViewModel());
  }

 private:
  void ShowAt(const std::vector<kiv::ComponentLink<plat::RawImage>>& links, std::size_t index, bool shown) const;
};

class UIZavoCountDisplayGroup : public plat::Cloneable<UIZavoCountDisplayGroup, kiv::ViewBase> {
 public:
  UIZavoCountDisplayGroup() = default;
  UIZavoCountDisplayGroup(const UIZavoCountDisplayGroup& other);

  /// Where the rows are placed.
  kiv::ComponentLink<plat::Transform> parentPrefab;
  /// The row template.
  kiv::ComponentLink<UIZavoCountDisplay> zavoCountDisplayPrefab;

  /// Binds with a forced first update (which rebuilds the rows); a null model keeps the
  /// rows there are.
  plat::Task<> InitializeAsync(std::shared_ptr<UIZavoCountDisplayGroupViewModel> viewModel, plat::CancellationToken token);
  /// Destroys every child of the parent and builds the rows one after the other.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UIZavoCountDisplayGroupViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIZavoCountDisplayGroupViewModel>(ViewModel());
  }

 protected:
  void OnDestroy() override;

 private:
  std::optional<plat::CancellationTokenSource> rebuildSource_;
};

}  // namespace nerolu
