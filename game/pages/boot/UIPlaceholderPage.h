#pragma once
// UIPlaceholderPage: the main UI of a page whose own view is not built yet (the title,
// in-game and home pages stand on it until their views come). It draws nothing, keeps the
// parameter its page opened with, logs "page <name> started at frame <F>" when its page
// opens and stays there.

#include <any>
#include <memory>
#include <string>

#include "framework/page/parameter/IPageParameter.h"
#include "framework/ui/main/UIMainBase.h"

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
  /// The page parameter its page opened with; null when none.
  [[nodiscard]] const std::shared_ptr<kiv::IPageParameter>& parameter() const noexcept { return parameter_; }

 private:
  std::string pageName_;
  std::shared_ptr<kiv::IPageParameter> parameter_;
};

}  // namespace nerolu
