/*
 * Records the name and parameter its page opens with and completes at once.
 */
#include "game/pages/boot/UIPlaceholderPage.h"


namespace nerolu {

plat::Task<> UIPlaceholderPage::InitializeMainUIAsync(std::string, std::string pageName, std::any parameter,
                                                      plat::CancellationToken) {
  pageName_ = std::move(pageName);
  // Only this exact pointer type matches; anything else, even a pointer to a derived parameter,
  // gives null.
  const auto* given = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter);
  parameter_ = given ? *given : nullptr;
  co_return;
}

void UIPlaceholderPage::StartMainUI() {}

}  // namespace nerolu
