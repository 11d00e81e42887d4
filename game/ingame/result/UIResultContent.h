#pragma once
// UIResultContent: one row of a finished game's list: the zavo and tackle pictures, the
// outcome's icon and background (a veil over the hits that got away), the new mark of a
// first catch and the weight with its decimals in the smaller size. The result page and
// the result dialog build one row per hit and bind its view model.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"

namespace plat {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
}  // namespace plat

namespace nerolu {

class UIText;
class UIUrlImage;

class UIResultContent : public plat::Cloneable<UIResultContent, kiv::ViewBase> {
 public:
  UIResultContent() = default;
  UIResultContent(const UIResultContent& other);

  /// The background and its two sprites: caught, not caught.
  kiv::ComponentLink<plat::Image> bgImage;
  std::string getBg;
  std::string missBg;
  /// The veil over a row that was not caught, and the new mark.
  kiv::ComponentLink<plat::RectTransform> filterImage;
  kiv::ComponentLink<plat::RectTransform> newIcon;
  kiv::ComponentLink<UIUrlImage> zavoUrlImage;
  kiv::ComponentLink<UIUrlImage> tackleUrlImage;
  /// The outcome's icon and its four sprites.
  kiv::ComponentLink<plat::Image> iconImage;
  std::string getIcon;
  std::string missIcon;
  std::string tackleBrokenIcon;
  std::string lineBrokenIcon;
  kiv::ComponentLink<UIText> weightText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> horizontalLayoutGroup;

  /// Binds `viewModel` with a forced refresh; nothing for none.
  plat::Task<> InitializeAsync(std::shared_ptr<UIResultContentViewModel> viewModel, plat::CancellationToken token);
  /// The pictures (awaited together), the outcome, then the weight; a weight that is no
  /// number ends the refresh with std::invalid_argument.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Called on the last row of the result page; the row has no bar to hide.
  void HiddenBar() {}

  [[nodiscard]] std::shared_ptr<UIResultContentViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIResultContentViewModel>(ViewModel());
  }

 private:
  void ApplyOutcome(const UIResultContentViewModel& model);
};

}  // namespace nerolu
