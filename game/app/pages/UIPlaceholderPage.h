#pragma once
// UIPlaceholderPage: the main UI of a page whose own view is not built yet (the title,
// asset-download and game-boot pages stand on it until their views come). It draws
// nothing, logs "page <name> started at frame <F>" when its page opens and stays there.

#include <any>
#include <string>

#include "framework/ui/UIMainBase.h"

namespace nerolu {

class UIPlaceholderPage final : public plat::Cloneable<UIPlaceholderPage, kiv::UIMainBase> {
 public:
  UIPlaceholderPage() = default;
  UIPlaceholderPage(const UIPlaceholderPage& other) : Cloneable(other) {}

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  void StartMainUI() override;

  /// The page name its page opened with.
  [[nodiscard]] const std::string& pageName() const noexcept { return pageName_; }

 private:
  std::string pageName_;
};

}  // namespace nerolu
