#pragma once
// The home page's two one-line tickers: the chat line (UIChatArea), which scrolls the latest
// chat lines and asks for the chat overlay when a line with an address is tapped, and the
// news line (UINewsArea), which scrolls the news titles and opens a tapped item in the news
// dialog. Both scroll with HomeTicker every frame (View priority, owned by the area) and
// redraw from their view models, which the home page's scope creates and the page hands over.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/core/util/Handle.h"
#include "game/home/parts/HomeTicker.h"
#include "game/home/parts/UIHomePartViewModels.h"

namespace plat {
class RectTransform;
}

namespace nerolu {

class UIText;
class UINewsDialogViewModel;

class UIChatArea final : public plat::Cloneable<UIChatArea, kiv::ViewBase> {
 public:
  /// The text of the only line of an empty chat list.
  static constexpr const char* NoChatTitle = "---";

  UIChatArea() = default;
  UIChatArea(const UIChatArea& other);

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIText> chatText;
  /// The area's rectangle: a line starts at its width.
  kiv::ComponentLink<plat::RectTransform> rectMySelf;
  /// The new-lines badge; may be absent.
  kiv::ComponentLink<plat::RectTransform> newChatBadge;
  float moveSpeed = 8;
  float endOffset = 64;

  /// Raised with the chat address of a tapped line.
  std::function<void(const std::string&)> OnHomeChatOpenRequested;

  /// Subscribes the scroll and binds the view model, drawing at once.
  plat::Task<> InitializeAsync(std::shared_ptr<UIChatAreaViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void UpdateAnimation(float deltaTime);
  void InitText(const std::string& text);
  /// A tap: the current line's address to OnHomeChatOpenRequested; nothing without one.
  void OnClickChat();

  [[nodiscard]] const std::shared_ptr<UIChatAreaViewModel>& CurrentViewModel() const noexcept { return viewModel_; }
  [[nodiscard]] const HomeTicker& Ticker() const noexcept { return ticker_; }

 private:
  std::shared_ptr<UIChatAreaViewModel> viewModel_;
  HomeTicker ticker_;
  kiv::Handle updateHandle_;
};

class UINewsArea final : public plat::Cloneable<UINewsArea, kiv::ViewBase> {
 public:
  UINewsArea() = default;
  UINewsArea(const UINewsArea& other);

  kiv::ComponentLink<UIText> newsText;
  kiv::ComponentLink<plat::RectTransform> rectMySelf;
  float moveSpeed = 8;
  float endOffset = 64;

  /// Subscribes the scroll and binds the view model, drawing at once; the news dialog's
  /// view model receives the address of a tapped item.
  plat::Task<> InitializeAsync(std::shared_ptr<UINewsAreaViewModel> viewModel,
                               std::shared_ptr<UINewsDialogViewModel> newsDialogViewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void UpdateAnimation(float deltaTime);
  void InitText(const std::string& text);
  /// A tap on the current item.
  void OnClickNews();
  /// Opens `news` in the news dialog (not awaited) and tells OnClickNewsCallback; nothing
  /// for an item without an address.
  void OnClickNews(const UINewsData& news);

  [[nodiscard]] const std::shared_ptr<UINewsAreaViewModel>& CurrentViewModel() const noexcept { return viewModel_; }
  [[nodiscard]] const HomeTicker& Ticker() const noexcept { return ticker_; }

 private:
  std::shared_ptr<UINewsAreaViewModel> viewModel_;
  std::shared_ptr<UINewsDialogViewModel> newsDialogViewModel_;
  HomeTicker ticker_;
  kiv::Handle updateHandle_;
};

}  // namespace nerolu
